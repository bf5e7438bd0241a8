#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/cli/run_binary.hpp"

namespace rf::test {

// The command line as the shell passes it on: each word quoted.
inline std::string quoted(const std::vector<std::string>& words) {
  std::string line;
  for (const std::string& w : words) {
    std::string q = "'";
    for (const char c : w) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    line += " " + q + "'";
  }
  return line;
}

using Args = std::vector<std::string>;

// `args` followed by `more`.
inline Args with(Args args, const Args& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// Runs ringfocus-report in `dir` with `args`.
inline RunResult runReport(const ScratchDir& dir, const std::vector<std::string>& args) {
  return runShell(dir, "'" RINGFOCUS_REPORT_BINARY "'" + quoted(args) + " < /dev/null", "report");
}

// Runs xmllint --noout on a file: its exit status and what it complained of.
inline RunResult xmllint(const ScratchDir& dir, const std::string& file) {
  return runShell(dir, "'" XMLLINT_EXECUTABLE "' --noout '" + file + "'", "lint");
}

// A command line the report refuses before any work: status 2, the problem
// on standard error.
struct Refusal {
  Args args;
  const char* says;
};

inline void expectRefused(const std::vector<Refusal>& cases) {
  ScratchDir dir;
  for (const Refusal& c : cases) {
    const RunResult run = runReport(dir, c.args);
    EXPECT_EQ(run.status, 2) << quoted(c.args);
    EXPECT_NE(run.err.find(c.says), std::string::npos) << quoted(c.args) << "\n" << run.err;
  }
}

}  // namespace rf::test

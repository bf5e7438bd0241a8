#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/cli/run_binary.hpp"

namespace rf::testing {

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

// Runs ringfocus-report in `dir` with `args`.
inline RunResult runReport(const ScratchDir& dir, const std::vector<std::string>& args) {
  const std::string command = "cd '" + dir.path().string() + "' && '" RINGFOCUS_REPORT_BINARY "'" + quoted(args) +
                              " < /dev/null > report.out 2> report.err";
  const int raw = std::system(command.c_str());
  RunResult result;
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.out = readFile(dir / "report.out");
  result.err = readFile(dir / "report.err");
  return result;
}

// Runs xmllint --noout on a file: its exit status and what it complained of.
inline RunResult xmllint(const ScratchDir& dir, const std::string& file) {
  const std::string command =
      "cd '" + dir.path().string() + "' && '" XMLLINT_EXECUTABLE "' --noout '" + file + "' > lint.out 2> lint.err";
  const int raw = std::system(command.c_str());
  RunResult result;
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.out = readFile(dir / "lint.out");
  result.err = readFile(dir / "lint.err");
  return result;
}

}  // namespace rf::testing

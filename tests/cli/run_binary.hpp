#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "tests/support/scratch_dir.hpp"

namespace rf::test {

// The outcome of one command run by the shell.
struct RunResult {
  std::string out;  // standard output
  std::string err;  // standard error
  int status = -1;  // exit status
};

// Runs `command` in `dir`, its standard output and error kept in files named
// after `stem`.
inline RunResult runShell(const ScratchDir& dir, const std::string& command, const std::string& stem) {
  const std::string line =
      "cd '" + dir.path().string() + "' && " + command + " > " + stem + ".out 2> " + stem + ".err";
  const int raw = std::system(line.c_str());
  RunResult result;
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.out = readFile(dir / (stem + ".out"));
  result.err = readFile(dir / (stem + ".err"));
  return result;
}

// Runs the program in `dir` with `answers` piped into standard input.
inline RunResult runProgram(const ScratchDir& dir, const std::string& answers) {
  writeFile(dir / "answers.in", answers);
  return runShell(dir, "'" RINGFOCUS_BINARY "' < answers.in", "run");
}

}  // namespace rf::test

#pragma once

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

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
  const std::string line = "cd '" + dir.path().string() + "' && " + command + " > " + stem + ".out 2> " + stem + ".err";
  const int raw = std::system(line.c_str());
  RunResult result;
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.out = readFile(dir / (stem + ".out"));
  result.err = readFile(dir / (stem + ".err"));
  return result;
}

// What a running program writes on a descriptor, read as it comes.
class OutputReader {
 public:
  explicit OutputReader(int fd = -1) : fd_(fd) {}

  // Reads until `text` has appeared after everything matched so far; false
  // after 30 seconds without it, or when the descriptor closes.
  bool waitFor(const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
      const auto found = seen.find(text, matched_);
      if (found != std::string::npos) {
        matched_ = found + text.size();
        return true;
      }
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      pollfd ready{fd_, POLLIN, 0};
      if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) return false;
      char chunk[4096];
      const ssize_t got = read(fd_, chunk, sizeof chunk);
      if (got <= 0) return false;
      seen.append(chunk, static_cast<std::size_t>(got));
    }
  }
  // Everything not yet matched.
  std::string unmatched() const { return seen.substr(matched_); }

  std::string seen;

 private:
  int fd_;
  std::size_t matched_ = 0;
};

// Runs the program in `dir` with `answers` piped into standard input.
inline RunResult runProgram(const ScratchDir& dir, const std::string& answers) {
  writeFile(dir / "answers.in", answers);
  return runShell(dir, "'" RINGFOCUS_BINARY "' < answers.in", "run");
}

}  // namespace rf::test

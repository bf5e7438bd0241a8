#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <exception>
#include <memory>

#include "dialog/run_error.hpp"
#include "dialog/steps.hpp"

namespace {

constexpr int kFailureStatus = 2;

void reportError(const char* what) { std::fprintf(stderr, "ringfocus: %s\n", what); }

}  // namespace

int main() {
  std::ios::sync_with_stdio(false);
  const bool typed = isatty(STDIN_FILENO) == 1;
  rf::ConsoleOut console(STDOUT_FILENO, isatty(STDOUT_FILENO) == 1, !typed);
  rf::InputReader input(std::cin, [&console](std::string_view answer) { console.answerRead(answer); });
  try {
    rf::Session session(console, input);
    auto state = std::make_unique<rf::RunState>();
    rf::runDialog(session, *state);
    console.message("Stop - Program terminated.");
    console.finish();
    return 0;
  } catch (const rf::RunError& error) {
    try {
      console.finish();  // on a terminal, the report starts on a line of its own
    } catch (const rf::RunError&) {
      // The console itself failed; the report below is all that can be said.
    }
    reportError(error.what());
    return kFailureStatus;
  } catch (const std::exception& error) {
    reportError(error.what());
    return kFailureStatus;
  }
}

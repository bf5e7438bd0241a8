/*
 * Answers --version on its own; otherwise it joins standard input and output to runProgram and
 * passes on its exit status.
 */
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string_view>

#include "dialog/program.hpp"

int main(int argc, char** argv) {
  // The only argument the program reads; any other leaves the dialog as it is.
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    // The flush makes a failed write show here, while the exit status can still report it.
    const bool written = std::fputs("ringfocus " RINGFOCUS_VERSION "\n", stdout) >= 0 && std::fflush(stdout) == 0;
    return written ? 0 : rf::kFaultStatus;
  }
  std::ios::sync_with_stdio(false);
  const bool typed = isatty(STDIN_FILENO) == 1;
  rf::ConsoleOut console(STDOUT_FILENO, isatty(STDOUT_FILENO) == 1, !typed);
  rf::InputReader input(std::cin, [&console](std::string_view answer) { console.answerRead(answer); });
  return rf::runProgram(console, input, std::cerr, typed ? rf::Answerer::Person : rf::Answerer::Script);
}

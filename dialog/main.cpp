#include <unistd.h>

#include <iostream>

#include "dialog/program.hpp"

int main() {
  std::ios::sync_with_stdio(false);
  const bool typed = isatty(STDIN_FILENO) == 1;
  rf::ConsoleOut console(STDOUT_FILENO, isatty(STDOUT_FILENO) == 1, !typed);
  rf::InputReader input(std::cin, [&console](std::string_view answer) { console.answerRead(answer); });
  return rf::runProgram(console, input, std::cerr, typed ? rf::Answerer::Person : rf::Answerer::Script);
}

// No table row of any product allocates: the whole dialog, run in this
// process with every product, allocates exactly as often with tables twice as
// long. This binary counts every call of the global operator new.
#include <gtest/gtest.h>
#include <stdio.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <new>

#include <sstream>
#include <string>

#include "alloc_count/alloc_count.hpp"
#include "dialog/steps.hpp"

namespace rf {
namespace {

// Every product of one design, each table with 11 rows (scale 1) or 21 rows
// (scale 2); the listing and the export files go to /dev/null.
std::string everyProduct(int scale) {
  const std::string count = scale == 1 ? "11" : "21";
  const std::string step = scale == 1 ? "1" : "0.5";      // 0..10 in 11 or 21 rows
  const std::string uStep = scale == 1 ? "0.1" : "0.05";  // 0..1 in 11 or 21 rows
  const std::string lines[] = {"/dev/null",
                               "40",
                               "100",
                               "10",
                               "0.5",
                               "y",
                               "0 10 " + step,  // machining table
                               "y",
                               "/dev/null",
                               "0 10 " + count,  // subreflector surface table
                               "y",
                               "/dev/null",
                               "1",
                               "0 10 " + count,  // subreflector TOR file
                               "y",
                               "/dev/null",
                               "10 100 " + count,  // main reflector surface table
                               "y",
                               "/dev/null",
                               "1",
                               "10 100 " + count,  // main reflector TOR file
                               "y",
                               "100 10",  // feed
                               "y",
                               "0 1 " + uStep,
                               "n",  // U-space table
                               "y",
                               "10",
                               "1",
                               "0 10 " + step,
                               "y",
                               "n",  // angle table
                               "n",
                               "y",
                               "1",
                               "10",
                               "40 50 " + step,  // loss sweep
                               "0",
                               "0"};
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

struct DialogRun {
  long allocations;
  long consoleLines;
};

DialogRun runInProcess(const std::string& answers) {
  std::FILE* console = std::tmpfile();
  EXPECT_NE(console, nullptr);
  std::istringstream in(answers);
  const long before = allocationCount();
  {
    ConsoleOut out(fileno(console), false);
    InputReader input(in);
    Session session(out, input, std::cerr, Answerer::Script);
    auto state = std::make_unique<RunState>();
    runDialog(session, *state);
  }
  const long made = allocationCount() - before;
  long lines = 0;
  std::rewind(console);
  for (int c; (c = std::fgetc(console)) != EOF;) lines += c == '\n';
  std::fclose(console);
  return {made, lines};
}

TEST(RowAllocation, LongerTablesAllocateNothingMore) {
  runInProcess(everyProduct(2));  // first uses of the layouts built once per run of the program
  const DialogRun shorter = runInProcess(everyProduct(1));
  const DialogRun longer = runInProcess(everyProduct(2));
  // The four printed tables (machining, U-space, angle, sweep) grew by 10 rows each.
  EXPECT_EQ(longer.consoleLines - shorter.consoleLines, 40);
  EXPECT_EQ(longer.allocations, shorter.allocations);
}

}  // namespace
}  // namespace rf

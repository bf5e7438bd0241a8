// The progress line of a long step: shown once the step outlasts its delay,
// counting seconds and the items done with the time left, and cleared when
// the step ends; in a log a line at a time; never for a short step or
// where progress is not shown.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "report/progress.hpp"

namespace {

using namespace std::chrono_literals;
using rf::report::ProgressLine;
using rf::report::ProgressStyle;

TEST(ProgressLine, ALongStepIsShownAndClearedAtItsEnd) {
  std::ostringstream out;
  {
    ProgressLine line(out, "meshing", ProgressStyle::Terminal, 0ms);
    std::this_thread::sleep_for(1200ms);
  }
  const std::string text = out.str();
  EXPECT_TRUE(text.starts_with("\rringfocus-report: meshing ... 0 s\033[K")) << text;
  EXPECT_NE(text.find("meshing ... 1 s"), std::string::npos) << text;
  EXPECT_TRUE(text.ends_with("\r\033[K")) << text;
}

TEST(ProgressLine, AShortStepOrNoTerminalShowsNothing) {
  std::ostringstream shortStep, offTerminal;
  { ProgressLine line(shortStep, "meshing", ProgressStyle::Terminal, 2s); }
  {
    ProgressLine line(offTerminal, "meshing", ProgressStyle::None, 0ms);
    std::this_thread::sleep_for(50ms);
  }
  EXPECT_EQ(shortStep.str(), "");
  EXPECT_EQ(offTerminal.str(), "");
}

// A counted step says which item it is on; a log gets whole lines and one
// at the end.
TEST(ProgressLine, CountedStepInALogSaysTheItemAndTheEnd) {
  std::ostringstream out;
  rf::evaluation::WorkCount count;
  count.item = "frequency";
  count.total = 17;
  count.done = 2;
  {
    ProgressLine line(out, "physical optics across the band", ProgressStyle::Log, 0ms, &count);
    std::this_thread::sleep_for(100ms);
  }
  const std::string text = out.str();
  EXPECT_TRUE(text.starts_with("ringfocus-report: physical optics across the band: frequency 3 of 17 ... 0 s")) << text;
  EXPECT_TRUE(text.ends_with("ringfocus-report: physical optics across the band: done in 0 s\n")) << text;
  EXPECT_EQ(text.find('\r'), std::string::npos) << text;
}

// The rate so far carried over what is left: 2 of 17 in 40 s leaves 15
// at 20 s each, 300 s.
TEST(ProgressLine, TimeLeftIsTheRateSoFar) {
  EXPECT_EQ(rf::report::timeLeft(40s, 2, 17), "about 5 min left");
  EXPECT_EQ(rf::report::timeLeft(30s, 3, 4), "about 10 s left");
  EXPECT_EQ(rf::report::timeLeft(30s, 0, 4), "");
  EXPECT_EQ(rf::report::timeLeft(30s, 4, 4), "");
}

}  // namespace

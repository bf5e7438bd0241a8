// The progress line of a long step: shown once the step outlasts its delay,
// counting seconds, and cleared when the step ends; never for a short step
// or off a terminal.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "report/progress.hpp"

namespace {

using namespace std::chrono_literals;
using rf::report::ProgressLine;

TEST(ProgressLine, ALongStepIsShownAndClearedAtItsEnd) {
  std::ostringstream out;
  {
    ProgressLine line(out, "meshing", true, 0ms);
    std::this_thread::sleep_for(1200ms);
  }
  const std::string text = out.str();
  EXPECT_TRUE(text.starts_with("\rringfocus-report: meshing ... 0 s\033[K")) << text;
  EXPECT_NE(text.find("meshing ... 1 s"), std::string::npos) << text;
  EXPECT_TRUE(text.ends_with("\r\033[K")) << text;
}

TEST(ProgressLine, AShortStepOrNoTerminalShowsNothing) {
  std::ostringstream shortStep, offTerminal;
  { ProgressLine line(shortStep, "meshing", true, 2s); }
  {
    ProgressLine line(offTerminal, "meshing", false, 0ms);
    std::this_thread::sleep_for(50ms);
  }
  EXPECT_EQ(shortStep.str(), "");
  EXPECT_EQ(offTerminal.str(), "");
}

}  // namespace

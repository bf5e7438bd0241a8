#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>

#include "evaluation/work_count.hpp"

namespace rf::report {

// How progress is shown: not at all; on a terminal, one line rewritten
// every second and cleared at the end; in a log, a line every ten seconds
// and one when the step ends.
enum class ProgressStyle { None, Terminal, Log };

// A line that tells a long step is running: once the step has taken
// `after`, "ringfocus-report: WHAT ... N s" is shown on `out` in `style`,
// with the item being worked on and the time left ("frequency 3 of 17 ...
// 40 s, about 2 min left") when `count` is given and counts the items done.
class ProgressLine {
 public:
  ProgressLine(std::ostream& out, std::string what, ProgressStyle style,
               std::chrono::milliseconds after = std::chrono::seconds(2), const evaluation::WorkCount* count = nullptr);
  ~ProgressLine();
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

 private:
  void run(std::chrono::milliseconds after);
  std::string state(std::chrono::steady_clock::duration elapsed) const;

  std::ostream& out_;
  std::string what_;
  ProgressStyle style_;
  const evaluation::WorkCount* count_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::mutex mutex_;
  std::condition_variable done_;
  bool finished_ = false;
  bool shown_ = false;
  std::thread ticker_;
};

// "about 2 min left", "about 40 s left": the time left at the rate so far.
std::string timeLeft(std::chrono::steady_clock::duration elapsed, std::size_t done, std::size_t total);

// The style for standard error: a terminal's line there, else log lines
// when `logLines` (--progress), else none.
ProgressStyle progressStyle(bool logLines);

// Whether standard error is a terminal, where progress lines belong.
bool standardErrorIsTerminal();

}  // namespace rf::report

#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>

namespace rf::report {

// A line on a terminal that tells a long step is running: once the step has
// taken `after`, "ringfocus-report: WHAT ... N s" is shown on `out` and
// updated every second, and the line is cleared when the step ends. Nothing
// is shown when `enabled` is false (standard error is not a terminal).
class ProgressLine {
 public:
  ProgressLine(std::ostream& out, std::string what, bool enabled,
               std::chrono::milliseconds after = std::chrono::seconds(2));
  ~ProgressLine();
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

 private:
  void run(std::chrono::milliseconds after);

  std::ostream& out_;
  std::string what_;
  std::mutex mutex_;
  std::condition_variable done_;
  bool finished_ = false;
  bool shown_ = false;
  std::thread ticker_;
};

// Whether standard error is a terminal, where progress lines belong.
bool standardErrorIsTerminal();

}  // namespace rf::report

/*
 * Shows a running-time line from a background thread that starts with the object and is stopped
 * and joined by its destructor.
 */
#include "report/progress.hpp"

#include <unistd.h>

namespace rf::report {

ProgressLine::ProgressLine(std::ostream& out, std::string what, bool enabled, std::chrono::milliseconds after)
    : out_(out), what_(std::move(what)) {
  if (enabled) ticker_ = std::thread([this, after] { run(after); });
}

ProgressLine::~ProgressLine() {
  if (!ticker_.joinable()) return;
  {
    // Setting the flag under the mutex keeps the wake-up from falling between the thread's test
    // and its wait.
    std::lock_guard lock(mutex_);
    finished_ = true;
  }
  done_.notify_one();
  ticker_.join();
  // Read after the join, when the thread can no longer write to the stream or to shown_.
  if (shown_) out_ << "\r\033[K" << std::flush;
}

void ProgressLine::run(std::chrono::milliseconds after) {
  const auto start = std::chrono::steady_clock::now();
  std::unique_lock lock(mutex_);
  if (done_.wait_for(lock, after, [this] { return finished_; })) return;
  for (;;) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
    out_ << "\rringfocus-report: " << what_ << " ... " << seconds.count() << " s\033[K" << std::flush;
    shown_ = true;
    if (done_.wait_for(lock, std::chrono::seconds(1), [this] { return finished_; })) return;
  }
}

bool standardErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

}  // namespace rf::report

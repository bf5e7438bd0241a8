/*
 * Reports on a long step from a background thread that lives as long as its ProgressLine. The
 * constructor starts the thread, run waits and prints, and the destructor wakes it, joins it and
 * clears or closes the output. The mutex guards the finished flag, and the condition variable lets
 * a step end without waiting out the interval.
 */
#include "report/progress.hpp"

#include <unistd.h>

#include <algorithm>
#include <cmath>

namespace rf::report {

namespace {

constexpr auto kLogEvery = std::chrono::seconds(10);

long long wholeSeconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration_cast<std::chrono::seconds>(d).count();
}

}  // namespace

std::string timeLeft(std::chrono::steady_clock::duration elapsed, std::size_t done, std::size_t total) {
  // Keeps the division from a zero count and the unsigned total - done from wrapping round.
  if (done == 0 || done >= total) return {};
  const double seconds =
      std::chrono::duration<double>(elapsed).count() * static_cast<double>(total - done) / static_cast<double>(done);
  const long long rounded = std::llround(seconds);
  // With 2 of 17 done in 40 s, 40 * 15 / 2 = 300 s, written as (300 + 30) / 60 = 5 min.
  return rounded >= 120 ? "about " + std::to_string((rounded + 30) / 60) + " min left"
                        : "about " + std::to_string(rounded) + " s left";
}

ProgressStyle progressStyle(bool logLines) {
  if (standardErrorIsTerminal()) return ProgressStyle::Terminal;
  return logLines ? ProgressStyle::Log : ProgressStyle::None;
}

ProgressLine::ProgressLine(std::ostream& out, std::string what, ProgressStyle style, std::chrono::milliseconds after,
                           const evaluation::WorkCount* count)
    : out_(out), what_(std::move(what)), style_(style), count_(count) {
  // Started last, when the members run uses are ready. The count is not owned and must outlive
  // this object.
  if (style != ProgressStyle::None) ticker_ = std::thread([this, after] { run(after); });
}

ProgressLine::~ProgressLine() {
  if (!ticker_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    finished_ = true;
  }
  done_.notify_one();
  // Joined with the lock released, since run needs it to wake; afterwards shown_ and out_ have no
  // other user here.
  ticker_.join();
  if (!shown_) return;
  if (style_ == ProgressStyle::Terminal) {
    out_ << "\r\033[K" << std::flush;
  } else {
    out_ << "ringfocus-report: " << what_ << ": done in " << wholeSeconds(std::chrono::steady_clock::now() - start_)
         << " s\n"
         << std::flush;
  }
}

// "frequency 3 of 17 ... 40 s, about 2 min left", or "... 40 s" uncounted.
std::string ProgressLine::state(std::chrono::steady_clock::duration elapsed) const {
  std::string text = what_;
  if (count_ && count_->total > 0) {
    const std::size_t done = count_->done.load();
    // The item under way is one past those done, capped so that a finished count does not read "18
    // of 17".
    text += ": " + std::string(count_->item) + " " + std::to_string(std::min(done + 1, count_->total)) + " of " +
            std::to_string(count_->total);
  }
  text += " ... " + std::to_string(wholeSeconds(elapsed)) + " s";
  if (count_) {
    if (const std::string left = timeLeft(elapsed, count_->done.load(), count_->total); !left.empty())
      text += ", " + left;
  }
  return text;
}

void ProgressLine::run(std::chrono::milliseconds after) {
  std::unique_lock lock(mutex_);
  // A step that ends within the delay prints nothing.
  if (done_.wait_for(lock, after, [this] { return finished_; })) return;
  const auto every = style_ == ProgressStyle::Log ? std::chrono::duration_cast<std::chrono::milliseconds>(kLogEvery)
                                                  : std::chrono::milliseconds(1000);
  for (;;) {
    const std::string text = "ringfocus-report: " + state(std::chrono::steady_clock::now() - start_);
    if (style_ == ProgressStyle::Terminal) {
      // The erase follows the text, removing what a longer previous line left behind.
      out_ << "\r" << text << "\033[K" << std::flush;
    } else {
      out_ << text << "\n" << std::flush;
    }
    shown_ = true;
    if (done_.wait_for(lock, every, [this] { return finished_; })) return;
  }
}

bool standardErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

}  // namespace rf::report

#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <type_traits>
#include <vector>

namespace rf {

// The threads a request gets: as many as it asks for, or with none asked
// (zero or less) one per core, at least two.
inline int threadCount(int requested) {
  if (requested > 0) return requested;
  return static_cast<int>(std::max(2u, std::thread::hardware_concurrency()));
}

// A caller's request that long work stop: the caller owns the flag, raises
// it from any thread and leaves it raised until the work returns; the work
// looks at it between blocks and skips the rest. Without a flag nothing stops.
struct StopFlag {
  const std::atomic<bool>* flag = nullptr;

  bool raised() const { return flag != nullptr && flag->load(std::memory_order_relaxed); }
};

namespace detail {

// Threads joined when it goes, as std::jthread does (which not every
// standard library has: emscripten's lacks it).
struct JoinedThreads {
  std::vector<std::thread> threads;
  JoinedThreads() = default;
  JoinedThreads(const JoinedThreads&) = delete;
  JoinedThreads& operator=(const JoinedThreads&) = delete;
  ~JoinedThreads() {
    for (std::thread& t : threads) t.join();
  }
};

}  // namespace detail

// Runs work(i) for every i < count on at most `threads` threads, the calling
// one among them, each taking the next index as it comes free; work(i, t)
// is also told which of them, 0 <= t < threads, it runs on. Once `stop` is
// raised no further index is started.
template <class Work>
void parallelEach(std::size_t count, int threads, Work work, StopFlag stop = {}) {
  const auto call = [&work](std::size_t i, int thread) {
    if constexpr (std::is_invocable_v<Work&, std::size_t, int>) {
      work(i, thread);
    } else {
      work(i);
    }
  };
  const std::size_t workers = std::min(count, static_cast<std::size_t>(std::max(1, threads)));
  std::atomic<std::size_t> next{0};
  const auto drain = [&](int thread) {
    for (std::size_t i; !stop.raised() && (i = next++) < count;) call(i, thread);
  };
  detail::JoinedThreads pool;
  for (std::size_t t = 1; t < workers; ++t) pool.threads.emplace_back(drain, static_cast<int>(t));
  drain(0);
}

}  // namespace rf

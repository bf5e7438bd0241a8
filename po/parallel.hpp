#pragma once

#include <algorithm>
#include <cstddef>
#include <thread>
#include <vector>

namespace rf::po {

// Runs work(first, last, thread) over [0, count) in `threads` interleaved
// blocks, one std::jthread each (the calling thread when threads <= 1).
template <class Work>
void parallelFor(std::size_t count, int threads, Work work) {
  const std::size_t n = static_cast<std::size_t>(std::max(1, threads));
  if (n == 1 || count < 2) {
    work(std::size_t{0}, count, 0);
    return;
  }
  constexpr std::size_t kBlock = 16;
  std::vector<std::jthread> pool;
  pool.reserve(n);
  for (std::size_t t = 0; t < n; ++t) {
    pool.emplace_back([&work, count, n, t] {
      for (std::size_t first = t * kBlock; first < count; first += n * kBlock) {
        work(first, std::min(count, first + kBlock), static_cast<int>(t));
      }
    });
  }
}

}  // namespace rf::po

#pragma once

#include <algorithm>
#include <cstddef>

#include "parallel/parallel.hpp"

namespace rf::po {

// Runs work(first, last, thread) over [0, count) in `threads` interleaved
// blocks, thread t taking blocks t, t + threads, ... (all on the calling
// thread when threads <= 1): a thread's blocks are the same from run to run.
template <class Work>
void parallelFor(std::size_t count, int threads, Work work) {
  const std::size_t n = static_cast<std::size_t>(std::max(1, threads));
  if (n == 1 || count < 2) {
    work(std::size_t{0}, count, 0);
    return;
  }
  constexpr std::size_t kBlock = 16;
  parallelEach(n, static_cast<int>(n), [&work, count, n](std::size_t t) {
    for (std::size_t first = t * kBlock; first < count; first += n * kBlock)
      work(first, std::min(count, first + kBlock), static_cast<int>(t));
  });
}

}  // namespace rf::po

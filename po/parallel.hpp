#pragma once

#include <algorithm>
#include <cstddef>

#include "parallel/parallel.hpp"

namespace rf::po {

// Runs work(first, last, thread) over [0, count) in interleaved blocks on
// `threads` threads, thread t taking blocks t, t + threads, ... (all on the
// calling thread when threads <= 1): a thread's blocks are the same from run
// to run. Once `stop` is raised no further block is started.
template <class Work>
void parallelFor(std::size_t count, int threads, Work work, StopFlag stop = {}) {
  const std::size_t n = count < 2 ? 1 : static_cast<std::size_t>(std::max(1, threads));
  constexpr std::size_t kBlock = 16;
  const auto blocksOf = [&work, count, n, stop](std::size_t t) {
    for (std::size_t first = t * kBlock; first < count && !stop.raised(); first += n * kBlock)
      work(first, std::min(count, first + kBlock), static_cast<int>(t));
  };
  if (n == 1) {
    blocksOf(0);
  } else {
    parallelEach(n, static_cast<int>(n), blocksOf);
  }
}

}  // namespace rf::po

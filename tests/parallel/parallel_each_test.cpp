// parallelEach visits every index once whatever the thread count, and the
// thread rule gives what is asked or, with nothing asked, the machine's cores.
#include "parallel/parallel.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace rf {
namespace {

TEST(ParallelEachTest, EveryIndexOnceOnAThreadInRange) {
  for (const std::size_t count : {0u, 1u, 5u, 1000u}) {
    for (const int threads : {-1, 0, 1, 2, 8}) {
      std::vector<std::atomic<int>> visits(count);
      std::atomic<bool> threadInRange{true};
      parallelEach(count, threads, [&](std::size_t i, int thread) {
        ++visits[i];
        if (thread < 0 || thread >= std::max(1, threads)) threadInRange = false;
      });
      for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(visits[i], 1) << count << " " << threads << " " << i;
      EXPECT_TRUE(threadInRange) << count << " " << threads;
    }
  }
}

TEST(ParallelEachTest, ThreadCountRule) {
  EXPECT_EQ(threadCount(3), 3);
  EXPECT_EQ(threadCount(0), static_cast<int>(std::max(2u, std::thread::hardware_concurrency())));
  EXPECT_EQ(threadCount(-5), threadCount(0));
}

}  // namespace
}  // namespace rf

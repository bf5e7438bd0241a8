// parallelFor covers [0, count) once in blocks, on one thread as on several,
// and begins no block once its stop flag is raised.
#include "po/parallel.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <vector>

namespace rf::po {
namespace {

TEST(ParallelForTest, BlocksCoverEveryIndexOnce) {
  for (const std::size_t count : {0u, 1u, 15u, 16u, 17u, 1000u}) {
    for (const int threads : {0, 1, 2, 3}) {
      std::vector<std::atomic<int>> visits(count);
      std::atomic<bool> threadInRange{true};
      parallelFor(count, threads, [&](std::size_t first, std::size_t last, int thread) {
        for (std::size_t i = first; i < last; ++i) ++visits[i];
        if (thread < 0 || thread >= std::max(1, threads)) threadInRange = false;
      });
      for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(visits[i], 1) << count << " " << threads << " " << i;
      EXPECT_TRUE(threadInRange) << count << " " << threads;
    }
  }
}

// Raised before the call no block begins; raised within a block on one
// thread, that block ends and no other begins: a long run on one thread
// stops as soon as one on several.
TEST(ParallelForTest, NoBlockBegunOnceTheStopFlagIsRaised) {
  for (const int threads : {1, 2}) {
    std::atomic<bool> raised{true};
    std::atomic<int> blocks{0};
    parallelFor(
        1000, threads, [&](std::size_t, std::size_t, int) { ++blocks; }, StopFlag{&raised});
    EXPECT_EQ(blocks, 0) << threads;
  }
  std::atomic<bool> raised{false};
  std::vector<int> visits(1000, 0);
  parallelFor(
      visits.size(), 1,
      [&](std::size_t first, std::size_t last, int) {
        for (std::size_t i = first; i < last; ++i) {
          ++visits[i];
          if (i == 20) raised = true;
        }
      },
      StopFlag{&raised});
  std::size_t visited = 0;
  for (const int v : visits) visited += static_cast<std::size_t>(v);
  EXPECT_GT(visited, 20u);
  EXPECT_LT(visited, 100u);
  for (std::size_t i = 0; i < visited; ++i) EXPECT_EQ(visits[i], 1) << i;
}

}  // namespace
}  // namespace rf::po

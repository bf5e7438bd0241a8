// parallelEach visits every index once whatever the thread count, begins
// none once its stop flag is raised, and the thread rule gives what is asked
// or, with nothing asked, the machine's cores.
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

// Raised before the call, the flag lets no index begin on any thread count;
// raised by the work of index k on one thread, it lets exactly 0..k run.
TEST(ParallelEachTest, NoIndexBegunOnceTheStopFlagIsRaised) {
  for (const int threads : {1, 2, 8}) {
    std::atomic<bool> raised{true};
    std::atomic<int> visits{0};
    parallelEach(
        100, threads, [&](std::size_t) { ++visits; }, StopFlag{&raised});
    EXPECT_EQ(visits, 0) << threads;
  }
  constexpr std::size_t kRaisingIndex = 6;
  std::atomic<bool> raised{false};
  std::vector<int> visits(100, 0);
  parallelEach(
      visits.size(), 1,
      [&](std::size_t i) {
        ++visits[i];
        if (i == kRaisingIndex) raised = true;
      },
      StopFlag{&raised});
  for (std::size_t i = 0; i < visits.size(); ++i) EXPECT_EQ(visits[i], i <= kRaisingIndex ? 1 : 0) << i;
}

TEST(ParallelEachTest, ThreadCountRule) {
  EXPECT_EQ(threadCount(3), 3);
  EXPECT_EQ(threadCount(0), static_cast<int>(std::max(2u, std::thread::hardware_concurrency())));
  EXPECT_EQ(threadCount(-5), threadCount(0));
}

}  // namespace
}  // namespace rf

// One whole design, one feed evaluation and a loss sweep of 1000 rows, each
// as the dialog computes it (without printing).
#include <benchmark/benchmark.h>

#include "analysis/feed.hpp"
#include "analysis/sweep.hpp"
#include "bench/bench_support.hpp"
#include "geometry/aperture.hpp"
#include "geometry/solve_design.hpp"

namespace rf::bench {
namespace {

// Synthesis (the axis offset by false position), the 233-knot profile and
// the 201-ray aperture mapping of the worked design.
void BM_Design(benchmark::State& state) {
  WorkedFeed w = workedFeed();
  const DESIGN typed = w.d;
  for (auto _ : state) {
    w.d = typed;
    solveDesign(w.d, w.prof);
    mapAperture(w.d, w.map, w.ap);
    benchmark::DoNotOptimize(w.ap.AMP.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Design)->Unit(benchmark::kMicrosecond);

// The feed exponent, the weighted amplitude and both losses.
void BM_Feed(benchmark::State& state) {
  WorkedFeed w = workedFeed();
  for (auto _ : state) {
    evaluateFeed(w.feed, w.d.PSIE, w.ap);
    benchmark::DoNotOptimize(w.feed);
  }
}
BENCHMARK(BM_Feed)->Unit(benchmark::kMicrosecond);

// Beamwidths 40, 40.1, ... : 1000 rows, each a feed evaluation.
void BM_LossSweep_1000(benchmark::State& state) {
  constexpr int kRows = 1000;
  WorkedFeed w = workedFeed();
  long allocations = 0;
  for (auto _ : state) {
    const long before = allocationCount();
    for (int j = 1; j <= kRows; ++j) {
      const float V = static_cast<float>(j - 1) * 0.1f + 40.0f;
      benchmark::DoNotOptimize(sweepRow(1, 10.0f, V, w.d.PSIE, w.ap, w.feed));
    }
    allocations += allocationCount() - before;
  }
  state.SetItemsProcessed(state.iterations() * kRows);
  state.counters["allocs_per_row"] = static_cast<double>(allocations) / static_cast<double>(state.iterations() * kRows);
}
BENCHMARK(BM_LossSweep_1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rf::bench

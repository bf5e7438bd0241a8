#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "alloc_count/alloc_count.hpp"
#include "analysis/apmap.hpp"
#include "geometry/design.hpp"
#include "geometry/subprof.hpp"

namespace rf::bench {

// The design of the worked examples (FOCAL 40, DIAM 100, DSUB 10, f/D 0.5)
// with its profile, aperture mapping and the feed of 100 degrees at 10 dB.
struct WorkedFeed {
  DESIGN d;
  SUBPROF prof;
  RAYMAP map;
  APMAP ap;
  FEED feed;
};
WorkedFeed workedFeed();

// A benchmark that checks a target reports it in two counters: `measured`
// and the upper bound `limit`; the summary after the run lists them.
inline void reportTarget(benchmark::State& state, double measured, double limit) {
  state.counters["measured"] = measured;
  state.counters["limit"] = limit;
}

inline double median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  const std::size_t mid = v.size() / 2;
  return v.size() % 2 == 1 ? v[mid] : (v[mid - 1] + v[mid]) / 2.0;
}

}  // namespace rf::bench

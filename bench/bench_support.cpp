/*
 * Fills in one design, solves it, maps its aperture and then evaluates the feed, each step working
 * on what earlier ones stored.
 */
#include "bench/bench_support.hpp"

#include "analysis/feed.hpp"
#include "geometry/aperture.hpp"
#include "geometry/solve_design.hpp"

namespace rf::bench {

WorkedFeed workedFeed() {
  WorkedFeed w;
  w.d.FOCAL = 40.0f;
  w.d.DIAM = 100.0f;
  w.d.DSUB = 10.0f;
  w.d.FD = 0.5f;
  solveDesign(w.d, w.prof);
  mapAperture(w.d, w.map, w.ap);
  w.feed.FBW = 100.0f;
  w.feed.FLEV = 10.0f;
  evaluateFeed(w.feed, w.d.PSIE, w.ap);
  return w;
}

}  // namespace rf::bench

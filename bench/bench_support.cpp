#include "bench/bench_support.hpp"

#include <cstdlib>
#include <new>

#include "analysis/aperture.hpp"
#include "analysis/feed.hpp"
#include "geometry/profile.hpp"
#include "geometry/synthesis.hpp"
#include "tests/support/counting_new.hpp"  // the one allocation counter of this binary


namespace rf::bench {

long allocationCount() { return rf::test::allocationCount(); }

WorkedFeed workedFeed() {
  WorkedFeed w;
  w.d.FOCAL = 40.0f;
  w.d.DIAM = 100.0f;
  w.d.DSUB = 10.0f;
  w.d.FD = 0.5f;
  synthesize(w.d);
  buildProfile(w.d, w.prof);
  mapAperture(w.d, w.map, w.ap);
  w.feed.FBW = 100.0f;
  w.feed.FLEV = 10.0f;
  w.feed.QEXP = PATEXP(w.feed.FBW, w.feed.FLEV, 1);
  const Losses losses = illuminate(w.feed.QEXP, w.d.PSIE, w.ap);
  w.feed.SPILL = losses.spill;
  w.feed.TAPLOSS = losses.taper;
  return w;
}

}  // namespace rf::bench

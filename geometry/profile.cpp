#include "geometry/profile.hpp"

#include <cmath>

#include "numeric/spline.hpp"

namespace rf {

namespace {

constexpr int kRimKnot = 201;

// Places every knot on the conic: a ray from the focus at the angle THIN + (I-1)*step
// from the parabola's axis, cut by the conic's polar equation about the focus.
void sampleConic(const DESIGN& d, SUBPROF& prof) {
  const float step = (d.THOUT - d.THIN) / 200.0f;
  const float semiLatus = profileSemiLatus(d);
  const float focusHeight = std::cos(d.TILT) * d.TWOC;
  for (int i = 0; i < SUBPROF::kKnots; ++i) {
    const float phi = PI - static_cast<float>(i) * step - d.THIN;
    const float r = semiLatus / (1.0f - d.ECC * std::cos(phi - d.TILT));
    prof.PROFZ[i] = r * std::cos(phi) + d.VTXFEED + focusHeight;
    prof.PROFR[i] = r * std::sin(phi) - d.AXOFF;
  }
}

bool finiteKnot(const SUBPROF& prof, int i) { return std::isfinite(prof.PROFR[i]) && std::isfinite(prof.PROFZ[i]); }

// Whether the subreflector's own knots, vertex to rim, are all finite.
bool ownKnotsFinite(const SUBPROF& prof) {
  for (int i = 0; i < kRimKnot; ++i) {
    if (!finiteKnot(prof, i)) return false;
  }
  return true;
}

// The number of leading knots that are finite and whose radii strictly
// increase, where a knot past the rim must also lie within `rimRadius`, the
// main reflector's. Beyond the conic's asymptote the knots jump to the other
// branch; a knot landing on the asymptote itself is infinite and ends the run
// too. Deep designs run towards the asymptote long before that.
int keptRun(const SUBPROF& prof, float rimRadius) {
  if (!finiteKnot(prof, 0)) return 0;
  for (int i = 1; i < SUBPROF::kKnots; ++i) {
    if (!finiteKnot(prof, i) || !(prof.PROFR[i] > prof.PROFR[i - 1])) return i;
    if (i >= kRimKnot && !(prof.PROFR[i] <= rimRadius)) return i;
  }
  return SUBPROF::kKnots;
}

// Highest (if positive) and lowest (if below 100000) of the kept knots.
void heightRange(const SUBPROF& prof, DESIGN& d) {
  d.VTXSUB = 0.0f;
  d.ZSUBMIN = 100000.0f;
  for (int i = 0; i < prof.count; ++i) {
    if (prof.PROFZ[i] < d.ZSUBMIN) d.ZSUBMIN = prof.PROFZ[i];
    if (prof.PROFZ[i] > d.VTXSUB) d.VTXSUB = prof.PROFZ[i];
  }
}

}  // namespace

DesignFault buildProfile(DESIGN& d, SUBPROF& prof) {
  prof = SUBPROF{};
  sampleConic(d, prof);
  const int run = keptRun(prof, d.DIAM / 2.0f);
  const bool rimReached = run >= kRimKnot;
  prof.count = rimReached ? run : SUBPROF::kKnots;
  heightRange(prof, d);
  SPLIN(prof.PROFR.data(), prof.PROFZ.data(), prof.count, prof.B.data(), prof.C.data(), prof.D.data());
  if (!rimReached) return ownKnotsFinite(prof) ? DesignFault::RadiiNotIncreasing : DesignFault::NotFinite;
  return DesignFault::None;
}

float profileSemiLatus(const DESIGN& d) {
  const float g = ((d.ECC * d.ECC - 1.0f) * d.TWOC / (d.ECC * d.ECC)) / 2.0f;
  return d.ECC * g;
}

float SUBPROF::heightAt(float r) const {
  float s = 0.0f;
  float slope = 0.0f;
  float curvature = 0.0f;
  SPEVL(PROFR.data(), PROFZ.data(), B.data(), C.data(), D.data(), count, r, s, slope, curvature);
  return s;
}

}  // namespace rf

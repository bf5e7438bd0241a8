#pragma once

// Designs for the CAD tests and the exact surfaces they must lie on, stated
// from the design's geometry: the paraboloid by its height formula, the conic
// by its focal property.

#include <cmath>
#include <memory>

#include "geometry/solve_design.hpp"

namespace rf::test {

struct Solved {
  DESIGN d;
  SUBPROF prof;
};

inline std::unique_ptr<Solved> solve(float focal, float diam, float dsub, float fd) {
  auto s = std::make_unique<Solved>();
  s->d.FOCAL = focal;
  s->d.DIAM = diam;
  s->d.DSUB = dsub;
  s->d.FD = fd;
  if (solveDesign(s->d, s->prof) != DesignFault::None) return nullptr;
  return s;
}

// The worked design, the same with a short f/D (a negative 2a) and with an
// angle entry, and a smaller antenna.
struct DesignCase {
  float focal, diam, dsub, fd;
};
inline constexpr DesignCase kDesigns[] = {{40, 100, 10, 0.5f}, {40, 100, 10, 0.3f}, {40, 100, 10, -120}, {25, 60, 8, 0.45f}};

// The main reflector: the paraboloid whose axis lies at radius -AXOFF, zero
// at the inner edge.
inline double paraboloidHeight(const DESIGN& d, double rho) {
  const double u = rho + d.AXOFF;
  const double a = double(d.DSUB) / 2.0 + d.AXOFF;
  return (u * u - a * a) / (4.0 * double(d.FOCAL));
}

// How far a meridian point misses the subreflector conic, by the focal
// property: the foci are the ring focus, at radius -AXOFF and TWOC cos(TILT)
// above the feed, and the feed, TWOC from it along the tilted axis; the
// distances to them differ (hyperbola) or add up (ellipse) to TWOC/|ECC|.
inline double conicMiss(const DESIGN& d, double rho, double z) {
  const double twoC = d.TWOC, tilt = d.TILT;
  const double ringR = -double(d.AXOFF), ringZ = double(d.VTXFEED) + twoC * std::cos(tilt);
  const double feedR = ringR - twoC * std::sin(tilt), feedZ = ringZ - twoC * std::cos(tilt);
  const double toRing = std::hypot(rho - ringR, z - ringZ);
  const double toFeed = std::hypot(rho - feedR, z - feedZ);
  const double twoA = twoC / std::fabs(double(d.ECC));
  return std::fabs(d.ECC) > 1.0f ? std::fabs(std::fabs(toRing - toFeed) - twoA) : std::fabs(toRing + toFeed - twoA);
}

}  // namespace rf::test

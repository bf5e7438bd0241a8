#pragma once

// The exact surfaces the CAD tests' designs must lie on, stated from the
// design's geometry: the paraboloid by its height formula, the conic by its
// focal property.

#include <cmath>
#include <memory>

#include "tests/support/test_designs.hpp"

namespace rf::test {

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

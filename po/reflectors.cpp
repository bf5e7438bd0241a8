/*
 * Samples the subreflector for its least distance from the feed and gives points of a paraboloid
 * with their slope.
 */
#include "po/reflectors.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rf::po {

double nearestSubreflectorDistance(const DualReflector& g) {
  constexpr int kSteps = 256;
  double nearest = std::numeric_limits<double>::infinity();
  // The rim is included: 257 points from angle 0 to subRimAngle.
  for (int i = 0; i <= kSteps; ++i) {
    const CurvePoint p = g.sub(g.subRimAngle * i / kSteps);
    nearest = std::min(nearest, std::hypot(p.rho, p.z - g.feedZ));
  }
  return nearest;
}

CurvePoint paraboloidPoint(double f, double rho) { return {rho, rho * rho / (4.0 * f), 1.0, rho / (2.0 * f)}; }

}  // namespace rf::po

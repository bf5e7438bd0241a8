#pragma once

#include "shaping/shaped_pair.hpp"

namespace rf::shaping {

// The pair checked by tracing rays through its surfaces as built (the
// splines, their normals from their derivatives, each ray's meeting with the
// main reflector found by root finding, not from the mapping): the spread of
// the path length from the feed to a plane across the aperture, the largest
// angle of a ray leaving the main reflector from the axis, the largest
// difference between the feed's cumulative power (from the axis) and the
// target's between axisRadius and the radius the ray lands at, both as
// shares of their totals, and the share of the feed's power outside the
// subreflector's cone. A ray that misses the main reflector is counted as
// a whole difference.
struct TraceCheck {
  double pathLengthError = 0.0;
  double largestTilt = 0.0;
  double powerError = 0.0;
  double spillover = 0.0;
  int rays = 0;
};

TraceCheck traceCheck(const ShapedPair& pair, const ShapingRequest& request, int rays = 501);

}  // namespace rf::shaping

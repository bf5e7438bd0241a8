#pragma once

#include "numeric/constants.hpp"

namespace rf {

// The current design: the typed inputs and the synthesised geometry, all
// single precision. Lengths in the user's unit, angles in radians.
struct DESIGN {
  float FOCAL = 0.0f;    // focal length of the generating parabola
  float DIAM = 0.0f;     // main reflector's outer diameter
  float DSUB = 0.0f;     // subreflector diameter = main reflector's inner diameter
  float FD = 0.0f;       // effective f/D (typed, or derived from a typed angle)
  float PSIE = 0.0f;     // feed half subtended angle
  float AXOFF = 0.0f;    // axis offset = radius of the focal ring
  float THIN = 0.0f;     // angle at the focus to the main reflector's inner edge
  float THOUT = 0.0f;    // the same for the outer edge
  float FEEDSUB = 0.0f;  // feed to subreflector vertex
  float TWOA = 0.0f;     // signed 2a of the subreflector conic
  float VTXFEED = 0.0f;  // feed height above the vertex plane
  float TILT = 0.0f;     // angle between the antenna axis and the feed-focus line
  float TWOC = 0.0f;     // interfocal distance 2c
  float ECC = 0.0f;      // signed eccentricity TWOC/TWOA
  float DEPTH = 0.0f;    // height of the main reflector's outer edge
  float VTXSUB = 0.0f;   // highest profile point
  float ZSUBMIN = 0.0f;  // lowest profile point
};

}  // namespace rf

#pragma once

#include "geometry/design.hpp"
#include "geometry/design_fault.hpp"
#include "numeric/rtflsp.hpp"

namespace rf {

// Closed-form geometry for a solved axis offset: the first five arguments are
// read, the last seven written.
void DACRP(float DIAM, float FOCAL, float DSUB, float PSIE, float AXOFF, float& VTXFEED, float& TILT, float& FEEDSUB,
           float& TWOA, float& TWOC, float& THOUT, float& THIN);

// Scans x = I*DSUB/5, I = 1..10, for the first sign change of RAYTRAC against
// x = 0 and returns the last x tried.
float scanBracket(const DESIGN& d);

// Solves RAYTRAC for the axis offset between 0 and x2 to 1e-5: false position
// (RTFLSP), finished by its Illinois variant when it does not settle in 30 steps.
RootResult solveAxisOffset(const DESIGN& d, float x2);

// Synthesises the geometry from FOCAL, DIAM, DSUB and the f/D entry in FD (a
// ratio, or minus the feed's full angle in degrees). Sets every field but
// VTXSUB and ZSUBMIN and returns the first fault found.
DesignFault synthesize(DESIGN& d);

}  // namespace rf

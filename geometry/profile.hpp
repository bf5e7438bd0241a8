#pragma once

#include "geometry/design.hpp"
#include "geometry/design_fault.hpp"
#include "geometry/subprof.hpp"

namespace rf {

// Samples the subreflector conic at 233 knots (vertex, rim at knot 201, 32
// beyond), keeps the leading finite knots whose radii increase, those past the
// rim only within the main reflector's rim radius DIAM/2 (at least 201 knots),
// fits the spline on them and sets VTXSUB and ZSUBMIN over them.
DesignFault buildProfile(DESIGN& d, SUBPROF& prof);

// The subreflector conic's signed semi-latus rectum (ECC^2 - 1)*TWOC/(2*ECC),
// in the profile's operation order.
float profileSemiLatus(const DESIGN& d);

}  // namespace rf

#pragma once

#include "geometry/design.hpp"

namespace rf {

// Height of the main reflector at radius r above the vertex plane: the
// paraboloid of focal length FOCAL whose axis lies at radius -AXOFF, zero at
// the inner edge r = DSUB/2. Formed in double precision, rounded once.
float mainReflectorHeight(const DESIGN& d, float r);

}  // namespace rf

#pragma once

#include "geometry/design.hpp"
#include "geometry/main_reflector.hpp"
#include "geometry/subprof.hpp"

namespace rf {

enum class Reflector { Sub, Main };

// Height of either reflector at radius r above the vertex plane.
float reflectorHeight(Reflector which, const DESIGN& d, const SUBPROF& prof, float r);

// The step between the diameters of `count` equally spaced points from start
// to stop; a single point has no step and sits at start.
float pointStep(float start, float stop, int count);

}  // namespace rf

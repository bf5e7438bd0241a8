#pragma once

#include "geometry/design.hpp"
#include "geometry/design_fault.hpp"
#include "geometry/subprof.hpp"

namespace rf {

// Synthesises the design from its four inputs in `d` and builds its profile.
// On a fault `d` and `prof` hold what was found before it.
DesignFault solveDesign(DESIGN& d, SUBPROF& prof);

}  // namespace rf

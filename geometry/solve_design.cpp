/*
 * Runs synthesis before the profile, because sampling reads the conic fields that synthesis
 * derives.
 */
#include "geometry/solve_design.hpp"

#include "geometry/profile.hpp"
#include "geometry/synthesis.hpp"

namespace rf {

DesignFault solveDesign(DESIGN& d, SUBPROF& prof) {
  const DesignFault fault = synthesize(d);
  if (fault != DesignFault::None) return fault;
  return buildProfile(d, prof);
}

}  // namespace rf

/*
 * Turns four dimensions into a heap-allocated solved design, running mapAperture only after
 * solveDesign has succeeded on the same record.
 */
#pragma once

#include <memory>

#include "analysis/aperture.hpp"
#include "geometry/solve_design.hpp"

namespace rf::test {

// A solved design with its profile and aperture table.
struct SolvedDesign {
  DESIGN design;
  SUBPROF profile;
  RAYMAP raymap;
  APMAP aperture;
};

inline std::unique_ptr<SolvedDesign> solve(float focal, float diam, float dsub, float fd) {
  auto s = std::make_unique<SolvedDesign>();
  s->design.FOCAL = focal;
  s->design.DIAM = diam;
  s->design.DSUB = dsub;
  s->design.FD = fd;
  // A fault returns null and frees the partial result, so callers must check the pointer before
  // use.
  if (solveDesign(s->design, s->profile) != DesignFault::None) return nullptr;
  mapAperture(s->design, s->raymap, s->aperture);
  return s;
}

}  // namespace rf::test

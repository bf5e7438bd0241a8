#pragma once

#include <memory>

#include "analysis/aperture.hpp"
#include "geometry/profile.hpp"
#include "geometry/synthesis.hpp"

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
  if (synthesize(s->design) != DesignFault::None) return nullptr;
  if (buildProfile(s->design, s->profile) != DesignFault::None) return nullptr;
  mapAperture(s->design, s->raymap, s->aperture);
  return s;
}

}  // namespace rf::test

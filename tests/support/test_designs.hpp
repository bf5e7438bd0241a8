#pragma once

// The designs the tests share, solved as the dialog solves them: the worked
// design, its short-f/D and angle-entry variants and a smaller antenna, with
// the aperture mapping for the tests that need it.

#include <memory>

#include "geometry/aperture.hpp"
#include "geometry/solve_design.hpp"
#include "geometry/synthesis.hpp"

namespace rf::test {

struct DesignCase {
  float focal, diam, dsub, fd;
};

inline constexpr DesignCase kWorkedDesign{40, 100, 10, 0.5f};
inline constexpr DesignCase kDesigns[] = {kWorkedDesign, {40, 100, 10, 0.3f}, {40, 100, 10, -120}, {25, 60, 8, 0.45f}};

// The DESIGN record of a case as the synthesis leaves it (no profile); its
// fault, if any, in `fault`.
inline DESIGN synthesized(const DesignCase& c, DesignFault& fault) {
  DESIGN d;
  d.FOCAL = c.focal;
  d.DIAM = c.diam;
  d.DSUB = c.dsub;
  d.FD = c.fd;
  fault = synthesize(d);
  return d;
}

struct SolvedDesign {
  DESIGN design;
  SUBPROF profile;
  RAYMAP raymap;
  APMAP aperture;  // filled by solveAndMap
};

// The design with its profile; null when it has no solution.
inline std::unique_ptr<SolvedDesign> solve(float focal, float diam, float dsub, float fd) {
  auto s = std::make_unique<SolvedDesign>();
  s->design.FOCAL = focal;
  s->design.DIAM = diam;
  s->design.DSUB = dsub;
  s->design.FD = fd;
  if (solveDesign(s->design, s->profile) != DesignFault::None) return nullptr;
  return s;
}

// solve, then the aperture mapping.
inline std::unique_ptr<SolvedDesign> solveAndMap(float focal, float diam, float dsub, float fd) {
  auto s = solve(focal, diam, dsub, fd);
  if (s) mapAperture(s->design, s->raymap, s->aperture);
  return s;
}

}  // namespace rf::test

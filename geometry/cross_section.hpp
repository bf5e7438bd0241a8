#pragma once

#include <array>
#include <vector>

#include "geometry/design.hpp"
#include "geometry/raytrac.hpp"
#include "geometry/subprof.hpp"

namespace rf {

// One traced ray of the half-plane rho > 0: feed, subreflector point, main
// reflector point, aperture plane.
using TracedRay = std::array<Point2, 4>;

// The antenna's meridian section in the vertex-plane frame (radius, height),
// for the half-plane rho > 0; the other half is its mirror image.
struct CrossSection {
  std::vector<Point2> mainReflector;  // from the inner edge DSUB/2 to the rim DIAM/2
  std::vector<Point2> subreflector;   // profile knots from the vertex to the rim
  std::vector<TracedRay> rays;        // evenly spaced in angle at the focus, edge rays included
  Point2 feed{};                      // on the axis
  Point2 focus{};                     // the focal-ring point serving this half-plane, at -AXOFF
  float apertureHeight = 0.0f;        // where the traced rays end
};

inline constexpr int kMainReflectorPoints = 101;
inline constexpr int kRimKnot = 201;

CrossSection crossSection(const DESIGN& d, const SUBPROF& profile, int rayCount);

}  // namespace rf

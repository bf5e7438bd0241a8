/*
 * Builds the drawing data of a ring-focus design: both reflector curves, the feed, the focus and a
 * fan of rays. Rays are generated from the focus outward to each reflector, then stored in the
 * order feed, subreflector, main reflector, aperture plane.
 */
#include "geometry/cross_section.hpp"

#include <algorithm>
#include <cmath>

#include "geometry/main_reflector.hpp"
#include "geometry/profile.hpp"

namespace rf {
namespace {

// The ray leaving the focus at angle TH from the +axial direction (the
// profile's and the aperture mapping's parametrisation), on to both reflectors.
TracedRay traceRay(const DESIGN& d, float TH, const Point2& feed, const Point2& focus, float apertureHeight) {
  const float p = profileSemiLatus(d);
  const float toSub = p / (1.0f - d.ECC * std::cos(TH - d.TILT));
  // The parabola in polar form about its focus: TH = pi points straight down and gives FOCAL, the
  // distance to the vertex.
  const float toMain = 2.0f * d.FOCAL / (1.0f - std::cos(TH));
  const Point2 sub{toSub * std::sin(TH) + focus[0], toSub * std::cos(TH) + focus[1]};
  const Point2 main{toMain * std::sin(TH) + focus[0], toMain * std::cos(TH) + focus[1]};
  return {feed, sub, main, Point2{main[0], apertureHeight}};
}

}  // namespace

CrossSection crossSection(const DESIGN& d, const SUBPROF& profile, int rayCount) {
  CrossSection c;
  c.feed = {0.0f, d.VTXFEED};
  c.focus = {-d.AXOFF, d.VTXFEED + std::cos(d.TILT) * d.TWOC};
  const float inner = d.DSUB / 2.0f;
  const float outer = d.DIAM / 2.0f;
  c.mainReflector.reserve(kMainReflectorPoints);
  for (int i = 0; i < kMainReflectorPoints; ++i) {
    const float rho = inner + (outer - inner) * static_cast<float>(i) / (kMainReflectorPoints - 1);
    c.mainReflector.push_back({rho, mainReflectorHeight(d, rho)});
  }
  c.subreflector.reserve(kRimKnot);
  // A shorter profile is drawn whole; knots past the rim knot are left out.
  for (int k = 0; k < std::min(kRimKnot, profile.count); ++k)
    c.subreflector.push_back({profile.PROFR[k], profile.PROFZ[k]});

  const float top = std::max({d.VTXSUB, d.VTXFEED, d.DEPTH, c.focus[1]});
  c.apertureHeight = top + 0.04f * outer;
  const float step = (d.THOUT - d.THIN) / static_cast<float>(std::max(rayCount - 1, 1));
  c.rays.reserve(static_cast<std::size_t>(rayCount));
  for (int k = 0; k < rayCount; ++k) {
    // THIN and THOUT are measured from the downward axis, hence the subtraction from PI. With THIN
    // 0.2, THOUT 1.0 and 5 rays, the step is 0.2 and the last ray leaves at PI - 1.0.
    const float TH = PI - d.THIN - static_cast<float>(k) * step;
    c.rays.push_back(traceRay(d, TH, c.feed, c.focus, c.apertureHeight));
  }
  return c;
}

}  // namespace rf

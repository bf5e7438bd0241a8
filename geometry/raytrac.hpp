#pragma once

#include <array>
#include <span>

namespace rf {

// A point of the meridian half-plane: radial (or u) coordinate, then axial.
using Point2 = std::array<float, 2>;

// Distance between two points.
float DISTPT(const Point2& p1, const Point2& p2);

// Number of elements of the path-length function's parameter vector RAYPAR:
// trial axis offset, DIAM, DSUB, FOCAL, PSIE.
inline constexpr int kRayParCount = 5;

// Optical path of the axial ray minus that of the edge ray, each from the feed
// to the focal plane, for the trial axis offset p[0].
float RAYTRAC(std::span<const float> p);

}  // namespace rf

#include "geometry/raytrac.hpp"

#include <cmath>

namespace rf {

namespace {

// Axial coordinate of the generating parabola (focus at the origin) at u,
// given as 2u.
float parabolaZ(float twiceU, float focal) { return twiceU * twiceU / (16.0f * focal) - focal; }

// The leg from a main-reflector point straight up to the focal plane, signed:
// positive while the point lies below the plane. Below the plane this is the
// plain distance bit for bit; above it the leg counts backwards.
float legToFocalPlane(const Point2& onMain) {
  const Point2 foot{onMain[0], 0.0f};
  const float length = DISTPT(onMain, foot);
  return onMain[1] > 0.0f ? -length : length;
}

}  // namespace

float DISTPT(const Point2& p1, const Point2& p2) {
  const float du = p1[0] - p2[0];
  const float dz = p1[1] - p2[1];
  return std::sqrt(du * du + dz * dz);
}

float RAYTRAC(std::span<const float> p) {
  const float x = p[0];
  const float diam = p[1];
  const float dsub = p[2];
  const float focal = p[3];
  const float psi = p[4];

  const float a = 2.0f * x + dsub;
  const float b = 2.0f * x + diam;
  const float zInner = parabolaZ(a, focal);
  const float zOuter = parabolaZ(b, focal);
  const Point2 innerEdge{a / 2.0f, zInner};
  const Point2 outerEdge{b / 2.0f, zOuter};
  const Point2 subVertex{x, 2.0f * x * zInner / a};
  const Point2 subRim{a / 2.0f, zOuter * a / b};
  const Point2 feed{x, subRim[1] - (dsub / 2.0f) / std::tan(psi)};

  return DISTPT(feed, subVertex) + DISTPT(subVertex, innerEdge) + legToFocalPlane(innerEdge) - DISTPT(feed, subRim) -
         DISTPT(subRim, outerEdge) - legToFocalPlane(outerEdge);
}

}  // namespace rf

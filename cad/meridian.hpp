#pragma once

#include <numbers>
#include <vector>

#include "geometry/classical.hpp"
#include "geometry/design.hpp"
#include "geometry/subprof.hpp"

namespace rf::cad {

// A point of the meridian half-plane: radius from the antenna axis and height
// above the vertex plane, in the design's unit.
struct MeridianPoint {
  double r = 0.0;
  double z = 0.0;
};

// A rational B-spline curve in the meridian half-plane, in the form the CAD
// kernel takes it: poles with their weights, distinct knots with their
// multiplicities.
struct Meridian {
  int degree = 2;
  std::vector<MeridianPoint> poles;
  std::vector<double> weights;
  std::vector<double> knots;
  std::vector<int> multiplicities;
};

// The main reflector's parabola from the inner edge (DSUB/2) to the rim
// (DIAM/2): one quadratic Bezier piece, three poles of weight 1.
Meridian mainMeridian(const DESIGN& d);

// The largest turn of the tangent, radians, that one conic piece spans.
inline constexpr double kMaxPieceTurn = std::numbers::pi / 4.0;

// The subreflector conic from the vertex on the axis to the rim at DSUB/2, or
// with `withExtension` on to the last knot the profile keeps beyond the rim:
// rational quadratic pieces, each turning at most `maxTurn`, joined at double
// knots.
Meridian subMeridian(const DESIGN& d, const SUBPROF& prof, bool withExtension, double maxTurn = kMaxPieceTurn);

// A classical design's paraboloid from radius `inner` to the rim, heights
// above its vertex: one quadratic Bezier piece.
Meridian mainMeridian(const ClassicalDesign& g, double inner);

// A classical design's subreflector conic, in polar form about the feed,
// from its vertex on the axis to its rim at Ds/2: rational quadratic pieces.
Meridian subMeridian(const ClassicalDesign& g, double maxTurn = kMaxPieceTurn);

}  // namespace rf::cad

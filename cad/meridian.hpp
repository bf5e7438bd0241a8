#pragma once

#include <numbers>
#include <vector>

#include "geometry/solved_antenna.hpp"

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

// The main reflector's parabola: one quadratic Bezier piece, three poles of
// weight 1.
Meridian mainMeridian(const ParabolaArc& arc);

// The largest turn of the tangent, radians, that one conic piece spans.
inline constexpr double kMaxPieceTurn = std::numbers::pi / 4.0;

// The subreflector's conic arc: rational quadratic pieces, each turning at
// most `maxTurn`, joined at double knots. A first pole within 1e-9 of `size`
// of the axis is put on it.
Meridian subMeridian(const ConicArc& arc, double size, double maxTurn = kMaxPieceTurn);

}  // namespace rf::cad

#include "cad/meridian.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rf::cad {

namespace {

// The conic in polar form about its focus.
struct FocalConic {
  double p = 0.0;
  double e = 0.0;
  double tilt = 0.0;
  MeridianPoint focus;

  double distance(double phi) const { return p / (1.0 - e * std::cos(phi - tilt)); }

  MeridianPoint at(double phi) const {
    const double r = distance(phi);
    return {focus.r + r * std::sin(phi), focus.z + r * std::cos(phi)};
  }

  MeridianPoint tangent(double phi) const {
    const double den = 1.0 - e * std::cos(phi - tilt);
    const double r = p / den;
    const double dr = -p * e * std::sin(phi - tilt) / (den * den);
    return {dr * std::sin(phi) + r * std::cos(phi), dr * std::cos(phi) - r * std::sin(phi)};
  }
};

double cross(MeridianPoint a, MeridianPoint b) { return a.r * b.z - a.z * b.r; }

MeridianPoint minus(MeridianPoint a, MeridianPoint b) { return {a.r - b.r, a.z - b.z}; }

double turnAngle(MeridianPoint t0, MeridianPoint t1) {
  return std::fabs(std::atan2(cross(t0, t1), t0.r * t1.r + t0.z * t1.z));
}

// One conic arc as a rational quadratic Bezier piece: the end points, the
// meeting point of the end tangents, and the middle weight that puts the
// arc's middle point on the curve.
struct ConicPiece {
  MeridianPoint start, control, end;
  double weight = 1.0;
};

ConicPiece conicPiece(const FocalConic& c, double phi0, double phi1) {
  ConicPiece piece{c.at(phi0), {}, c.at(phi1), 1.0};
  const MeridianPoint t0 = c.tangent(phi0);
  const MeridianPoint t1 = c.tangent(phi1);
  const MeridianPoint chord = minus(piece.end, piece.start);
  const double s = cross(chord, t1) / cross(t0, t1);
  piece.control = {piece.start.r + s * t0.r, piece.start.z + s * t0.z};
  // Barycentric coordinates of the middle point give the weight:
  // w^2 = tau1^2 / (4 tau0 tau2) for every point of the arc.
  const MeridianPoint mid = c.at((phi0 + phi1) / 2.0);
  const double whole = cross(minus(piece.control, piece.start), minus(piece.end, piece.start));
  const double tau0 = cross(minus(piece.control, mid), minus(piece.end, mid)) / whole;
  const double tau1 = cross(minus(mid, piece.start), minus(piece.end, piece.start)) / whole;
  const double tau2 = cross(minus(piece.control, piece.start), minus(mid, piece.start)) / whole;
  piece.weight = tau1 / (2.0 * std::sqrt(tau0 * tau2));
  return piece;
}

int pieceCount(const FocalConic& c, double phi0, double phi1, double maxTurn) {
  const double turn = turnAngle(c.tangent(phi0), c.tangent(phi1));
  return std::max(1, static_cast<int>(std::ceil(turn / maxTurn)));
}

Meridian joinPieces(const std::vector<ConicPiece>& pieces) {
  Meridian m;
  m.poles.push_back(pieces.front().start);
  m.weights.push_back(1.0);
  for (const ConicPiece& piece : pieces) {
    m.poles.insert(m.poles.end(), {piece.control, piece.end});
    m.weights.insert(m.weights.end(), {piece.weight, 1.0});
  }
  for (std::size_t i = 0; i <= pieces.size(); ++i) {
    m.knots.push_back(double(i));
    m.multiplicities.push_back(i == 0 || i == pieces.size() ? 3 : 2);
  }
  return m;
}

// The parabola z = ((r + offset)^2 - base)/(4 focal) from inner to outer.
Meridian parabolaMeridian(double focal, double offset, double base, double inner, double outer) {
  const auto height = [&](double r) { return ((r + offset) * (r + offset) - base) / 4.0 / focal; };
  const double slope = (inner + offset) / (2.0 * focal);
  Meridian m;
  m.poles = {{inner, height(inner)},
             {(inner + outer) / 2.0, height(inner) + slope * (outer - inner) / 2.0},
             {outer, height(outer)}};
  m.weights = {1.0, 1.0, 1.0};
  m.knots = {0.0, 1.0};
  m.multiplicities = {3, 3};
  return m;
}

Meridian conicMeridian(const FocalConic& conic, double start, double end, double maxTurn) {
  const int count = pieceCount(conic, start, end, maxTurn);
  std::vector<ConicPiece> pieces;
  for (int i = 0; i < count; ++i) {
    pieces.push_back(conicPiece(conic, start + (end - start) * i / count, start + (end - start) * (i + 1) / count));
  }
  return joinPieces(pieces);
}

}  // namespace

Meridian mainMeridian(const ParabolaArc& arc) {
  return parabolaMeridian(arc.focal, arc.offset, arc.base, arc.inner, arc.outer);
}

Meridian subMeridian(const ConicArc& arc, double size, double maxTurn) {
  const FocalConic conic{arc.p, arc.e, arc.tilt, {arc.focusR, arc.focusZ}};
  Meridian m = conicMeridian(conic, arc.start, arc.end, maxTurn);
  // The vertex lies on the axis; rounding must not put it across.
  if (m.poles.front().r < 1e-9 * size) m.poles.front().r = 0.0;
  return m;
}

}  // namespace rf::cad

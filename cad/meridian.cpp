#include "cad/meridian.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rf::cad {

namespace {

constexpr int kRimKnot = 201;

// The subreflector conic in polar form about the ring focus, as the profile
// samples it: r = p / (1 - e cos(phi - tilt)), phi measured from +z towards +r.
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

FocalConic subConic(const DESIGN& d) {
  const double e = d.ECC;
  const double twoC = d.TWOC;
  const double focusHeight = std::cos(double(d.TILT)) * twoC;
  return {(e * e - 1.0) * twoC / (2.0 * e), e, d.TILT, {-double(d.AXOFF), double(d.VTXFEED) + focusHeight}};
}

// The focus angle of the profile's knot (1-based), as the profile steps it.
double knotAngle(const DESIGN& d, int knot) {
  const float step = (d.THOUT - d.THIN) / 200.0f;
  return double(PI) - double(knot - 1) * double(step) - double(d.THIN);
}

// The focus angle nearest `near` at which the conic reaches radius `rho`;
// `near` itself when no such angle lies within `reach` of it.
double angleAtRadius(const FocalConic& c, double rho, double near, double reach) {
  // rho - focus.r = r sin(phi) with r from the polar equation gives
  // a sin(phi) + b cos(phi) = k.
  const double k = rho - c.focus.r;
  const double a = c.p + k * c.e * std::sin(c.tilt);
  const double b = k * c.e * std::cos(c.tilt);
  const double amplitude = std::hypot(a, b);
  if (!(std::fabs(k) <= amplitude)) return near;
  const double s = std::asin(k / amplitude);
  const double shift = std::atan2(b, a);
  double best = near;
  double bestGap = reach;
  for (const double candidate : {s - shift, std::numbers::pi - s - shift}) {
    const double gap = std::remainder(candidate - near, 2.0 * std::numbers::pi);
    if (std::fabs(gap) <= bestGap && c.distance(near + gap) > 0.0) {
      best = near + gap;
      bestGap = std::fabs(gap);
    }
  }
  return best;
}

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

Meridian mainMeridian(const DESIGN& d) {
  const double offset = d.AXOFF;
  const double inner = double(d.DSUB) / 2.0;
  return parabolaMeridian(d.FOCAL, offset, (inner + offset) * (inner + offset), inner, double(d.DIAM) / 2.0);
}

Meridian mainMeridian(const ClassicalDesign& g, double inner) {
  return parabolaMeridian(g.focal, 0.0, 0.0, inner, g.diameter / 2.0);
}

Meridian subMeridian(const ClassicalDesign& g, double maxTurn) {
  const double a = g.a(), c = g.c();
  const FocalConic conic{(a * a - c * c) / a, c / a, 0.0, {0.0, g.feedZ}};
  return conicMeridian(conic, 0.0, g.feedAngle, maxTurn);
}

Meridian subMeridian(const DESIGN& d, const SUBPROF& prof, bool withExtension, double maxTurn) {
  const FocalConic conic = subConic(d);
  const double reach = std::fabs(knotAngle(d, 2) - knotAngle(d, 1));
  const double start = angleAtRadius(conic, 0.0, knotAngle(d, 1), reach);
  const double end = withExtension ? knotAngle(d, prof.count)
                                   : angleAtRadius(conic, double(d.DSUB) / 2.0, knotAngle(d, kRimKnot), reach);
  Meridian m = conicMeridian(conic, start, end, maxTurn);
  // The vertex lies on the axis; rounding must not put it across.
  if (m.poles.front().r < 1e-9 * double(d.DSUB)) m.poles.front().r = 0.0;
  return m;
}

}  // namespace rf::cad

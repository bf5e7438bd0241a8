/*
 * Solves a two-reflector antenna from its focal length, diameters and feed entry, and gives points
 * on both surfaces. solveClassical fills one ClassicalDesign in a fixed order: inputs checked,
 * feed angle, rim angle, magnification, then the conic, which reads all of these. The curve
 * functions at the end recheck nothing, so they need a design that was solved without a fault.
 * Heights are measured along the axis from the main reflector's vertex.
 */
#include "geometry/classical.hpp"

#include <array>
#include <cmath>
#include <numbers>

namespace rf {
namespace {

// Indexed by the value of Geometry, so the order must match the enum.
constexpr std::array<std::string_view, 3> kNames{"ring-focus", "cassegrain", "gregorian"};

double cot(double x) { return std::cos(x) / std::sin(x); }
double csc(double x) { return 1.0 / std::sin(x); }

// The feed's half angle from the f/D entry, and the effective f/D.
void feedAngle(double fdEntry, ClassicalDesign& g) {
  // A positive entry is f/D itself; a negative one is the full feed angle in degrees, so -60 gives
  // a half angle of 30 degrees and an f/D of about 0.933.
  if (fdEntry > 0.0) {
    g.fd = fdEntry;
    g.feedAngle = 2.0 * std::atan(0.25 / fdEntry);
  } else {
    g.feedAngle = -fdEntry * std::numbers::pi / 180.0 / 2.0;
    g.fd = 0.25 / std::tan(g.feedAngle / 2.0);
  }
}

void subreflectorConic(ClassicalDesign& g) {
  const double rs = g.subDiameter / 2.0;
  const double m = g.magnification;
  if (g.kind == Geometry::Cassegrain) {
    g.twoC = rs * (cot(g.rimAngle) + cot(g.feedAngle));
    g.twoA = rs * (csc(g.feedAngle) - csc(g.rimAngle));
    // With m = 4 this gives 5/3, a hyperbola; the other branch gives 3/5, an ellipse.
    g.eccentricity = (m + 1.0) / (m - 1.0);
    g.subRimZ = g.focal - rs * cot(g.rimAngle);
  } else {
    g.twoC = rs * (cot(g.feedAngle) - cot(g.rimAngle));
    g.twoA = rs * (csc(g.feedAngle) + csc(g.rimAngle));
    g.eccentricity = (m - 1.0) / (m + 1.0);
    g.subRimZ = g.focal + rs * cot(g.rimAngle);
  }
  // The conic's foci are the main focus and the feed, 2c apart; the vertex lies a above their
  // midpoint for both kinds.
  g.feedZ = g.focal - g.twoC;
  g.subVertexZ = g.focal - g.c() + g.a();
}

bool allFinite(const ClassicalDesign& g) {
  for (const double v :
       {g.feedAngle, g.rimAngle, g.magnification, g.eccentricity, g.twoC, g.twoA, g.feedZ, g.subVertexZ, g.subRimZ}) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

DesignFault firstInputFault(const ClassicalDesign& g, double fdEntry) {
  if (!std::isfinite(g.focal) || !std::isfinite(g.diameter) || !std::isfinite(g.subDiameter) || !std::isfinite(fdEntry))
    return DesignFault::NotFinite;
  if (!(g.diameter > g.subDiameter)) return DesignFault::DiameterNotLarger;
  // Zero is neither a ratio nor an angle, and -180 would make the half angle 90 degrees.
  if (fdEntry == 0.0 || fdEntry <= -180.0) return DesignFault::FeedAngleTooWide;
  return DesignFault::None;
}

}  // namespace

std::string_view geometryName(Geometry g) { return kNames[static_cast<std::size_t>(g)]; }

std::optional<Geometry> geometryNamed(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (name == kNames[i]) return static_cast<Geometry>(i);
  }
  return std::nullopt;
}

std::optional<ClassicalDesign> solveClassical(Geometry kind, double focal, double diameter, double subDiameter,
                                              double fdEntry, DesignFault& fault) {
  ClassicalDesign g;
  g.kind = kind;
  g.focal = focal;
  g.diameter = diameter;
  g.subDiameter = subDiameter;
  fault = firstInputFault(g, fdEntry);
  if (fault != DesignFault::None) return std::nullopt;
  feedAngle(fdEntry, g);
  g.rimAngle = 2.0 * std::atan(diameter / (4.0 * focal));
  g.magnification = std::tan(g.rimAngle / 2.0) / std::tan(g.feedAngle / 2.0);
  // Written as a negation so that NaN is refused too. At m = 1 the conic's eccentricity would
  // divide by zero.
  if (!(g.magnification > 1.0)) {
    fault = DesignFault::FeedAngleNotNarrower;
    return std::nullopt;
  }
  subreflectorConic(g);
  if (!allFinite(g))
    fault = DesignFault::NotFinite;
  else if (!(g.twoC > 0.0 && g.twoA > 0.0))
    fault = DesignFault::VertexNotAboveFeed;
  if (fault != DesignFault::None) return std::nullopt;
  return g;
}

// Polar equation about the feed, with derivatives by psi. At psi = 0, r is a + c, which lands on
// subVertexZ.
ConicPoint subreflectorAtFeedAngle(const ClassicalDesign& g, double psi) {
  const double a = g.a(), c = g.c();
  const double den = a - c * std::cos(psi);
  const double r = (a * a - c * c) / den;
  const double dr = -r * c * std::sin(psi) / den;
  const double s = std::sin(psi), co = std::cos(psi);
  return {r * s, g.feedZ + r * co, dr * s + r * co, dr * co - r * s};
}

ConicPoint mainReflectorAt(const ClassicalDesign& g, double rho) {
  return {rho, rho * rho / (4.0 * g.focal), 1.0, rho / (2.0 * g.focal)};
}

// One formula serves both conics: c * c - a * a is negative for an ellipse, so there rho must not
// exceed the semi-minor axis.
double subreflectorHeight(const ClassicalDesign& g, double rho) {
  const double a = g.a(), c = g.c();
  return g.focal - c + a * std::sqrt(1.0 + rho * rho / (c * c - a * a));
}

double feedAngleAtRadius(const ClassicalDesign& g, double rho) {
  return 2.0 * std::atan(rho / (2.0 * g.magnification * g.focal));
}

// Inverse of feedAngleAtRadius; at psi = g.feedAngle it gives half the main diameter.
double radiusAtFeedAngle(const ClassicalDesign& g, double psi) {
  return 2.0 * g.magnification * g.focal * std::tan(psi / 2.0);
}

}  // namespace rf

/*
 * Turns antenna designs into generatrix curves with derivatives. Ring-focus and classical designs
 * both end up as the same pair of curves, so later steps need not tell them apart. The ring-focus
 * conic is solved without checks, so subreflectorModelled has to hold before its points are used.
 */
#include "po/reflectors.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rf::po {

RingFocus ringFocus(const DESIGN& d) {
  RingFocus g{};
  g.focal = d.FOCAL;
  g.axoff = d.AXOFF;
  g.inner = d.DSUB / 2.0;
  g.outer = d.DIAM / 2.0;
  const double w = 2.0 * g.axoff + d.DSUB;
  // w is twice the inner edge's distance from the parabola's axis. With focal 10, axoff 1 and DSUB
  // 6, w is 8 and the focus drops by 0.4, the same height mainReflectorPoint subtracts to put its
  // inner edge at zero.
  g.focusZ = g.focal - w * w / (16.0 * g.focal);
  g.feedZ = d.VTXFEED;
  g.twoA = d.TWOA;
  g.rimAngle = d.PSIE;
  return g;
}

CurvePoint mainReflectorPoint(const RingFocus& g, double rho) {
  const double u = rho + g.axoff;
  const double uInner = g.inner + g.axoff;
  return {rho, (u * u - uInner * uInner) / (4.0 * g.focal), 1.0, u / (2.0 * g.focal)};
}

CurvePoint subreflectorPoint(const RingFocus& g, double psi) {
  // Feed minus focus, and the distance s along the ray at psi where
  // |feed + s u - focus| = s - 2a.
  const double dr = g.axoff;
  const double dz = g.feedZ - g.focusZ;
  const double numerator = g.twoA * g.twoA - (dr * dr + dz * dz);
  const double ur = std::sin(psi), uz = std::cos(psi);
  const double denominator = 2.0 * (ur * dr + uz * dz + g.twoA);
  // Squaring the condition cancels s * s and leaves it linear. On the axis with axoff 0, dz -10
  // and twoA 2, s is -96 / -16 = 6, and the focus is 4 away.
  const double s = numerator / denominator;
  const double ds = -s * 2.0 * (uz * dr - ur * dz) / denominator;
  return {s * ur, g.feedZ + s * uz, ds * ur + s * uz, ds * uz - s * ur};
}

bool subreflectorModelled(const RingFocus& g) {
  const double twoC = std::hypot(g.axoff, g.feedZ - g.focusZ);
  // The negated comparisons also reject NaN.
  if (!(std::fabs(g.twoA) < twoC) || !(g.rimAngle > 0.0)) return false;
  constexpr int kChecks = 64;
  for (int i = 0; i <= kChecks; ++i) {
    const CurvePoint p = subreflectorPoint(g, g.rimAngle * i / kChecks);
    // Projecting onto the ray recovers the signed distance s, which the squared equation allows to
    // be negative.
    const double along =
        p.rho * std::sin(g.rimAngle * i / kChecks) + (p.z - g.feedZ) * std::cos(g.rimAngle * i / kChecks);
    if (!std::isfinite(p.rho) || !std::isfinite(p.z) || !(along > 0.0)) return false;
  }
  return true;
}

DualReflector dualReflector(const RingFocus& g) {
  // The captures copy g, so the curves can outlive the argument.
  return {[g](double psi) { return subreflectorPoint(g, psi); },
          g.rimAngle,
          [g](double rho) { return mainReflectorPoint(g, rho); },
          g.inner,
          g.outer,
          g.feedZ};
}

DualReflector dualReflector(const ClassicalDesign& g, double mainInner) {
  const auto point = [](const ConicPoint& p) { return CurvePoint{p.rho, p.z, p.drho, p.dz}; };
  return {[g, point](double psi) { return point(subreflectorAtFeedAngle(g, psi)); },
          g.feedAngle,
          [g, point](double rho) { return point(mainReflectorAt(g, rho)); },
          mainInner,
          g.diameter / 2.0,
          g.feedZ};
}

double nearestSubreflectorDistance(const DualReflector& g) {
  constexpr int kSteps = 256;
  double nearest = std::numeric_limits<double>::infinity();
  for (int i = 0; i <= kSteps; ++i) {
    const CurvePoint p = g.sub(g.subRimAngle * i / kSteps);
    // A minimum over samples can overestimate the distance but not underestimate it, beyond
    // rounding.
    nearest = std::min(nearest, std::hypot(p.rho, p.z - g.feedZ));
  }
  return nearest;
}

CurvePoint paraboloidPoint(double f, double rho) { return {rho, rho * rho / (4.0 * f), 1.0, rho / (2.0 * f)}; }

}  // namespace rf::po

/*
 * Follows rays from the feed off both surfaces and compares what arrives with what the request
 * asked for. Each ray is reflected at the subreflector, met with the main reflector, reflected
 * again and run on to z = 0. Rays go outward in feed angle because the power sums grow from one
 * hit to the next.
 */
#include "shaping/trace.hpp"

#include <algorithm>
#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <boost/math/tools/roots.hpp>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>

namespace rf::shaping {
namespace {

struct Vec {
  double r, z;
};

double dot(Vec a, Vec b) { return a.r * b.r + a.z * b.z; }

// The normal is the tangent turned by 90 degrees; its sign cancels, so the curve's direction
// doesn't matter. A ray (0, 1) on tangent (1, 1) leaves as (1, 0).
Vec reflect(Vec in, Vec tangent) {
  const double t = std::hypot(tangent.r, tangent.z);
  const Vec n{tangent.z / t, -tangent.r / t};
  const double k = 2.0 * dot(in, n);
  return {in.r - k * n.r, in.z - k * n.z};
}

double integral(const std::function<double(double)>& f, double a, double b) {
  return boost::math::quadrature::gauss_kronrod<double, 31>::integrate(f, a, b, 3, 1e-15);
}

// The integral from a to b in the steps of n even pieces.
double integralInSteps(const std::function<double(double)>& f, double a, double b, int n) {
  double sum = 0.0;
  for (int i = 0; i < n; ++i) sum += integral(f, a + (b - a) * i / n, a + (b - a) * (i + 1) / n);
  return sum;
}

// Where the line from s along v meets the main reflector: the radius, by
// TOMS 748 on the line's signed distance; none when it misses.
std::optional<double> meetMain(const ShapedPair& pair, Vec s, Vec v) {
  // The cross product of v with the step from s to the surface, zero where the surface crosses the
  // line.
  const auto side = [&](double rho) { return (rho - s.r) * v.z - (pair.main(rho).z - s.z) * v.r; };
  const double a = pair.inner(), b = pair.outer();
  const double fa = side(a), fb = side(b);
  if (fa == 0.0) return a;
  if (fb == 0.0) return b;
  // Equal signs at both edges give the solver no bracket, so this counts as a miss.
  if (fa * fb > 0.0) return std::nullopt;
  std::uintmax_t iterations = 100;
  const auto [lo, hi] =
      boost::math::tools::toms748_solve(side, a, b, fa, fb, boost::math::tools::eps_tolerance<double>(52), iterations);
  return 0.5 * (lo + hi);
}

}  // namespace

TraceCheck traceCheck(const ShapedPair& pair, const ShapingRequest& q, int rays) {
  // Ring weights sin(psi) and rho leave out 2 pi, which cancels in the shares.
  const auto feed = [&q](double psi) { return q.feedPower(psi) * std::sin(psi); };
  const auto aperture = [&q](double rho) {
    const double a = q.target(rho);
    return a * a * rho;
  };
  const double feedTotal = integralInSteps(feed, 0.0, q.rimAngle, 200);
  const double apertureTotal = integralInSteps(aperture, q.inner, q.outer, 200);
  const double outside = integralInSteps(feed, q.rimAngle, std::numbers::pi, 200);
  TraceCheck c;
  c.rays = rays;
  c.spillover = outside / (feedTotal + outside);
  double feedSoFar = 0.0, lastPsi = 0.0, apertureSoFar = 0.0, lastRho = q.axisRadius;
  double shortest = INFINITY, longest = -INFINITY;
  const double plane = 0.0;
  for (int k = 0; k < rays; ++k) {
    // Rays sit mid-interval, so none runs exactly along the axis or at the rim.
    const double psi = q.rimAngle * (k + 0.5) / rays;
    const CurvePoint s = pair.sub(psi);
    const Vec u{std::sin(psi), std::cos(psi)};
    const Vec v = reflect(u, {s.drho, s.dz});
    const std::optional<double> rho = meetMain(pair, {s.rho, s.z}, v);
    if (!rho) {
      c.powerError = 1.0;
      // lastPsi and lastRho stay put, so the next hit integrates across the gap.
      continue;
    }
    const CurvePoint m = pair.main(*rho);
    const Vec w = reflect(v, {m.drho, m.dz});
    c.largestTilt = std::max(c.largestTilt, std::atan2(std::fabs(w.r), w.z));
    const double toSub = std::hypot(s.rho, s.z - q.feedZ);
    const double toMain = std::hypot(m.rho - s.rho, m.z - s.z);
    // Dividing by w.z gives the length along the tilted ray, not just the height.
    const double path = toSub + toMain + (plane - m.z) / w.z;
    shortest = std::min(shortest, path);
    longest = std::max(longest, path);
    feedSoFar += integral(feed, lastPsi, psi);
    // Radii fall from ray to ray when the axial ray lands at the outer edge, making the integral
    // negative.
    apertureSoFar += std::fabs(integral(aperture, lastRho, *rho));
    lastPsi = psi;
    lastRho = *rho;
    const double feedShare = feedSoFar / feedTotal;
    const double apertureShare = apertureSoFar / apertureTotal;
    c.powerError = std::max(c.powerError, std::fabs(feedShare - apertureShare));
  }
  c.pathLengthError = longest - shortest;
  return c;
}

}  // namespace rf::shaping

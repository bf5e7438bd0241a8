/*
 * Wraps a ShapedPair as a SolvedAntenna, so that code written for the unshaped antenna can use the
 * shaped one. shapedAntenna copies the unshaped record, replaces the profile and the affected
 * design figures, derives the dimension lines from those figures, and then installs closures that
 * evaluate the pair on demand. The closures share one heap copy of the pair, which lives as long
 * as any of them does. Fill the design before the dimension lines and the closures, because both
 * take their values from it.
 */
#include "shaping/shaped_antenna.hpp"

#include <algorithm>
#include <boost/math/tools/roots.hpp>
#include <cmath>
#include <cstdint>
#include <memory>

#include "numeric/spline.hpp"

namespace rf::shaping {
namespace {

constexpr int kRimKnot = 201;
constexpr int kMainPoints = 101;

// The feed angle at which the subreflector reaches radius rho.
double subAngleAt(const ShapedPair& pair, double rho) {
  // The search relies on the subreflector's radius growing with the feed angle. The two tests that
  // follow settle radii at or beyond the ends, and leave the root finder a bracket with a sign
  // change, which it requires.
  const auto gap = [&](double psi) { return pair.sub(psi).rho - rho; };
  if (gap(0.0) >= 0.0) return 0.0;
  if (gap(pair.rimAngle()) <= 0.0) return pair.rimAngle();
  std::uintmax_t iterations = 100;
  const auto [lo, hi] = boost::math::tools::toms748_solve(gap, 0.0, pair.rimAngle(),
                                                          boost::math::tools::eps_tolerance<double>(50), iterations);
  return 0.5 * (lo + hi);
}

// The profile's 201 knots, vertex to rim in equal steps of feed angle.
SUBPROF shapedProfile(const ShapedPair& pair) {
  SUBPROF p;
  p.count = kRimKnot;
  for (int k = 0; k < kRimKnot; ++k) {
    // Knot 0 is the axis and knot 200 the rim; knot 100 sits at half the rim angle, not at half
    // the radius.
    const CurvePoint s = pair.sub(pair.rimAngle() * k / (kRimKnot - 1));
    p.PROFR[k] = float(s.rho);
    p.PROFZ[k] = float(s.z);
  }
  SPLIN(p.PROFR.data(), p.PROFZ.data(), kRimKnot, p.B.data(), p.C.data(), p.D.data());
  return p;
}

// sqrt(sin(psi) / (rho |drho/dpsi|)); on the axis, the limit from just off it.
GoMapping goMapping(const std::shared_ptr<const ShapedPair>& pair) {
  const auto amplitude = [pair](double psi) {
    // At psi = 0 the sine vanishes and the quotient can become 0/0, so the angle is held at a
    // millionth of the rim angle or more.
    const double p = std::max(psi, 1e-6 * pair->rimAngle());
    return std::sqrt(std::sin(p) / (pair->radiusAt(p) * std::fabs(pair->radiusSlopeAt(p))));
  };
  return {[pair](double psi) { return pair->radiusAt(psi); }, amplitude};
}

// Builds the aperture table with the blocked centre set to zero and, beside it, one blocked by the
// subreflector alone. The second is handed out only if the main reflector's hole is the larger of
// the two.
ApertureTables apertureTables(const ShapedPair& pair, const DESIGN& d, float mainInner) {
  ApertureTables t;
  const GoMapping go = goMapping(std::make_shared<const ShapedPair>(pair));
  const float inner = std::max(mainInner, d.DSUB / 2.0f);
  float largest = 0.0f, largestUnblocked = 0.0f;
  APMAP unblocked;
  for (int i = 0; i < APMAP::kRows; ++i) {
    // Row i lies at i/400 of the diameter, so row 200 is the rim radius DIAM/2.
    const float rho = float(i) * d.DIAM / 400.0f;
    const double psi = pair.feedAngleAt(rho);
    t.aperture.RHO[i] = unblocked.RHO[i] = rho;
    t.aperture.PSI[i] = unblocked.PSI[i] = float(psi);
    const float amp = rho < d.DSUB / 2.0f ? 0.0f : float(go.amplitudeAt(psi));
    unblocked.AMP[i] = amp;
    t.aperture.AMP[i] = rho < inner ? 0.0f : amp;
    largest = std::max(largest, t.aperture.AMP[i]);
    largestUnblocked = std::max(largestUnblocked, amp);
  }
  // Each table is divided by its own peak, so the two have different scales if the hole cuts out
  // the brightest part.
  for (float& a : t.aperture.AMP) a /= largest;
  for (float& a : unblocked.AMP) a /= largestUnblocked;
  // With DSUB = 0.5 the subreflector's radius is 0.25: a hole of radius 0.3 fills these fields,
  // one of 0.2 leaves them at their defaults.
  if (mainInner > d.DSUB / 2.0f) {
    t.unblocked = unblocked;
    t.blockedRadius = mainInner;
    t.blockedAngle = float(pair.feedAngleAt(mainInner));
  }
  return t;
}

Point2 point(double r, double z) { return {float(r), float(z)}; }

CrossSection crossSection(const ShapedPair& pair, const DESIGN& d, float mainInner, float firstAngle, int rayCount) {
  CrossSection c;
  c.feed = point(0.0, pair.feedZ());
  const double inner = std::max(double(mainInner), double(d.DSUB) / 2.0);
  for (int i = 0; i < kMainPoints; ++i) {
    const double rho = inner + (pair.outer() - inner) * i / (kMainPoints - 1);
    c.mainReflector.push_back(point(rho, pair.main(rho).z));
  }
  // The aperture line must clear the feed, the main reflector's rim and the subreflector, so the
  // highest of them is tracked.
  double top = std::max(pair.feedZ(), pair.main(pair.outer()).z);
  for (int k = 0; k < kRimKnot; ++k) {
    const CurvePoint s = pair.sub(pair.rimAngle() * k / (kRimKnot - 1));
    c.subreflector.push_back(point(s.rho, s.z));
    top = std::max(top, s.z);
  }
  // The ring focus of the unshaped pair has no counterpart: the rays' own
  // envelope takes its place, so the mark sits on the feed.
  c.focus = c.feed;
  c.apertureHeight = float(top + 0.05 * d.DIAM);
  const double from = std::clamp(double(firstAngle), 0.0, pair.rimAngle());
  for (int k = 0; k < rayCount; ++k) {
    // A single ray takes the first angle, which avoids dividing by rayCount - 1 = 0.
    const double psi = rayCount > 1 ? from + (pair.rimAngle() - from) * k / (rayCount - 1) : from;
    const CurvePoint s = pair.sub(psi);
    const double rho = pair.radiusAt(psi);
    // The last two points share one radius: the ray leaves the main reflector parallel to the
    // axis.
    c.rays.push_back({c.feed, point(s.rho, s.z), point(rho, pair.main(rho).z), point(rho, c.apertureHeight)});
  }
  return c;
}

std::vector<DimensionLine> shapedDimensions(const std::vector<DimensionLine>& unshaped, const DESIGN& d) {
  std::vector<DimensionLine> lines;
  for (DimensionLine line : unshaped) {
    // These four describe the conic that shaping replaces; lines not named in this function pass
    // through with their unshaped values.
    if (line.key == "axis_offset" || line.key == "axis_tilt" || line.key == "ellipse_2c" || line.key == "eccentricity")
      continue;
    if (line.key == "feed_to_subreflector") line.value = d.FEEDSUB;
    if (line.key == "main_depth") line.value = d.DEPTH;
    if (line.key == "vertex_to_subreflector_top") line.value = d.VTXSUB;
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

SolvedAntenna shapedAntenna(const SolvedAntenna& unshaped, const ShapedPair& shaped) {
  const auto pair = std::make_shared<const ShapedPair>(shaped);
  SolvedAntenna a = unshaped;
  a.profile = shapedProfile(shaped);
  DESIGN& d = a.design;
  d.FEEDSUB = float(shaped.sub(0.0).z - shaped.feedZ());
  d.DEPTH = float(shaped.main(shaped.outer()).z - shaped.main(shaped.inner()).z);
  // Only the first 201 entries are searched, the ones shapedProfile filled.
  d.VTXSUB = *std::max_element(a.profile.PROFZ.begin(), a.profile.PROFZ.begin() + kRimKnot);
  d.ZSUBMIN = *std::min_element(a.profile.PROFZ.begin(), a.profile.PROFZ.begin() + kRimKnot);
  a.dimensions = shapedDimensions(unshaped.dimensions, d);
  a.reflectors = {[pair](double psi) { return pair->sub(psi); },
                  shaped.rimAngle(),
                  [pair](double rho) { return pair->main(rho); },
                  shaped.inner(),
                  shaped.outer(),
                  shaped.feedZ()};
  a.poModelled = true;
  a.go = goMapping(pair);
  // d is a reference here, but the capture copies the DESIGN itself, so the closure does not
  // depend on the local record a. Changes made to a.design after this point would not reach it.
  a.apertureTables = [pair, d](float mainInner) { return apertureTables(*pair, d, mainInner); };
  a.crossSection = [pair, d](float mainInner, float firstAngle, int rayCount) {
    return crossSection(*pair, d, mainInner, firstAngle, rayCount);
  };
  a.surfaceTitle = "Shaped displaced axis";
  // The pair gives the subreflector by feed angle, so a radius is first turned back into its
  // angle.
  a.subHeight = [pair](float r) { return float(pair->sub(subAngleAt(*pair, r)).z); };
  a.mainHeight = [pair](float r) { return float(pair->main(r).z); };
  a.profileProducts = true;
  a.conicArcs = false;
  return a;
}

std::vector<ChangedDimension> changedDimensions(const SolvedAntenna& unshaped, const SolvedAntenna& shaped) {
  std::vector<ChangedDimension> changed;
  for (const DimensionLine& s : shaped.dimensions) {
    for (const DimensionLine& u : unshaped.dimensions) {
      // The comparison is exact, so the smallest difference counts as a change. Lines dropped by
      // shapedDimensions find no partner and are not reported.
      if (u.key == s.key && u.value != s.value) changed.push_back({s.key, u.value, s.value});
    }
  }
  return changed;
}

}  // namespace rf::shaping

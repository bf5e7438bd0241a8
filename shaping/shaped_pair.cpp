/*
 * Synthesises a subreflector and main reflector that turn the feed's power pattern into a target
 * aperture amplitude. synthesise builds cumulative power shares for feed and aperture, and Mapping
 * equates them to find where each ray lands. integrate then follows the reflection law from axis
 * to rim, and searchVertex repeats that with other vertex distances until the subreflector's rim
 * has the wanted radius. The nodes of the final run become the splines of a ShapedPair. Failures
 * travel back as a ShapingFault with the angle or radius where they arose.
 */
#include "shaping/shaped_pair.hpp"

#include <algorithm>
#include <array>
#include <boost/math/interpolators/cubic_hermite.hpp>
#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <boost/math/tools/roots.hpp>
#include <boost/numeric/odeint.hpp>
#include <cmath>
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <utility>

namespace rf::shaping {
namespace {

using State = std::array<double, 2>;  // r, z
using Hermite = boost::math::interpolators::cubic_hermite<std::vector<double>>;

// Used as both the absolute and the relative error bound of the stepper.
constexpr double kTolerance = 1e-13;
constexpr double kLeast = 1e-9;  // the smallest 1 - cos of a reflection the equations follow
constexpr int kPowerNodes = 2001;
// The budget holds for one integration, since each run makes its own Derivatives.
constexpr long kMostEvaluations = 200000;

// The share of a power density's integral from `from` to each of `count`
// points evenly spaced to `to`, with its derivative (the density over the
// total): a Hermite spline in the increasing coordinate.
struct Cumulative {
  Hermite share;
  double total;
};

// Integrates panel by panel between neighbouring nodes and keeps the running sum, then divides by
// the total so that the share ends at 1. The density serves as the spline's slope, so no
// derivative is estimated.
std::optional<Cumulative> cumulative(const std::function<double(double)>& density, double from, double to) {
  std::vector<double> at(kPowerNodes), sum(kPowerNodes), slope(kPowerNodes);
  double running = 0.0;
  for (int i = 0; i < kPowerNodes; ++i) {
    at[i] = from + (to - from) * i / (kPowerNodes - 1);
    if (i > 0)
      running += boost::math::quadrature::gauss_kronrod<double, 31>::integrate(density, at[i - 1], at[i], 3, 1e-15);
    sum[i] = running;
    slope[i] = density(at[i]);
  }
  // Written as a negation so that a NaN total is refused as well as a zero or negative one.
  if (!(running > 0.0) || !std::isfinite(running)) return std::nullopt;
  for (int i = 0; i < kPowerNodes; ++i) {
    sum[i] /= running;
    slope[i] /= running;
  }
  return Cumulative{Hermite(std::move(at), std::move(sum), std::move(slope)), running};
}

// Power conservation: the ray at psi lands at x where the target's share
// from the axial ray's edge equals the feed's share from the axis.
struct Mapping {
  Cumulative feed, aperture;
  double inner, outer;
  // True when the axial ray lands on the inner edge and rays move outward with psi; false when it
  // lands on the outer edge and they move inward.
  bool fromInner;

  double radius(double psi) const {
    const double feedShare = feed.share(std::clamp(psi, 0.0, feed.share.domain().second));
    // The aperture's share is counted from the inner edge. With 0.3 of the feed's power inside
    // psi, the ray lands where the share is 0.3 if it started at the inner edge, and 0.7 if it
    // started at the outer one.
    const double wanted = fromInner ? feedShare : 1.0 - feedShare;
    const auto gap = [&](double x) { return aperture.share(x) - wanted; };
    // Rounding can put the wanted share at or past an end, where no sign change is left for the
    // root finder; the edge itself is then the answer.
    if (gap(inner) >= 0.0) return inner;
    if (gap(outer) <= 0.0) return outer;
    std::uintmax_t iterations = 100;
    const auto [lo, hi] =
        boost::math::tools::toms748_solve(gap, inner, outer, boost::math::tools::eps_tolerance<double>(52), iterations);
    return 0.5 * (lo + hi);
  }

  // dx/dpsi: the feed's density over the target's; where the target's
  // vanishes (at the axial ray's edge), a one-sided difference.
  double slope(double psi, double x) const {
    const double sense = fromInner ? 1.0 : -1.0;
    const double density = aperture.share.prime(x);
    const double rim = feed.share.domain().second;
    // Differentiating the equality of shares gives dx/dpsi as the quotient of the two densities,
    // negative when the rays run inward.
    if (density > 0.0) return sense * feed.share.prime(std::clamp(psi, 0.0, rim)) / density;
    const double step = 1e-6 * rim;
    return (radius(psi + step) - x) / step;
  }
};

// The fault the derivatives meet at a state, None where they hold.
struct Derivatives {
  const ShapingRequest& q;
  const Mapping& map;
  // Mutable because the call operator is const. integrate passes this object by std::cref, so a
  // fault recorded during stepping is still here afterwards and not lost in a stepper's copy.
  mutable ShapingFault fault = ShapingFault::None;
  mutable double faultAt = 0.0;

  // The unit ray from the subreflector to the main reflector at (x, z), its length.
  static double toMain(const State& y, double psi, double x, double feedZ, double& vr, double& vz) {
    const double sr = y[0] * std::sin(psi), sz = feedZ + y[0] * std::cos(psi);
    const double dr = x - sr, dz = y[1] - sz;
    const double d = std::hypot(dr, dz);
    vr = dr / d;
    vz = dz / d;
    return d;
  }

  void fail(ShapingFault f, double psi) const {
    // Only the first fault is kept; later ones are often its consequences.
    if (fault == ShapingFault::None) {
      fault = f;
      faultAt = psi;
    }
  }

  // r', z' and x' at psi.
  std::array<double, 3> slopes(const State& y, double psi) const {
    const double x = map.radius(psi);
    double vr = 0.0, vz = 0.0;
    const double d = toMain(y, psi, x, q.feedZ, vr, vz);
    const double ur = std::sin(psi), uz = std::cos(psi);
    if (!(d > 0.0) || !(y[0] > 0.0)) return fail(ShapingFault::CausticOnSurface, psi), std::array<double, 3>{};
    // Each bend is 1 minus the cosine of the angle a ray is turned through; at the main reflector
    // the outgoing ray is (0, 1). A bend near 0 means the ray is hardly deflected, and the
    // quotients below would blow up.
    const double subBend = 1.0 - (ur * vr + uz * vz), mainBend = 1.0 - vz;
    if (!(subBend > kLeast)) return fail(ShapingFault::SubreflectorFolds, psi), std::array<double, 3>{};
    if (!(mainBend > kLeast)) return fail(ShapingFault::MainReflectorSlope, psi), std::array<double, 3>{};
    const double dx = map.slope(psi, x);
    // Both slopes follow from the surface tangent being perpendicular to the difference of the
    // outgoing and incoming unit rays. On the subreflector the tangent is r'u + r u', which gives
    // r' = r (u'.v) / (1 - u.v).
    return {y[0] * (uz * vr - ur * vz) / subBend, dx * vr / mainBend, dx};
  }

  // Past its budget of evaluations the integration stops: a target whose
  // surfaces the stepper cannot follow at its tolerance.
  void operator()(const State& y, State& dy, double psi) const {
    if (++calls > kMostEvaluations) {
      fail(ShapingFault::IntegrationFailed, psi);
      // The exception is the way out of the odeint loop. integrate catches it, and its own call of
      // fail then changes nothing because the fault is already set.
      throw std::runtime_error("past the evaluation budget");
    }
    const auto s = slopes(y, psi);
    dy = {s[0], s[1]};
  }
  mutable long calls = 0;
};

struct Run {
  ShapedPair::Nodes nodes;
  ShapingFault fault = ShapingFault::None;
  double faultAt = 0.0;
  double rimMiss = 0.0;  // subreflector rim radius less subRadius
};

// Solves the two surfaces for one trial vertex distance. q.nodes must be at least 2, since the
// angle step divides by q.nodes - 1.
Run integrate(const ShapingRequest& q, const Mapping& map, double vertex) {
  const Derivatives f{q, map};
  Run run;
  std::vector<double> psi(q.nodes);
  for (int i = 0; i < q.nodes; ++i) psi[i] = q.rimAngle * i / (q.nodes - 1);
  std::vector<State> states;
  // The start is on the axis: the subreflector at the trial distance from the feed, the main
  // reflector at the height fixed for the axial ray's landing point.
  State y{vertex, q.axisHeight};
  namespace odeint = boost::numeric::odeint;
  try {
    auto stepper = odeint::make_dense_output(kTolerance, kTolerance, odeint::runge_kutta_dopri5<State>());
    // The stepper chooses its own steps, starting from 1/4000 of the rim angle, and dense output
    // interpolates the state at the requested node angles.
    odeint::integrate_times(stepper, std::cref(f), y, psi.begin(), psi.end(), q.rimAngle / 4000.0,
                            [&states](const State& s, double) { states.push_back(s); });
  } catch (const std::exception&) {
    f.fail(ShapingFault::IntegrationFailed, psi.back());
  }
  if (f.fault == ShapingFault::None && states.size() != psi.size()) f.fail(ShapingFault::IntegrationFailed, q.rimAngle);
  for (const State& s : states) {
    for (double v : s) {
      if (!std::isfinite(v)) f.fail(ShapingFault::IntegrationFailed, q.rimAngle);
    }
  }
  run.fault = f.fault;
  run.faultAt = f.faultAt;
  // Leaves with no nodes and a rimMiss of 0, so the fault must be looked at before either is used.
  if (run.fault != ShapingFault::None) return run;
  ShapedPair::Nodes& n = run.nodes;
  for (std::size_t i = 0; i < psi.size(); ++i) {
    // The slopes are evaluated again at the nodes because the Hermite splines need exact
    // derivatives there. This can record a fresh fault, which is why run.fault is read a second
    // time below.
    const auto dy = f.slopes(states[i], psi[i]);
    const double x = map.radius(psi[i]);
    double vr = 0.0, vz = 0.0;
    Derivatives::toMain(states[i], psi[i], x, q.feedZ, vr, vz);
    n.psi.push_back(psi[i]);
    n.r.push_back(states[i][0]);
    n.dr.push_back(dy[0]);
    n.z.push_back(states[i][1]);
    n.x.push_back(x);
    n.dx.push_back(dy[2]);
    // dz/dx comes straight from the reflection law, not from z'/x', which would be 0/0 where rays
    // bunch up and x' vanishes.
    n.slope.push_back(vr / (1.0 - vz));
  }
  for (std::size_t i = 1; i < n.x.size(); ++i) {
    // Rays crowding onto one radius: the feed has no power left to spread.
    if (!((n.x[i] - n.x[i - 1]) * (n.x.back() - n.x.front()) > 0.0)) f.fail(ShapingFault::NoPower, n.psi[i]);
  }
  run.fault = f.fault;
  run.faultAt = f.faultAt;
  // Positive when the subreflector comes out too wide, negative when too narrow.
  run.rimMiss = n.r.back() * std::sin(q.rimAngle) - q.subRadius;
  return run;
}

// The subreflector's radius must grow from the axis to the rim, or it folds.
std::optional<double> foldAngle(const ShapedPair::Nodes& n) {
  for (std::size_t i = 1; i < n.psi.size(); ++i) {
    // The derivative of r sin(psi), the distance from the axis, with respect to psi.
    const double growth = n.dr[i] * std::sin(n.psi[i]) + n.r[i] * std::cos(n.psi[i]);
    if (!(growth > 0.0)) return n.psi[i];
  }
  return std::nullopt;
}

// The vertex distance whose rim lands on subRadius: a bracket widened from
// the start in steps of a fiftieth, then TOMS 748.
ShapingResult searchVertex(const ShapingRequest& q, const Mapping& map) {
  const auto miss = [&](double vertex) { return integrate(q, map, vertex); };
  Run first = miss(q.subVertex);
  if (first.fault != ShapingFault::None) return {std::nullopt, first.fault, first.faultAt};
  double a = q.subVertex, fa = first.rimMiss, b = a, fb = fa;
  const double step = q.subVertex / 50.0;
  for (int k = 1; k <= 25 && fa * fb > 0.0; ++k) {
    // A rim that is too wide moves the vertex towards the feed, one that is too narrow moves it
    // away. From a vertex distance of 1.0 and a positive miss the trials are 0.98, 0.96 and so on,
    // down to 0.5 at the 25th.
    b = q.subVertex - std::copysign(step * k, fa);
    const Run r = miss(b);
    // A trial that cannot be integrated ends the widening; the sign test after the loop then
    // reports that the rim was not reached.
    if (r.fault != ShapingFault::None) break;
    fb = r.rimMiss;
    if (fa * fb > 0.0) {
      // The near end follows the trials, so the final bracket is one step wide.
      a = b;
      fa = fb;
    }
  }
  if (fa * fb > 0.0) return {std::nullopt, ShapingFault::RimNotReached, q.rimAngle};
  std::uintmax_t iterations = 40;  // some ten suffice; each is one integration
  const auto missOnly = [&](double vertex) { return miss(vertex).rimMiss; };
  // The bracket may have been widened downward, so its ends are put in order. Passing their known
  // misses saves two integrations.
  const auto [lo, hi] =
      boost::math::tools::toms748_solve(missOnly, std::min(a, b), std::max(a, b), a < b ? fa : fb, a < b ? fb : fa,
                                        boost::math::tools::eps_tolerance<double>(50), iterations);
  // missOnly drops the fault of a run, so the chosen vertex is integrated once more and its fault
  // checked before the nodes are used.
  Run best = miss(0.5 * (lo + hi));
  if (best.fault != ShapingFault::None) return {std::nullopt, best.fault, best.faultAt};
  if (const auto fold = foldAngle(best.nodes)) return {std::nullopt, ShapingFault::SubreflectorFolds, *fold};
  // The axial ray's length from the feed over both reflectors to the plane z = 0: feed to
  // subreflector, subreflector to main reflector, less the height of the landing point.
  const double pathLength = best.nodes.r.front() +
                            std::hypot(best.nodes.x.front(), best.nodes.z.front() - q.feedZ - best.nodes.r.front()) -
                            best.nodes.z.front();
  // The Hermite constructors throw on nodes they cannot use, which is reported here as a fault.
  try {
    return {ShapedPair(q, std::move(best.nodes), pathLength), ShapingFault::None, 0.0};
  } catch (const std::exception&) {
    return {std::nullopt, ShapingFault::IntegrationFailed, q.rimAngle};
  }
}

}  // namespace

struct ShapedPair::Splines {
  // r and x run over the feed angle, z over the main reflector's radius.
  Hermite r, x, z;
};

ShapedPair::ShapedPair(const ShapingRequest& q, Nodes nodes, double pathLength)
    : nodes_(std::move(nodes)),
      pathLength_(pathLength),
      feedZ_(q.feedZ),
      rimAngle_(q.rimAngle),
      inner_(q.inner),
      outer_(q.outer) {
  std::vector<double> x = nodes_.x, z = nodes_.z, slope = nodes_.slope;
  // A spline's coordinate must increase, but x falls when the axial ray lands on the outer edge.
  // Reversing the order leaves dz/dx as it is, because that slope is taken along x and not along
  // psi.
  if (x.front() > x.back()) {
    std::reverse(x.begin(), x.end());
    std::reverse(z.begin(), z.end());
    std::reverse(slope.begin(), slope.end());
  }
  auto psi = nodes_.psi;
  auto psi2 = nodes_.psi;
  // Copies of a ShapedPair share these splines, which is sound because they are const.
  splines_ = std::make_shared<const Splines>(
      Splines{Hermite(std::move(psi), std::vector<double>(nodes_.r), std::vector<double>(nodes_.dr)),
              Hermite(std::move(psi2), std::vector<double>(nodes_.x), std::vector<double>(nodes_.dx)),
              Hermite(std::move(x), std::move(z), std::move(slope))});
}

CurvePoint ShapedPair::sub(double psi) const {
  // Only the spline's argument is held to the range, as the spline throws outside it. Past the rim
  // the point keeps the rim's distance from the feed while its direction still follows psi.
  const double p = std::clamp(psi, 0.0, rimAngle_);
  const double r = splines_->r(p), dr = splines_->r.prime(p);
  const double s = std::sin(psi), c = std::cos(psi);
  return {r * s, feedZ_ + r * c, dr * s + r * c, dr * c - r * s};
}

CurvePoint ShapedPair::main(double rho) const {
  // Beyond either edge the height stays that of the edge, while the returned radius is the one
  // asked for.
  const double x =
      std::clamp(rho, std::min(nodes_.x.front(), nodes_.x.back()), std::max(nodes_.x.front(), nodes_.x.back()));
  return {rho, splines_->z(x), 1.0, splines_->z.prime(x)};
}

double ShapedPair::radiusAt(double psi) const { return splines_->x(std::clamp(psi, 0.0, rimAngle_)); }

double ShapedPair::radiusSlopeAt(double psi) const { return splines_->x.prime(std::clamp(psi, 0.0, rimAngle_)); }

double ShapedPair::feedAngleAt(double rho) const {
  const double first = nodes_.x.front();
  const double target = std::clamp(rho, inner_, outer_);
  // The factor makes gap rise with psi in both cases. If the radius runs from the outer edge to
  // the inner one, the plain difference starts positive, and the test at 0 would wrongly return
  // the axis.
  const auto gap = [&](double psi) { return (radiusAt(psi) - target) * (first < nodes_.x.back() ? 1.0 : -1.0); };
  if (gap(0.0) >= 0.0) return 0.0;
  if (gap(rimAngle_) <= 0.0) return rimAngle_;
  std::uintmax_t iterations = 100;
  const auto [lo, hi] =
      boost::math::tools::toms748_solve(gap, 0.0, rimAngle_, boost::math::tools::eps_tolerance<double>(50), iterations);
  return 0.5 * (lo + hi);
}

ShapingResult synthesise(const ShapingRequest& q) {
  // The sine weights each angle by the size of its ring on the sphere, as rho does for rings of
  // the aperture below. The common factor 2 pi is left out because only shares are compared.
  const auto feed = [&q](double psi) { return q.feedPower(psi) * std::sin(psi); };
  const auto aperture = [&q](double rho) {
    const double a = q.target(rho);
    return a * a * rho;
  };
  auto feedShare = cumulative(feed, 0.0, q.rimAngle);
  auto apertureShare = cumulative(aperture, q.inner, q.outer);
  if (!feedShare || !apertureShare) return {std::nullopt, ShapingFault::NoPower, 0.0};
  for (int i = 0; i <= 200; ++i) {
    const double rho = q.inner + (q.outer - q.inner) * i / 200.0;
    // A zero target is allowed only at the axial ray's edge, where Mapping::slope switches to a
    // difference; elsewhere it would leave rays with no defined spacing.
    if (!(q.target(rho) > 0.0) && rho != q.axisRadius) return {std::nullopt, ShapingFault::NoPower, rho};
  }
  const Mapping map{std::move(*feedShare), std::move(*apertureShare), q.inner, q.outer,
                    std::fabs(q.axisRadius - q.inner) < std::fabs(q.axisRadius - q.outer)};
  return searchVertex(q, map);
}

}  // namespace rf::shaping

namespace rf::shaping {

ShapingRequest ringFocusRequest(const RingFocus& g, std::function<double(double)> feedPower, Amplitude target) {
  const CurvePoint vertex = subreflectorPoint(g, 0.0);
  const double axial = goMapping(g).radiusAt(0.0);
  ShapingRequest q;
  q.feedZ = g.feedZ;
  q.rimAngle = g.rimAngle;
  q.subRadius = g.inner;
  q.inner = g.inner;
  q.outer = g.outer;
  // The axial ray's radius is set to exactly one of the two edges, because synthesise compares
  // sampled radii with it for equality.
  q.axisRadius = std::fabs(axial - g.inner) < std::fabs(axial - g.outer) ? g.inner : g.outer;
  q.axisHeight = mainReflectorPoint(g, q.axisRadius).z;
  // The unshaped vertex distance, measured from the feed along the axis, is where searchVertex
  // begins; its step is a fiftieth of it.
  q.subVertex = vertex.z - g.feedZ;
  q.feedPower = std::move(feedPower);
  q.target = std::move(target);
  return q;
}

}  // namespace rf::shaping

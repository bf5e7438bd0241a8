/*
 * Decides whether an antenna can stand and be analysed, giving the first obstacle met as a
 * Problem, so the order of the checks decides what is reported. requestProblem needs the request
 * alone, buildProblem the solved geometry as well, and resultProblem the finished evaluation.
 * buildProblem tests the hole and the struts first, then passes the as-built alignment and each
 * tolerance offset through placementProblem.
 */
#include "evaluation/buildable.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "analysis/feed.hpp"

namespace rf::evaluation {
namespace {

constexpr int kProfileChecks = 64;

// The subreflector's lowest point and its rim radius.
struct SubExtent {
  double lowest = 0.0, radius = 0.0;
};

SubExtent subExtent(const po::DualReflector& g) {
  SubExtent s{g.sub(0.0).z, 0.0};
  // The count is inclusive, so both the axis and the rim are sampled.
  for (int i = 0; i <= kProfileChecks; ++i) {
    const po::CurvePoint p = g.sub(g.subRimAngle * i / kProfileChecks);
    s.lowest = std::min(s.lowest, p.z);
    s.radius = std::max(s.radius, std::fabs(p.rho));
  }
  return s;
}

// The height of the main reflector's surface, or of the plane of its hole,
// at radius `rho` within the rim.
double mainSurfaceZ(const po::DualReflector& g, double rho) { return rho > g.mainInner ? g.main(rho).z : g.holeZ(); }

std::optional<Problem> feedProblem(const po::DualReflector& g, const Alignment& a, const SubExtent& sub) {
  const double x = std::fabs(a.feedLateral), z = g.feedZ + a.feedAxial;
  // The negated comparison also refuses a NaN offset, which a plain >= would let through.
  if (!(x < g.mainOuter)) return Problem{ProblemCode::FeedOutsideRim, Subject::Alignment, {x, g.mainOuter}};
  // The second condition limits this to a feed moved back from its design height; a purely lateral
  // move is not refused here.
  if (z < mainSurfaceZ(g, x) && z < g.feedZ) return Problem{ProblemCode::FeedBehindMain, Subject::Alignment};
  // The value reported is the axial feed move that reaches the subreflector: lowest point 0.5,
  // subAxial 0.01 and feedZ 0.3 give 0.21.
  if (!(z < sub.lowest + a.subAxial))
    return Problem{ProblemCode::FeedAtSubreflector, Subject::Alignment, {sub.lowest + a.subAxial - g.feedZ}};
  return std::nullopt;
}

std::optional<Problem> subProblem(const po::DualReflector& g, const Alignment& a, const SubExtent& sub) {
  if (!(std::fabs(a.subLateral) + sub.radius <= g.mainOuter))
    return Problem{ProblemCode::SubPastRim, Subject::Alignment, {a.subLateral}};
  // Only upward moves need a bound here, as feedProblem, called first, refuses a subreflector
  // lowered to the feed.
  if (!(a.subAxial < 2.0 * g.mainOuter)) return Problem{ProblemCode::SubOutOfAntenna, Subject::Alignment, {a.subAxial}};
  if (!(std::fabs(a.subTiltDeg) < 90.0)) return Problem{ProblemCode::SubTurnedAway, Subject::Alignment, {a.subTiltDeg}};
  return std::nullopt;
}

std::optional<Problem> holeProblem(const EvaluationRequest& r, const DesignEvaluation& e) {
  if (!r.mainHoleRadius) return std::nullopt;
  const double left = 0.5 * e.antenna.design.DIAM - *r.mainHoleRadius;
  // The highest frequency has the shortest wavelength, so a ring too narrow there is too narrow
  // over the whole band. With no frequency there is nothing to compare against.
  const std::optional<FrequencyRange> range = frequencyRange(r);
  if (!range || !(range->highest > 0.0f)) return std::nullopt;
  const double wavelength = wavelengthIn(range->highest, r.inputs.unit);
  if (left >= wavelength) return std::nullopt;
  return Problem{ProblemCode::HoleLeavesNoReflector, Subject::MainHoleRadius, {left, wavelength}};
}

// The struts' shadows as a share of the aperture's area, from their size
// alone: each strut's plane-wave shadow runs from the subreflector's rim to
// the main reflector's rim (the spherical wave's continues the other's past
// the foot).
double strutShadowShare(const StrutRequest& s, const DesignEvaluation& e) {
  const double rim = 0.5 * e.antenna.design.DIAM, inner = std::max<double>(e.mainInner, 0.5 * e.antenna.design.DSUB);
  const double annulus = std::numbers::pi * (rim * rim - inner * inner);
  // For DIAM 2, DSUB 0.4, mainInner 0.2 and four struts 0.02 wide, the shadow is 0.064 of an
  // annulus of 3.016, a share of about 0.021.
  return s.count * s.width * (rim - 0.5 * e.antenna.design.DSUB) / annulus;
}

Problem strutWall(double share) { return {ProblemCode::StrutsAreAWall, Subject::Struts, {share}}; }

}  // namespace

std::optional<Problem> placementProblem(const po::DualReflector& g, const Alignment& a) {
  const SubExtent sub = subExtent(g);
  if (std::optional<Problem> problem = feedProblem(g, a, sub)) return problem;
  return subProblem(g, a, sub);
}

std::optional<Problem> buildProblem(const EvaluationRequest& r, const DesignEvaluation& solved) {
  if (std::optional<Problem> problem = holeProblem(r, solved)) return problem;
  if (r.struts && strutShadowShare(*r.struts, solved) > kMostStrutShadow)
    return strutWall(strutShadowShare(*r.struts, solved));
  if (!r.alignment && !r.tolerance) return std::nullopt;
  po::DualReflector g = poReflectors(solved);
  // poReflectors takes mainInner from the solved design, where solveDesign sets half the
  // subreflector's diameter, so the requested hole must be put in before any placement check.
  if (r.mainHoleRadius) g.mainInner = *r.mainHoleRadius;
  if (r.alignment) {
    if (std::optional<Problem> problem = placementProblem(g, *r.alignment)) return problem;
  }
  if (!r.tolerance) return std::nullopt;
  for (const float offset : r.tolerance->offsets) {
    // Each offset is judged from the design position, not added to the request's alignment.
    if (std::optional<Problem> problem = placementProblem(g, sweptAlignment(r.tolerance->kind, offset))) {
      // placementProblem names the alignment as subject; the sweep and its failing offset replace
      // it.
      problem->subject = Subject::ToleranceSweep;
      problem->at = offset;
      return problem;
    }
  }
  return std::nullopt;
}

std::optional<Problem> feedPowerProblem(const DesignEvaluation& e) {
  if (lossesAreFinite(e.feed)) return std::nullopt;
  if (e.goFeedModel != FeedModel::Cosq) return Problem{ProblemCode::FeedWithoutPower, Subject::FeedModel};
  if (!e.feedGiven) return std::nullopt;
  return Problem{ProblemCode::FeedTooNarrow, Subject::FeedBeamwidth};
}

std::optional<Problem> strutProblem(const DesignEvaluation& e) {
  if (!e.struts || e.struts->blockedAreaFraction <= kMostStrutShadow) return std::nullopt;
  return strutWall(e.struts->blockedAreaFraction);
}

std::optional<Problem> requestProblem(const EvaluationRequest& r) {
  if (std::optional<Problem> problem = frequencyProblem(r)) return problem;
  return surfaceRmsProblem(r);
}

std::optional<Problem> resultProblem(const DesignEvaluation& e) {
  // Without a physical-optics feed illuminateWithModel did not run and e.feed still holds the
  // cos^q losses, so this comes before feedPowerProblem.
  if (e.poFeedProblem) return e.poFeedProblem;
  if (std::optional<Problem> problem = feedPowerProblem(e)) return problem;
  if (std::optional<Problem> problem = bandProblem(e)) return problem;
  return strutProblem(e);
}

}  // namespace rf::evaluation

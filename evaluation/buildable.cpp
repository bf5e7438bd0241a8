#include "evaluation/buildable.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "analysis/feed.hpp"

namespace rf::evaluation {
namespace {

constexpr int kProfileChecks = 64;

std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// The subreflector's lowest point and its rim radius.
struct SubExtent {
  double lowest = 0.0, radius = 0.0;
};

SubExtent subExtent(const po::DualReflector& g) {
  SubExtent s{g.sub(0.0).z, 0.0};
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

std::string feedProblem(const po::DualReflector& g, const Alignment& a, const SubExtent& sub) {
  const double x = std::fabs(a.feedLateral), z = g.feedZ + a.feedAxial;
  if (!(x < g.mainOuter))
    return "the feed, " + number(x) + " from the axis, is outside the main reflector's rim (radius " +
           number(g.mainOuter) + ")";
  if (z < mainSurfaceZ(g, x) && z < g.feedZ)
    return "the feed is moved behind the main reflector (below its surface or the plane of its hole)";
  if (!(z < sub.lowest + a.subAxial))
    return "the feed ends at the subreflector or beyond it (the subreflector's lowest point is " +
           number(sub.lowest + a.subAxial - g.feedZ) + " above the feed's designed place)";
  return {};
}

std::string subProblem(const po::DualReflector& g, const Alignment& a, const SubExtent& sub) {
  if (!(std::fabs(a.subLateral) + sub.radius <= g.mainOuter))
    return "the subreflector moved " + number(a.subLateral) + " across reaches past the main reflector's rim";
  if (!(a.subAxial < 2.0 * g.mainOuter))
    return "the subreflector moved " + number(a.subAxial) +
           " along the axis, as far as the main reflector is wide, is no part of the antenna any more";
  if (!(std::fabs(a.subTiltDeg) < 90.0))
    return "the subreflector turned " + number(a.subTiltDeg) + " degrees no longer faces the feed (less than 90)";
  return {};
}

std::string holeProblem(const EvaluationRequest& r, const DesignEvaluation& e) {
  if (!r.mainHoleRadius) return {};
  const double left = 0.5 * e.design.DIAM - *r.mainHoleRadius;
  const std::optional<FrequencyRange> range = frequencyRange(r);
  if (!range || !(range->highest > 0.0f)) return {};
  const double wavelength = wavelengthIn(range->highest, r.inputs.unit);
  if (left >= wavelength) return {};
  return "--main-hole-radius: the hole leaves a ring of main reflector " + number(left) +
         " wide, less than a wavelength (" + number(wavelength) + "): no reflector to focus the beam";
}

// The struts' shadows as a share of the aperture's area, from their size
// alone: each strut's plane-wave shadow runs from the subreflector's rim to
// the main reflector's rim (the spherical wave's continues the other's past
// the foot).
double strutShadowShare(const StrutRequest& s, const DesignEvaluation& e) {
  const double rim = 0.5 * e.design.DIAM, inner = std::max<double>(e.mainInner, 0.5 * e.design.DSUB);
  const double annulus = std::numbers::pi * (rim * rim - inner * inner);
  return s.count * s.width * (rim - 0.5 * e.design.DSUB) / annulus;
}

std::string strutShare(double share) {
  char text[200];
  std::snprintf(text, sizeof text,
                "--struts: the struts shadow %.0f%% of the aperture; past half of it they are a wall, which the "
                "sum of strut shadows does not describe",
                100.0 * std::min(share, 1.0));
  return text;
}

}  // namespace

std::string placementProblem(const po::DualReflector& g, const Alignment& a) {
  const SubExtent sub = subExtent(g);
  if (std::string problem = feedProblem(g, a, sub); !problem.empty()) return problem;
  return subProblem(g, a, sub);
}

std::string buildProblem(const EvaluationRequest& r, const DesignEvaluation& solved) {
  if (std::string problem = holeProblem(r, solved); !problem.empty()) return problem;
  if (r.struts && strutShadowShare(*r.struts, solved) > kMostStrutShadow)
    return strutShare(strutShadowShare(*r.struts, solved));
  if (!r.alignment && !r.tolerance) return {};
  po::DualReflector g = poReflectors(solved);
  if (r.mainHoleRadius) g.mainInner = *r.mainHoleRadius;
  if (r.alignment) {
    if (std::string problem = placementProblem(g, *r.alignment); !problem.empty())
      return "--feed-offset, --sub-offset, --sub-tilt: " + problem;
  }
  if (!r.tolerance) return {};
  for (const float offset : r.tolerance->offsets) {
    if (std::string problem = placementProblem(g, sweptAlignment(r.tolerance->kind, offset)); !problem.empty())
      return "--tolerance-sweep: at " + number(offset) + ": " + problem;
  }
  return {};
}

std::string feedPowerProblem(const DesignEvaluation& e) {
  if (lossesAreFinite(e.feed)) return {};
  const FeedModel model = e.goFeedModel;
  if (model == FeedModel::Cosq)
    return e.feedGiven ? "--feed-beamwidth: a feed this narrow puts no power on the subreflector" : "";
  const char* options = model == FeedModel::Gaussian ? "--feed-waist or --feed-taper"
                        : model == FeedModel::Horn   ? "--feed-horn"
                                                     : "--feed-pattern";
  return "--feed-model " + std::string(feedModelName(model)) + ": the feed that " + options +
         " describes puts no power on the subreflector that is a finite number";
}

std::string strutProblem(const DesignEvaluation& e) {
  if (!e.struts || e.struts->blockedAreaFraction <= kMostStrutShadow) return {};
  return strutShare(e.struts->blockedAreaFraction);
}

}  // namespace rf::evaluation

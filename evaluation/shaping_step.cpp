/*
 * Shapes the reflector pair of a solved antenna so that the feed's power produces a requested
 * aperture distribution. The unshaped design is evaluated first on a copy, which supplies the
 * feed; the feed's power and the target then go to the synthesis, and its result is checked by
 * tracing rays. The caller's antenna and request are written only after that check passes, so each
 * refusal leaves both as they were.
 */
#include "evaluation/shaping_step.hpp"

#include <cmath>
#include <memory>

#include "analysis/feed.hpp"
#include "evaluation/po_feed.hpp"
#include "geometry/ring_focus_antenna.hpp"
#include "po/reflectors.hpp"
#include "shaping/shaped_antenna.hpp"

namespace rf::evaluation {
namespace {

using shaping::ShapingFault;

ProblemCode problemCode(ShapingFault f) {
  switch (f) {
    case ShapingFault::NoPower:
      return ProblemCode::ShapeWithoutPower;
    case ShapingFault::SubreflectorFolds:
      return ProblemCode::ShapeFolds;
    case ShapingFault::MainReflectorSlope:
      return ProblemCode::ShapeSlopeTooSteep;
    case ShapingFault::CausticOnSurface:
      return ProblemCode::ShapeCaustic;
    case ShapingFault::RimNotReached:
      return ProblemCode::ShapeRimNotReached;
    default:
      // Any fault without a case of its own is reported as a failed integration.
      return ProblemCode::ShapeNotIntegrated;
  }
}

// The feed's power against its angle, from the feed of the evaluation so
// far; empty, with `problem` set, when the model makes no feed.
std::optional<std::function<double(double)>> feedPower(const EvaluationRequest& r, DesignEvaluation& e,
                                                       std::optional<Problem>& problem) {
  if (r.poFeed.model != FeedModel::Cosq && r.frequency) {
    const double wavelength = wavelengthIn(*r.frequency, r.inputs.unit);
    const double clearance = po::nearestSubreflectorDistance(poReflectors(e));
    std::optional<PoFeed> feed = poFeed(r.poFeed, e.feed.QEXP, wavelength, r.feedLevel, clearance, problem);
    if (!feed) return std::nullopt;
    // std::function needs a copyable target, which a captured unique_ptr would prevent; shared
    // ownership also keeps the model alive after `feed` is gone.
    std::shared_ptr<const po::Feed> model = std::move(feed->feed);
    return [model](double psi) {
      const po::FarField f = model->farField(psi);
      // Half the sum is the mean power round the azimuth, where cos^2 and sin^2 each average 1/2.
      return 0.5 * (std::norm(f.eTheta) + std::norm(f.ePhi));
    };
  }
  const double q = e.feed.QEXP;
  // The field goes as cos^q, so the power takes twice the exponent: q = 10 at psi = 60 degrees
  // gives 0.866^20, about 0.056.
  return [q](double psi) { return std::pow(std::cos(psi / 2.0), 2.0 * q); };
}

// Whether the rays traced through the surfaces as built find what the
// synthesis promised: the target's power within 0.1 % (cumulative), one path
// length within 1e-9 of the diameter, every ray leaving along the axis.
bool checkHolds(const shaping::TraceCheck& c, double diameter) {
  // A NaN in any of the three errors compares false and so fails the check.
  return c.powerError < 1e-3 && c.pathLengthError < 1e-9 * diameter && c.largestTilt < 1e-6;
}

}  // namespace

std::optional<Problem> shapeSolved(EvaluationRequest& r, DesignEvaluation& e) {
  if (!r.shape) return std::nullopt;
  const double innerFraction = double(r.inputs.subDiameter) / double(r.inputs.diameter);
  if (shaping::targetFault(*r.shape, innerFraction) != shaping::TargetFault::None)
    return Problem{ProblemCode::ShapeTargetUnusable,
                   Subject::Shape,
                   {double(shaping::targetFault(*r.shape, innerFraction)), innerFraction}};
  // Only the feed figures and the geometry of this evaluation are used below, so the optional
  // parts of the request are dropped from the copy.
  EvaluationRequest unshaped = r;
  unshaped.shape.reset();
  unshaped.po = false;
  unshaped.band.clear();
  unshaped.tolerance.reset();
  unshaped.alignment.reset();
  unshaped.struts.reset();
  DesignEvaluation plain;
  plain.antenna = e.antenna;
  evaluateSolved(unshaped, plain);
  // Must come before feedPower, which takes QEXP from these feed figures.
  if (!lossesAreFinite(plain.feed)) return Problem{ProblemCode::FeedTooNarrow, Subject::FeedBeamwidth};
  std::optional<Problem> feedProblem;
  const auto power = feedPower(r, plain, feedProblem);
  if (!power) return feedProblem.value_or(Problem{ProblemCode::FeedWithoutPower, Subject::FeedModel});
  const RingFocus g = ringFocus(e.antenna.design);
  const shaping::ShapingRequest q =
      shaping::ringFocusRequest(g, *power, shaping::targetAmplitude(*r.shape, double(r.inputs.diameter) / 2.0));
  const shaping::ShapingResult result = shaping::synthesise(q);
  // failedAt is in radians, while the problem carries degrees.
  if (!result.pair) return Problem{problemCode(result.fault), Subject::Shape, {result.failedAt / DTR}};
  const shaping::TraceCheck check = shaping::traceCheck(*result.pair, q);
  if (!checkHolds(check, r.inputs.diameter))
    return Problem{ProblemCode::ShapeNotIntegrated, Subject::Shape, {result.pair->rimAngle() / DTR}};
  SolvedAntenna shaped = shaping::shapedAntenna(e.antenna, *result.pair);
  // changedDimensions compares the old antenna with the shaped one, so it has to run before the
  // move below replaces e.antenna.
  e.shaping =
      shaping::ShapingSummary{shaping::targetName(*r.shape), check, shaping::changedDimensions(e.antenna, shaped)};
  e.antenna = std::move(shaped);
  // Fixes the beamwidth the pair was shaped for; otherwise a later evaluation could choose a
  // different feed for the shaped antenna.
  r.feedBeamwidth = plain.feed.FBW;
  return std::nullopt;
}

}  // namespace rf::evaluation

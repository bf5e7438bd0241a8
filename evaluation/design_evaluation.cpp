#include "evaluation/design_evaluation.hpp"

#include <cmath>
#include <memory>

#include "analysis/aperture.hpp"
#include "analysis/feed.hpp"
#include "analysis/pattern.hpp"
#include "evaluation/go_illumination.hpp"
#include "export/dimension_report.hpp"
#include "geometry/solve_design.hpp"
#include "po/validity.hpp"

namespace rf::evaluation {
namespace {

// The feed evaluated: the one given, else the one of least total loss.
void evaluateFeed(const EvaluationRequest& r, DesignEvaluation& e) {
  FEED& feed = e.feed;
  e.feedGiven = r.feedBeamwidth.has_value();
  feed.FBW = e.feedGiven ? *r.feedBeamwidth : e.losses.least.value;
  feed.FLEV = r.feedLevel;
  rf::evaluateFeed(feed, e.design.PSIE, e.aperture);
}

AnglePattern anglePattern(const EvaluationRequest& r, const DesignEvaluation& e) {
  auto st = std::make_unique<PATTERN>();
  st->FGHZ = *r.frequency;
  st->WAVEL = wavelengthIn(st->FGHZ, r.inputs.unit);
  st->DIRDB = directivityDb(e.design.DIAM, st->WAVEL, e.feed.SPILL, e.feed.TAPLOSS);
  const TableAxis axis{0.0f, r.patternSpanDeg / static_cast<float>(kPatternPoints - 1), kPatternPoints};
  angleReference(e.aperture, *st);
  AnglePattern p{st->FGHZ, st->WAVEL, st->DIRDB, {}, {}};
  p.angle.reserve(kPatternPoints);
  p.level.reserve(kPatternPoints);
  for (int i = 0; i < axis.points; ++i) {
    p.angle.push_back(axis.at(i));
    p.level.push_back(angleLevel(e.aperture, e.design.DIAM, p.angle.back(), true, *st));
  }
  return p;
}

// The physical-optics feed the request names, at the pattern's wavelength;
// empty, with the problem in e.poFeedProblem, when it cannot be built.
std::optional<PoFeed> physicalOpticsFeed(const EvaluationRequest& r, DesignEvaluation& e) {
  const float wavelength = wavelengthIn(*r.frequency, r.inputs.unit);
  const double clearance = po::nearestSubreflectorDistance(po::ringFocus(e.design));
  return poFeed(r.poFeed, e.feed.QEXP, wavelength, r.feedLevel, clearance, e.poFeedProblem);
}

// A feed model other than cos^q lights the aperture with its own amplitude:
// the feed's losses, and with them the GO pattern and directivity, are its.
void illuminateWithModel(const EvaluationRequest& r, const PoFeed& feed, DesignEvaluation& e) {
  if (r.poFeed.model == kCosqModel) return;
  const Losses losses = illuminateWith(*feed.feed, e.design.PSIE, e.aperture);
  e.feed.SPILL = losses.spill;
  e.feed.TAPLOSS = losses.taper;
  e.goFeedModel = r.poFeed.model;
}

void evaluatePhysicalOptics(const EvaluationRequest& r, const PoFeed& feed, DesignEvaluation& e) {
  const AnglePattern& p = *e.pattern;
  const int threads = r.poThreads > 0 ? r.poThreads : defaultPoThreads();
  e.po = evaluatePo(e.design, feed, e.feed.SPILL, p.WAVEL, p.DIRDB, p.angle, p.level, r.poDensity, threads);
}

}  // namespace

float wavelengthIn(float frequencyGhz, LengthUnit unit) { return wavelength(frequencyGhz, unitRow(unit).metres); }

DesignFault solveDesign(const DesignInputs& inputs, DesignEvaluation& e) {
  e.design = designRecord(inputs);
  return rf::solveDesign(e.design, e.profile);
}

DesignFault evaluateDesign(const EvaluationRequest& r, DesignEvaluation& e) {
  if (const DesignFault fault = solveDesign(r.inputs, e); fault != DesignFault::None) return fault;
  evaluateSolved(r, e);
  return DesignFault::None;
}

void evaluateSolved(const EvaluationRequest& r, DesignEvaluation& e) {
  e.section = crossSection(e.design, e.profile, r.tracedRays);
  RAYMAP raymap;
  mapAperture(e.design, raymap, e.aperture);
  FEED scratch;
  e.losses = searchBeamwidth(r.feedLevel, e.design.PSIE, e.aperture, scratch);
  evaluateFeed(r, e);
  std::optional<PoFeed> feed;
  if (r.po && r.frequency) {
    e.poUnsupported = !po::subreflectorModelled(po::ringFocus(e.design));
    if (!e.poUnsupported) feed = physicalOpticsFeed(r, e);
    if (feed) illuminateWithModel(r, *feed, e);
  }
  if (r.frequency) e.pattern = anglePattern(r, e);
  if (feed && e.pattern) evaluatePhysicalOptics(r, *feed, e);
}

std::string nonFiniteFigure(const DesignEvaluation& e) {
  const auto finite = [](auto... v) { return (std::isfinite(v) && ...); };
  for (const DimensionLine& line : dimensionTable(e.design)) {
    if (!finite(line.value)) return "the dimension report's \"" + std::string(line.label) + "\"";
  }
  if (!finite(e.feed.SPILL)) return "the spillover loss";
  if (!finite(e.feed.TAPLOSS)) return "the amplitude taper";
  if (!finite(e.feed.QEXP)) return "the feed pattern exponent";
  if (e.pattern) {
    if (!finite(e.pattern->WAVEL, e.pattern->DIRDB)) return "the directivity";
    for (const float level : e.pattern->level) {
      if (!finite(level)) return "the far-field pattern";
    }
  }
  if (e.po) {
    const po::PoResult& r = e.po->po;
    if (!finite(r.directivityDbi, e.po->diffractionLossDb)) return "the physical-optics directivity";
    if (!finite(r.subIntercept, r.mainIntercept, r.spillIntoHole, r.powerRatio)) return "the physical-optics power";
  }
  return {};
}

}  // namespace rf::evaluation

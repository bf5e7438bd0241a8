#include "evaluation/design_evaluation.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <thread>

#include "analysis/aperture.hpp"
#include "analysis/feed.hpp"
#include "analysis/pattern.hpp"
#include "evaluation/go_illumination.hpp"
#include "evaluation/pattern_span.hpp"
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
  e.po = evaluatePo(e.design, feed, e.feed.SPILL, p.WAVEL, p.DIRDB, p.angle, p.level, r.poDensity, r.threads);
}

void addGainBudget(const EvaluationRequest& r, DesignEvaluation& e) {
  const AnglePattern& p = *e.pattern;
  if (r.struts) {
    const std::vector<double> angles(p.angle.begin(), p.angle.end());
    e.struts = strutBlockage(e.design, e.aperture, *r.struts, p.WAVEL, p.DIRDB, angles);
  }
  BudgetInputs in;
  in.goDirectivityDbi = p.DIRDB;
  in.diameter = e.design.DIAM;
  in.wavelength = p.WAVEL;
  in.metresPerUnit = metresPer(r.inputs.unit);
  if (e.po) {
    in.diffractionLossDb = e.po->diffractionLossDb;
    in.reflectionMagnitude = std::abs(e.po->reflection);
  }
  in.subBlockageDb = centralBlockageDb(e.aperture, 0.5 * e.design.DSUB);
  if (e.struts) in.strutBlockageDb = e.struts->lossDb;
  in.surface = r.surfaceRms;
  e.budget = gainBudget(in);
}

BandPoint bandPoint(const EvaluationRequest& r, const DesignEvaluation& solved, float frequency, int threads) {
  EvaluationRequest one = r;
  one.frequency = frequency;
  one.po = true;
  one.band.clear();
  one.tracedRays = 0;
  one.threads = threads;
  one.struts.reset();
  one.patternSpanDeg = patternSpan(solved.design.DIAM, wavelengthIn(frequency, r.inputs.unit));
  DesignEvaluation e;
  e.design = solved.design;
  e.profile = solved.profile;
  evaluateSolved(one, e);
  BandPoint p;
  p.frequencyGhz = frequency;
  if (!e.po) {
    p.problem = e.poFeedProblem.empty() ? "no physical-optics result" : e.poFeedProblem;
    return p;
  }
  const PoEvaluation& s = *e.po;
  p.goDirectivityDbi = s.goDirectivityDbi;
  p.poDirectivityDbi = s.po.directivityDbi;
  p.apertureEfficiency = s.apertureEfficiency;
  p.diffractionLossDb = s.diffractionLossDb;
  p.crossPolarPeakDb = s.crossPolarPeakDb;
  p.returnLossDb = s.returnLossDb;
  p.reflection = s.reflection;
  p.converged = s.densityFixed || s.convergence.converged;
  p.warnings = s.warnings;
  if (e.budget) {
    for (const BudgetLine& line : e.budget->lines) {
      if (line.key == "main_surface_loss_db" || line.key == "sub_surface_loss_db") p.surfaceLossDb += *line.db;
    }
  }
  return p;
}

// One frequency per thread; what is left of the cores goes to each analysis.
BandSweep sweepBand(const EvaluationRequest& r, const DesignEvaluation& solved) {
  const std::size_t count = r.band.size();
  const int cores = r.threads > 0 ? r.threads : static_cast<int>(std::max(2u, std::thread::hardware_concurrency()));
  const int workers = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(cores), count));
  const int perAnalysis = std::max(1, cores / std::max(1, workers));
  BandSweep band;
  band.points.resize(count);
  std::atomic<std::size_t> next{0};
  {
    std::vector<std::jthread> pool;
    for (int t = 0; t < workers; ++t) {
      pool.emplace_back([&] {
        for (std::size_t i; (i = next++) < count;) band.points[i] = bandPoint(r, solved, r.band[i], perAnalysis);
      });
    }
  }
  const po::RingFocus g = po::ringFocus(solved.design);
  const double metres = metresPer(r.inputs.unit);
  band.ripplePeriodGhz = ripplePeriodGhz(po::nearestSubreflectorDistance(g) * metres);
  band.mainRipplePeriodGhz = ripplePeriodGhz(std::hypot(g.inner, g.feedZ) * metres);
  band.warnings = rippleWarnings(r.band, band.ripplePeriodGhz);
  if (r.surfaceRms) {
    const double rms = std::hypot(r.surfaceRms->main, r.surfaceRms->sub) * metres;
    if (rms > 0.0) band.gainPeakGhz = ruzeGainPeakGhz(rms);
  }
  return band;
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
  if (r.po || !r.band.empty()) e.poUnsupported = !po::subreflectorModelled(po::ringFocus(e.design));
  if (r.po && r.frequency) {
    if (!e.poUnsupported) feed = physicalOpticsFeed(r, e);
    if (feed) illuminateWithModel(r, *feed, e);
  }
  if (r.frequency) e.pattern = anglePattern(r, e);
  if (feed && e.pattern) evaluatePhysicalOptics(r, *feed, e);
  if (e.pattern) addGainBudget(r, e);
  if (!r.band.empty() && !e.poUnsupported) e.band = sweepBand(r, e);
}

namespace {

std::string atFrequency(float ghz) {
  char text[48];
  std::snprintf(text, sizeof text, "at %g GHz: ", static_cast<double>(ghz));
  return text;
}

}  // namespace

std::vector<po::Warning> evaluationWarnings(const DesignEvaluation& e) {
  std::vector<po::Warning> all;
  if (e.po) all = e.po->warnings;
  if (!e.band) return all;
  all.insert(all.end(), e.band->warnings.begin(), e.band->warnings.end());
  for (const BandPoint& p : e.band->points) {
    for (const po::Warning& w : p.warnings) all.push_back({w.code, atFrequency(p.frequencyGhz) + w.message});
  }
  return all;
}

std::string bandProblem(const DesignEvaluation& e) {
  if (!e.band) return {};
  for (const BandPoint& p : e.band->points) {
    if (!p.problem.empty()) return "--frequencies: " + atFrequency(p.frequencyGhz) + p.problem;
  }
  return {};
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
  if (e.band) {
    for (const BandPoint& p : e.band->points) {
      if (!finite(p.poDirectivityDbi, p.apertureEfficiency, p.crossPolarPeakDb, p.returnLossDb))
        return "a figure of the band at " + std::to_string(p.frequencyGhz) + " GHz";
    }
  }
  return {};
}

}  // namespace rf::evaluation

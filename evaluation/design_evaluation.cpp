#include "evaluation/design_evaluation.hpp"

#include <algorithm>
#include <cmath>
#include <complex>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <string_view>

#include "analysis/feed.hpp"
#include "analysis/pattern.hpp"
#include "evaluation/go_illumination.hpp"
#include "evaluation/pattern_span.hpp"
#include "export/dimension_report.hpp"
#include "parallel/parallel.hpp"
#include "po/misaligned.hpp"
#include "po/validity.hpp"

namespace rf::evaluation {
namespace {

// The blocked aperture's taper, from the unblocked one lit by the feed.
void measureBlockedCentre(const Losses& unblocked, DesignEvaluation& e) {
  e.unblockedTaperDb = unblocked.taper;
  e.centralBlockageDb = centralBlockageDb(e.blockedCentre->unblocked, e.blockedCentre->radius);
  e.feed.TAPLOSS = blockedTaperDb(unblocked.taper, e.centralBlockageDb, e.blockageDb);
}

// The feed evaluated: the one given, else the one of least total loss.
void evaluateFeed(const EvaluationRequest& r, DesignEvaluation& e) {
  FEED& feed = e.feed;
  e.feedGiven = r.feedBeamwidth.has_value();
  feed.FBW = e.feedGiven ? *r.feedBeamwidth : e.losses.least.value;
  feed.FLEV = r.feedLevel;
  rf::evaluateFeed(feed, e.antenna.design.PSIE, e.aperture);
  e.blockageDb = cosqBlockageDb(feed.QEXP, e.antenna.design.PSIE, e.blockedAngle);
  if (e.blockedCentre)
    measureBlockedCentre(illuminate(feed.QEXP, e.antenna.design.PSIE, e.blockedCentre->unblocked), e);
}

AnglePattern anglePattern(const EvaluationRequest& r, const DesignEvaluation& e) {
  auto st = std::make_unique<PATTERN>();
  st->FGHZ = *r.frequency;
  st->WAVEL = wavelengthIn(st->FGHZ, r.inputs.unit);
  st->DIRDB = directivityDb(e.antenna.design.DIAM, st->WAVEL, e.feed.SPILL, e.feed.TAPLOSS);
  if (e.blockageDb != 0.0f) st->DIRDB += e.blockageDb;
  const float span = r.patternSpanDeg.value_or(patternSpan(r.inputs.diameter, st->WAVEL));
  const TableAxis axis{0.0f, span / static_cast<float>(kPatternPoints - 1), kPatternPoints};
  angleReference(e.aperture, *st);
  AnglePattern p{st->FGHZ, st->WAVEL, st->DIRDB, {}, {}};
  p.angle.reserve(kPatternPoints);
  p.level.reserve(kPatternPoints);
  for (int i = 0; i < axis.points; ++i) {
    p.angle.push_back(axis.at(i));
    p.level.push_back(angleLevel(e.aperture, e.antenna.design.DIAM, p.angle.back(), true, *st));
  }
  return p;
}

// The physical-optics feed the request names, at the pattern's wavelength;
// empty, with the problem in e.poFeedProblem, when it cannot be built.
std::optional<PoFeed> physicalOpticsFeed(const EvaluationRequest& r, DesignEvaluation& e) {
  const float wavelength = wavelengthIn(*r.frequency, r.inputs.unit);
  const double clearance = po::nearestSubreflectorDistance(poReflectors(e));
  return poFeed(r.poFeed, e.feed.QEXP, wavelength, r.feedLevel, clearance, e.poFeedProblem);
}

// A feed model other than cos^q lights the aperture with its own amplitude:
// the feed's losses, and with them the GO pattern and directivity, are its.
void illuminateWithModel(const EvaluationRequest& r, const PoFeed& feed, DesignEvaluation& e) {
  if (r.poFeed.model == FeedModel::Cosq) return;
  const Losses losses = illuminateWith(*feed.feed, e.antenna.design.PSIE, e.aperture);
  e.feed.SPILL = losses.spill;
  e.feed.TAPLOSS = losses.taper;
  e.blockageDb = feedBlockageDb(*feed.feed, e.antenna.design.PSIE, e.blockedAngle);
  if (e.blockedCentre)
    measureBlockedCentre(illuminateWith(*feed.feed, e.antenna.design.PSIE, e.blockedCentre->unblocked), e);
  e.goFeedModel = r.poFeed.model;
}

void evaluatePhysicalOptics(const EvaluationRequest& r, const PoFeed& feed, DesignEvaluation& e) {
  const AnglePattern& p = *e.pattern;
  e.po = evaluatePo(poReflectors(e), e.antenna.design.DSUB, feed, e.feed.SPILL, p.wavelength, p.directivityDbi, p.angle,
                    p.level, r.poDensity, r.poBlockage, e.blockageDb, r.threads, r.cancel,
                    r.wholeSphere || r.noise.has_value());
}

void addGainBudget(const EvaluationRequest& r, DesignEvaluation& e) {
  const AnglePattern& p = *e.pattern;
  if (r.struts) {
    const std::vector<double> angles(p.angle.begin(), p.angle.end());
    e.struts = strutBlockage(e.antenna.design, e.aperture, *r.struts, p.wavelength, p.directivityDbi, angles);
  }
  BudgetInputs in;
  // The budget starts from the directivity of the aperture with nothing
  // blocked, and shows the blocked centre as a line of its own.
  in.goDirectivityDbi = e.blockedCentre
                            ? directivityDb(e.antenna.design.DIAM, p.wavelength, e.feed.SPILL, e.unblockedTaperDb)
                            : p.directivityDbi;
  in.diameter = e.antenna.design.DIAM;
  in.wavelength = p.wavelength;
  in.metresPerUnit = metresPer(r.inputs.unit);
  if (e.po) {
    in.diffractionLossDb = e.po->diffractionLossDb;
    in.reflectionMagnitude = std::abs(e.po->reflection);
  }
  in.subBlockageDb = e.centralBlockageDb;
  if (e.struts) in.strutBlockageDb = e.struts->lossDb;
  in.surface = r.surfaceRms;
  if (e.alignment) {
    in.alignmentLossDb = e.alignment->lossDb;
  }
  e.budget = gainBudget(in);
}

// One frequency of the band; none when the caller's flag cut its analysis short.
std::optional<BandPoint> bandPoint(const EvaluationRequest& r, const DesignEvaluation& solved, float frequency,
                                   int threads) {
  EvaluationRequest one = r;
  one.frequency = frequency;
  one.po = true;
  one.band.clear();
  one.tracedRays = 0;
  one.threads = threads;
  one.struts.reset();
  one.tolerance.reset();
  one.alignment.reset();
  one.progress = nullptr;
  one.patternSpanDeg = patternSpan(solved.antenna.design.DIAM, wavelengthIn(frequency, r.inputs.unit));
  DesignEvaluation e;
  e.antenna = solved.antenna;
  evaluateSolved(one, e);
  if (e.po && e.po->convergence.cancelled) return std::nullopt;
  BandPoint p;
  p.frequencyGhz = frequency;
  if (!e.po) {
    p.problem = e.poFeedProblem.value_or(Problem{ProblemCode::NoPhysicalOpticsResult, Subject::Po});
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
    p.warnings.insert(p.warnings.end(), e.budget->warnings.begin(), e.budget->warnings.end());
    for (const BudgetLine& line : e.budget->lines) {
      if (line.item == BudgetItem::MainSurface || line.item == BudgetItem::SubSurface) p.surfaceLossDb += *line.db;
    }
  }
  return p;
}

// One more item of the request's long work finished.
void counted(const EvaluationRequest& r) {
  if (r.progress) ++r.progress->done;
}

double mismatchDb(std::complex<double> gamma) { return 10.0 * std::log10(1.0 - std::norm(gamma)); }

// The directivity, peak and on the axis, and the mismatch at one offset.
struct OffsetPoint {
  double peakDbi = 0.0, onAxisDbi = 0.0, squintDeg = 0.0, mismatchDb = 0.0;
  int modes = 0;
  bool converged = true;
  bool cancelled = false;  // cut short by the caller's flag
};

// Along the axis the antenna stays a body of revolution: the analysis of the
// design, at the density it converges to there.
OffsetPoint revolutionPoint(const EvaluationRequest& r, const DesignEvaluation& e, const PoFeed& feed,
                            const po::DualReflector& g, int threads) {
  const AnglePattern& p = *e.pattern;
  const PoEvaluation s = evaluatePo(g, e.antenna.design.DSUB, feed, e.feed.SPILL, p.wavelength, p.directivityDbi,
                                    p.angle, p.level, r.poDensity, r.poBlockage, e.blockageDb, threads, r.cancel);
  return {s.po.directivityDbi, s.po.directivityDbi, 0.0, mismatchDb(s.reflection), 0, true, s.convergence.cancelled};
}

// Azimuthal modes at the density the design's analysis converged to.
po::PoSettings modalSettings(const EvaluationRequest& r, const DesignEvaluation& e, const PoFeed& feed, int threads) {
  po::PoSettings settings;
  settings.sampling.scale = e.po->density;
  settings.threads = threads;
  settings.feedOffset = feed.summary.offset;
  settings.blockage = r.poBlockage;
  settings.cancel = r.cancel;
  return settings;
}

// Off the body of revolution: the beam's peak found in the plane of the
// offset, the mode count raised until it converges.
OffsetPoint misalignedPoint(const EvaluationRequest& r, const DesignEvaluation& e, const PoFeed& feed,
                            const po::DualReflector& g, const po::Displacement& offset, int threads,
                            bool mirror = false) {
  po::PoSettings settings = modalSettings(r, e, feed, threads);
  settings.mirrorNearFields = mirror;
  const po::MisalignedResult m = po::analyseMisaligned(g, *feed.feed, e.pattern->wavelength, offset, settings);
  const double mismatch = mismatchDb(m.reflection);
  return {m.peak.directivityDbi, m.peak.onAxisDbi, m.peak.squintDeg, mismatch, m.maxOrder, m.converged, m.cancelled};
}

// One offset of a sweep, from the design.
OffsetPoint sweepPoint(const EvaluationRequest& r, const DesignEvaluation& e, const PoFeed& feed, double offset) {
  const ToleranceKind kind = r.tolerance->kind;
  if (breaksSymmetry(kind))
    return misalignedPoint(r, e, feed, poReflectors(e), po::displacementOf(misalignment(kind, offset)), 1);
  return revolutionPoint(r, e, feed, movedAlongAxis(poReflectors(e), sweptAlignment(kind, offset)), 1);
}

// The antenna as built against the design: the axial moves change the
// reflectors, a lateral move or tilt is analysed by azimuthal modes; the
// gain changes with the beam's peak and the mismatch.
AlignmentChange alignmentChange(const EvaluationRequest& r, const DesignEvaluation& e, const PoFeed& feed) {
  const Alignment& a = *r.alignment;
  const po::DualReflector g = movedAlongAxis(poReflectors(e), a);
  const std::optional<std::pair<ToleranceKind, double>> side = sideways(a);
  const OffsetPoint q =
      side ? misalignedPoint(r, e, feed, g, po::displacementOf(misalignment(side->first, side->second)), r.threads)
           : revolutionPoint(r, e, feed, g, r.threads);
  std::optional<double> squint;
  if (side) squint = q.squintDeg;
  return {(q.peakDbi - e.po->po.directivityDbi) + (q.mismatchDb - mismatchDb(e.po->reflection)), a, squint};
}

// Values {the offset, the last mode count M}; the offset's kind in `detail`.
po::Warning modesWarning(ToleranceKind kind, double offset, int modes) {
  return {std::string(po::warningCode("modes_not_converged")),
          {offset, static_cast<double>(modes)},
          toleranceKindName(kind)};
}

// Each offset analysed on its own thread; the gain moves from the budget's
// with the directivity and the mismatch.
ToleranceSweep toleranceSweep(const EvaluationRequest& r, const DesignEvaluation& e, const PoFeed& feed) {
  const ToleranceRequest& t = *r.tolerance;
  ToleranceSweep sweep;
  sweep.kind = t.kind;
  // Offsets count from the design, not from the antenna as built.
  sweep.designGainDbi = e.budget->gainDbi - (e.alignment ? e.alignment->lossDb : 0.0);
  std::vector<OffsetPoint> points(t.offsets.size());
  parallelEach(
      points.size(), threadCount(r.threads),
      [&](std::size_t i) {
        points[i] = sweepPoint(r, e, feed, t.offsets[i]);
        if (!points[i].cancelled) counted(r);
      },
      r.cancel);
  const double designDbi = e.po->po.directivityDbi, designMismatch = mismatchDb(e.po->reflection);
  for (std::size_t i = 0; i < points.size(); ++i) {
    const OffsetPoint& q = points[i];
    const double change = sweep.designGainDbi + (q.mismatchDb - designMismatch) - designDbi;
    sweep.offsets.push_back(t.offsets[i]);
    sweep.gainDbi.push_back(change + q.peakDbi);
    sweep.onAxisGainDbi.push_back(change + q.onAxisDbi);
    sweep.squintDeg.push_back(q.squintDeg);
    if (breaksSymmetry(t.kind)) sweep.modes.push_back(q.modes);
    if (!q.converged) sweep.warnings.push_back(modesWarning(t.kind, t.offsets[i], q.modes));
  }
  sweep.offsetAt01Db = offsetAtDrop(sweep.offsets, sweep.gainDbi, sweep.designGainDbi, 0.1);
  sweep.offsetAt05Db = offsetAtDrop(sweep.offsets, sweep.gainDbi, sweep.designGainDbi, 0.5);
  sweep.onAxisOffsetAt01Db = offsetAtDrop(sweep.offsets, sweep.onAxisGainDbi, sweep.designGainDbi, 0.1);
  sweep.onAxisOffsetAt05Db = offsetAtDrop(sweep.offsets, sweep.onAxisGainDbi, sweep.designGainDbi, 0.5);
  return sweep;
}

bool movesAcross(const Alignment& a) { return a.feedLateral != 0.0 || a.subLateral != 0.0 || a.subTiltDeg != 0.0; }

po::Displacement acrossOf(const Alignment& a) {
  return {a.feedLateral, a.subLateral, a.subTiltDeg * std::numbers::pi / 180.0};
}

// A drawn antenna moved across, analysed as drawnPoint does but once, with
// `modes` (a count already checked on a draw that moves farther).
OffsetPoint drawnPointWith(const EvaluationRequest& r, const DesignEvaluation& e, const PoFeed& feed,
                           const Alignment& a, int modes) {
  po::PoSettings settings = modalSettings(r, e, feed, 1);
  settings.mirrorNearFields = true;
  const po::MisalignedResult m = po::misalignedBeam(movedAlongAxis(poReflectors(e), a), *feed.feed,
                                                    e.pattern->wavelength, acrossOf(a), modes, settings);
  return {
      m.peak.directivityDbi, m.peak.onAxisDbi, m.peak.squintDeg, mismatchDb(m.reflection), modes, true, m.cancelled};
}

// A drawn antenna: moved along the axis, then across and tilted all at once
// by azimuthal modes, its near fields mirrored in the plane of the moves (a
// body of revolution when nothing moved across), at the density the design's
// analysis converged to, on one thread.
OffsetPoint drawnPoint(const EvaluationRequest& r, const DesignEvaluation& e, const PoFeed& feed, const Alignment& a) {
  const po::DualReflector g = movedAlongAxis(poReflectors(e), a);
  if (movesAcross(a)) return misalignedPoint(r, e, feed, g, acrossOf(a), 1, true);
  const AnglePattern& p = *e.pattern;
  const PoEvaluation s = evaluatePo(g, e.antenna.design.DSUB, feed, e.feed.SPILL, p.wavelength, p.directivityDbi,
                                    p.angle, p.level, e.po->density, r.poBlockage, e.blockageDb, 1, r.cancel);
  return {s.po.directivityDbi, s.po.directivityDbi, 0.0, mismatchDb(s.reflection), 0, true, s.convergence.cancelled};
}

// Each error alone at +sigma, and along the axis at -sigma too.
std::vector<Sensitivity> sensitivities(const EvaluationRequest& r, const DesignEvaluation& e, const PoFeed& feed) {
  const ToleranceSigmas& s = r.monteCarlo->sigmas;
  const std::pair<ToleranceKind, double> errors[] = {{ToleranceKind::FeedAxial, s.feedAxial},
                                                     {ToleranceKind::SubAxial, s.subAxial},
                                                     {ToleranceKind::FeedLateral, s.feedLateral},
                                                     {ToleranceKind::SubLateral, s.subLateral},
                                                     {ToleranceKind::SubTilt, s.subTiltDeg}};
  std::vector<std::pair<ToleranceKind, double>> offsets;
  for (const auto& [kind, sigma] : errors) {
    if (sigma <= 0.0) continue;
    offsets.push_back({kind, sigma});
    if (!breaksSymmetry(kind)) offsets.push_back({kind, -sigma});
  }
  std::vector<OffsetPoint> points(offsets.size());
  parallelEach(
      points.size(), threadCount(r.threads),
      [&](std::size_t i) { points[i] = drawnPoint(r, e, feed, sweptAlignment(offsets[i].first, offsets[i].second)); },
      r.cancel);
  const double designDbi = e.po->po.directivityDbi, designMismatch = mismatchDb(e.po->reflection);
  std::vector<Sensitivity> out;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const double loss = designDbi - (points[i].peakDbi + points[i].mismatchDb - designMismatch);
    if (offsets[i].second < 0.0) {
      out.back().lossDb = 0.5 * (out.back().lossDb + loss);
      continue;
    }
    out.push_back({offsets[i].first, offsets[i].second, loss, points[i].squintDeg});
  }
  return out;
}

// The whole run's draws that move across, by their first mode count: the
// one of each count whose feed image moves farthest.
std::map<int, std::size_t> farthestOfEachCount(const EvaluationRequest& r, const DesignEvaluation& e) {
  const MonteCarloRequest& q = *r.monteCarlo;
  const double k = 2.0 * std::numbers::pi / e.pattern->wavelength;
  std::map<int, std::pair<double, std::size_t>> farthest;
  for (std::size_t i = 0; i < q.draws && !r.cancel.raised(); ++i) {
    const Alignment a = drawnAlignment(q.sigmas, q.seed, i);
    if (!movesAcross(a)) continue;
    const po::DualReflector g = movedAlongAxis(poReflectors(e), a);
    const double reach = po::imageDisplacement(g, acrossOf(a));
    auto [at, added] = farthest.try_emplace(po::startingOrder(g, acrossOf(a), k), reach, i);
    if (!added && reach > at->second.first) at->second = {reach, i};
  }
  std::map<int, std::size_t> out;
  for (const auto& [count, draw] : farthest) out[count] = draw.second;
  return out;
}

// The mode count each first count converged to on its farthest draw (none
// where it did not converge), that draw's analysis kept for the part.
std::map<int, int> checkedCounts(const EvaluationRequest& r, const DesignEvaluation& e, const PoFeed& feed,
                                 const DesignSpan& span, std::vector<std::optional<OffsetPoint>>& done) {
  const MonteCarloRequest& q = *r.monteCarlo;
  const std::map<int, std::size_t> farthest = farthestOfEachCount(r, e);
  std::vector<std::pair<int, std::size_t>> checks(farthest.begin(), farthest.end());
  std::vector<OffsetPoint> points(checks.size());
  parallelEach(
      checks.size(), threadCount(r.threads),
      [&](std::size_t c) { points[c] = drawnPoint(r, e, feed, drawnAlignment(q.sigmas, q.seed, checks[c].second)); },
      r.cancel);
  std::map<int, int> counts;
  for (std::size_t c = 0; c < checks.size(); ++c) {
    const std::size_t draw = checks[c].second;
    if (points[c].converged && !points[c].cancelled) counts[checks[c].first] = points[c].modes;
    if (draw >= span.first && draw < span.end) done[draw - span.first] = points[c];
  }
  return counts;
}

// The part's draws, one per thread: each that moves across analysed once
// with the count checked on the farthest draw of its first count (searched
// on its own where that did not converge).
std::vector<OffsetPoint> drawnPoints(const EvaluationRequest& r, const DesignEvaluation& e, const PoFeed& feed,
                                     const DesignSpan& span, const std::vector<Alignment>& moved) {
  std::vector<std::optional<OffsetPoint>> done(span.size());
  const std::map<int, int> counts = checkedCounts(r, e, feed, span, done);
  const double k = 2.0 * std::numbers::pi / e.pattern->wavelength;
  std::vector<OffsetPoint> points(span.size());
  parallelEach(
      points.size(), threadCount(r.threads),
      [&](std::size_t i) {
        const Alignment& a = moved[i];
        const auto checked = movesAcross(a)
                                 ? counts.find(po::startingOrder(movedAlongAxis(poReflectors(e), a), acrossOf(a), k))
                                 : counts.end();
        if (done[i]) {
          points[i] = *done[i];
        } else if (checked != counts.end()) {
          points[i] = drawnPointWith(r, e, feed, a, checked->second);
        } else {
          points[i] = drawnPoint(r, e, feed, a);
        }
        if (!points[i].cancelled) counted(r);
      },
      r.cancel);
  return points;
}

// The part's draws beside the sensitivities.
MonteCarlo monteCarlo(const EvaluationRequest& r, const DesignEvaluation& e, const PoFeed& feed) {
  const MonteCarloRequest& q = *r.monteCarlo;
  MonteCarlo mc;
  mc.request = q;
  const double wavelength = e.pattern->wavelength;
  mc.surfaceLossDb = ruzeLossDb(q.sigmas.mainRms, wavelength) + ruzeLossDb(q.sigmas.subRms, wavelength);
  const double designMismatch = mismatchDb(e.po->reflection);
  mc.designGainDbi = e.po->po.directivityDbi + mc.surfaceLossDb;
  const DesignSpan span = partSpan(q.draws, q.part);
  std::vector<Alignment> moved(span.size());
  for (std::size_t i = 0; i < span.size(); ++i) moved[i] = drawnAlignment(q.sigmas, q.seed, span.first + i);
  const std::vector<OffsetPoint> points = drawnPoints(r, e, feed, span, moved);
  for (std::size_t i = 0; i < points.size(); ++i) {
    const OffsetPoint& p = points[i];
    const double gain = p.peakDbi + (p.mismatchDb - designMismatch) + mc.surfaceLossDb;
    mc.draws.push_back({span.first + i, moved[i], gain, p.squintDeg, p.converged});
  }
  mc.sensitivities = sensitivities(r, e, feed);
  mc.statistics = monteCarloStatistics(mc.draws, mc.designGainDbi, mc.sensitivities);
  return mc;
}

// One frequency per thread; what is left of the cores goes to each analysis.
BandSweep sweepBand(const EvaluationRequest& r, const DesignEvaluation& solved) {
  const std::size_t count = r.band.size();
  const int cores = threadCount(r.threads);
  const int workers = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(cores), count));
  const int perAnalysis = std::max(1, cores / std::max(1, workers));
  BandSweep band;
  band.points.resize(count);
  parallelEach(
      count, cores,
      [&](std::size_t i) {
        std::optional<BandPoint> p = bandPoint(r, solved, r.band[i], perAnalysis);
        if (!p) return;
        band.points[i] = std::move(*p);
        counted(r);
      },
      r.cancel);
  const po::DualReflector g = poReflectors(solved);
  const double metres = metresPer(r.inputs.unit);
  band.ripplePeriodGhz = ripplePeriodGhz(po::nearestSubreflectorDistance(g) * metres);
  band.mainRipplePeriodGhz = ripplePeriodGhz(std::hypot(g.mainInner, g.feedZ - g.holeZ()) * metres);
  band.warnings = rippleWarnings(r.band, {band.ripplePeriodGhz, band.mainRipplePeriodGhz});
  if (r.surfaceRms) {
    const double rms = std::hypot(r.surfaceRms->main, r.surfaceRms->sub) * metres;
    if (rms > 0.0) band.gainPeakGhz = ruzeGainPeakGhz(rms);
  }
  return band;
}

// The aperture tables of the antenna with its main reflector's hole, and its
// meridian section.
void mapApertureAndSection(const EvaluationRequest& r, DesignEvaluation& e) {
  ApertureTables t = e.antenna.apertureTables(e.mainInner);
  e.aperture = t.aperture;
  e.blockedAngle = t.blockedAngle;
  e.blockedCentre.reset();
  if (t.unblocked) e.blockedCentre = BlockedCentre{*t.unblocked, t.blockedRadius, t.blockedAngle};
  e.section = e.antenna.crossSection(e.mainInner, e.blockedAngle, r.tracedRays);
}

// The physical optics and what follows it, each step begun only while
// request.cancel is down.
void evaluatePhysicalOpticsSteps(const EvaluationRequest& r, const std::optional<PoFeed>& feed, DesignEvaluation& e) {
  const auto going = [&r] { return !r.cancel.raised(); };
  if (feed && e.pattern) evaluatePhysicalOptics(r, *feed, e);
  if (feed && e.po && r.alignment && going()) e.alignment = alignmentChange(r, e, *feed);
  if (e.pattern && going()) addGainBudget(r, e);
  if (feed && e.po && r.monteCarlo && going()) e.monteCarlo = monteCarlo(r, e, *feed);
  if (e.po && e.po->po.sphere && r.noise && going())
    e.noise = noiseTemperature(e.po->po.sphere->sample, e.po->po.directivityDbi, *r.noise);
  if (feed && e.po && r.tolerance && going()) e.tolerance = toleranceSweep(r, e, *feed);
  if (!r.band.empty() && !e.poUnsupported && going()) e.band = sweepBand(r, e);
}

// A cancelled evaluation keeps nothing that rests on a run it may have cut
// short; the design's analysis tells for itself whether it was.
void dropCancelledWork(DesignEvaluation& e) {
  e.cancelled = true;
  e.alignment.reset();
  e.struts.reset();
  e.budget.reset();
  e.tolerance.reset();
  e.band.reset();
  e.noise.reset();
  e.monteCarlo.reset();
}

}  // namespace

float totalLoss(const DesignEvaluation& e) {
  const float total = e.feed.SPILL + e.feed.TAPLOSS;
  return e.blockageDb != 0.0f ? total + e.blockageDb : total;
}

std::vector<DimensionLine> dimensionLines(const DesignEvaluation& e) { return e.antenna.dimensions; }

po::DualReflector poReflectors(const DesignEvaluation& e) {
  po::DualReflector g = e.antenna.reflectors;
  g.mainInner = e.mainInner;
  return g;
}

float wavelengthIn(float frequencyGhz, LengthUnit unit) { return wavelength(frequencyGhz, unitRow(unit).metres); }

DesignFault solveDesign(const DesignInputs& inputs, DesignEvaluation& e) {
  e.mainInner = inputs.subDiameter / 2.0f;
  DesignFault fault = DesignFault::None;
  std::optional<SolvedAntenna> antenna = solveAntenna(antennaInputs(inputs), fault);
  if (antenna) e.antenna = std::move(*antenna);
  return fault;
}

DesignFault evaluateDesign(const EvaluationRequest& r, DesignEvaluation& e) {
  if (const DesignFault fault = solveDesign(r.inputs, e); fault != DesignFault::None) return fault;
  evaluateSolved(r, e);
  return DesignFault::None;
}

void evaluateSolved(const EvaluationRequest& r, DesignEvaluation& e) {
  e.mainInner = r.mainHoleRadius.value_or(e.antenna.design.DSUB / 2.0f);
  mapApertureAndSection(r, e);
  FEED scratch;
  std::optional<BlockedCentre> scratchCentre = e.blockedCentre;
  e.losses = searchBeamwidth(r.feedLevel, e.antenna.design.PSIE, e.aperture, scratch,
                             scratchCentre ? &*scratchCentre : nullptr);
  evaluateFeed(r, e);
  std::optional<PoFeed> feed;
  if (r.po || !r.band.empty()) e.poUnsupported = !e.antenna.poModelled;
  if (r.po && r.frequency) {
    if (!e.poUnsupported) feed = physicalOpticsFeed(r, e);
    if (feed) illuminateWithModel(r, *feed, e);
    if (!lossesAreFinite(e.feed)) feed.reset();  // no power to analyse: refused by its caller
  }
  if (r.frequency) e.pattern = anglePattern(r, e);
  evaluatePhysicalOpticsSteps(r, feed, e);
  if (r.cancel.raised()) dropCancelledWork(e);
}

namespace {

// D/lambda under what the aperture's geometrical optics describes, or past
// any reflector built, where the figures are those of a surface exact to a
// small part of a wavelength, which none is. Values {D/lambda, the bound}.
std::optional<po::Warning> scaleWarning(double diameterWavelengths) {
  if (diameterWavelengths < kMinDiameterWavelengths)
    return po::Warning{std::string(po::warningCode("below_reflector_scale")),
                       {diameterWavelengths, kMinDiameterWavelengths}};
  if (diameterWavelengths > kMaxDiameterWavelengths)
    return po::Warning{std::string(po::warningCode("beyond_reflector_scale")),
                       {diameterWavelengths, kMaxDiameterWavelengths}};
  return std::nullopt;
}

}  // namespace

std::optional<FrequencyRange> frequencyRange(const EvaluationRequest& r) {
  std::optional<FrequencyRange> range;
  if (r.frequency) range = FrequencyRange{*r.frequency, *r.frequency};
  for (const float f : r.band) {
    if (!range) range = FrequencyRange{f, f};
    range->lowest = std::min(range->lowest, f);
    range->highest = std::max(range->highest, f);
  }
  return range;
}

std::optional<Problem> frequencyProblem(const EvaluationRequest& r) {
  const std::optional<FrequencyRange> range = frequencyRange(r);
  if (!range) return std::nullopt;
  const double across = r.inputs.diameter / wavelengthIn(range->lowest, r.inputs.unit);
  if (across >= 1.0) return std::nullopt;
  const Subject subject = r.band.empty() ? Subject::Frequency : Subject::Frequencies;
  return Problem{ProblemCode::BelowOneWavelength, subject, {across}, range->lowest};
}

std::optional<Problem> surfaceRmsProblem(const EvaluationRequest& r) {
  const std::optional<FrequencyRange> range = frequencyRange(r);
  if (!r.surfaceRms || !range || !(range->highest > 0.0f)) return std::nullopt;
  std::optional<Problem> problem = surfaceRmsProblem(*r.surfaceRms, wavelengthIn(range->highest, r.inputs.unit));
  if (problem) problem->at = range->highest;
  return problem;
}

std::vector<po::Warning> evaluationWarnings(const DesignEvaluation& e) {
  std::vector<po::Warning> all;
  if (e.pattern) {
    if (std::optional<po::Warning> w = scaleWarning(e.antenna.design.DIAM / e.pattern->wavelength)) all.push_back(*w);
  }
  if (e.po) all.insert(all.end(), e.po->warnings.begin(), e.po->warnings.end());
  if (e.budget) all.insert(all.end(), e.budget->warnings.begin(), e.budget->warnings.end());
  if (e.tolerance) all.insert(all.end(), e.tolerance->warnings.begin(), e.tolerance->warnings.end());
  if (!e.band) return all;
  all.insert(all.end(), e.band->warnings.begin(), e.band->warnings.end());
  for (const BandPoint& p : e.band->points) {
    for (po::Warning w : p.warnings) {
      w.frequencyGhz = p.frequencyGhz;
      all.push_back(std::move(w));
    }
  }
  return all;
}

std::optional<Problem> bandProblem(const DesignEvaluation& e) {
  if (!e.band) return std::nullopt;
  for (const BandPoint& p : e.band->points) {
    if (!p.problem) continue;
    Problem problem = *p.problem;
    problem.cause = problem.subject;
    problem.subject = Subject::Frequencies;
    problem.at = p.frequencyGhz;
    return problem;
  }
  return std::nullopt;
}

std::size_t countedItems(const EvaluationRequest& r) {
  const std::size_t drawn = r.po && r.monteCarlo ? partSpan(r.monteCarlo->draws, r.monteCarlo->part).size() : 0;
  return r.band.size() + (r.po && r.tolerance ? r.tolerance->offsets.size() : 0) + drawn;
}

std::optional<NonFinite> nonFiniteFigure(const DesignEvaluation& e) {
  const auto finite = [](auto... v) { return (std::isfinite(v) && ...); };
  for (const DimensionLine& line : dimensionLines(e)) {
    if (!finite(line.value)) return NonFinite{Figure::DimensionLine, line.label};
  }
  if (!finite(e.feed.SPILL)) return NonFinite{Figure::Spillover};
  if (!finite(e.feed.TAPLOSS)) return NonFinite{Figure::Taper};
  if (!finite(e.blockageDb)) return NonFinite{Figure::Blockage};
  if (!finite(e.feed.QEXP)) return NonFinite{Figure::FeedExponent};
  if (e.pattern) {
    if (!finite(e.pattern->wavelength, e.pattern->directivityDbi)) return NonFinite{Figure::Directivity};
    for (const float level : e.pattern->level) {
      if (!finite(level)) return NonFinite{Figure::FarFieldPattern};
    }
  }
  if (e.po) {
    const po::PoResult& r = e.po->po;
    if (!finite(r.directivityDbi, e.po->diffractionLossDb)) return NonFinite{Figure::PoDirectivity};
    if (!finite(r.subIntercept, r.mainIntercept, r.spillIntoHole, r.powerRatio)) return NonFinite{Figure::PoPower};
  }
  if (e.budget && !finite(e.budget->gainDbi, e.budget->gainEfficiency)) return NonFinite{Figure::Gain};
  if (e.struts && !finite(e.struts->lossDb)) return NonFinite{Figure::StrutLoss};
  if (e.alignment && !finite(e.alignment->lossDb)) return NonFinite{Figure::AlignmentChange};
  if (e.tolerance) {
    for (const double gain : e.tolerance->gainDbi) {
      if (!finite(gain)) return NonFinite{Figure::ToleranceGain};
    }
  }
  if (e.band) {
    for (const BandPoint& p : e.band->points) {
      if (!finite(p.poDirectivityDbi, p.apertureEfficiency, p.crossPolarPeakDb, p.returnLossDb))
        return NonFinite{Figure::BandFigure, {}, p.frequencyGhz};
    }
  }
  return std::nullopt;
}

}  // namespace rf::evaluation

/*
 * Runs the physical optics of designs the study has already solved and given a best feed, and
 * stores either figures or a reason on each design. The antenna is solved again or passed in, a
 * cos^q feed is built from the best beamwidth, and one on-axis evaluation follows. The batch
 * function spreads the designs over threads, each analysis itself running on one.
 */
#include "evaluation/trade_po.hpp"

#include <algorithm>
#include <cmath>

#include "analysis/feed.hpp"
#include "evaluation/go_illumination.hpp"
#include "evaluation/po_evaluation.hpp"
#include "evaluation/po_feed.hpp"
#include "geometry/solved_antenna.hpp"
#include "parallel/parallel.hpp"
#include "po/reflectors.hpp"

namespace rf::evaluation {
namespace {

// Convergence is not tested here: unconverged figures are kept, with their flag and warnings.
bool finite(const PoEvaluation& e) {
  const po::PoResult& r = e.po;
  return std::isfinite(r.directivityDbi) && std::isfinite(e.diffractionLossDb) && std::isfinite(r.mainIntercept) &&
         std::isfinite(r.powerRatio) && std::isfinite(e.apertureEfficiency);
}

TradePo figures(const PoEvaluation& e) {
  TradePo p;
  p.directivityDbi = static_cast<float>(e.po.directivityDbi);
  p.diffractionLossDb = static_cast<float>(e.diffractionLossDb);
  p.apertureEfficiency = static_cast<float>(e.apertureEfficiency);
  p.mainIntercept = static_cast<float>(e.po.mainIntercept);
  p.powerRatio = static_cast<float>(e.po.powerRatio);
  p.density = static_cast<float>(e.density);
  p.converged = e.convergence.converged;
  p.warnings = e.warnings;
  return p;
}

}  // namespace

void analyseTradeDesign(const TradeStudy& s, TradeDesign& t, StopFlag cancel) {
  DesignFault fault = DesignFault::None;
  const std::optional<SolvedAntenna> antenna =
      solveAntenna({s.geometry, s.focal, s.diameter, t.subDiameter, t.fdEntry}, fault);
  if (!antenna) {
    t.poProblem = TradePoProblem::Unsupported;
    return;
  }
  analyseTradeDesign(s, *antenna, t, cancel);
}

void analyseTradeDesign(const TradeStudy& s, const SolvedAntenna& antenna, TradeDesign& t, StopFlag cancel) {
  if (!antenna.poModelled) {
    t.poProblem = TradePoProblem::Unsupported;
    return;
  }
  const po::DualReflector& geometry = antenna.reflectors;
  // The study must have a wavelength and the design a GO directivity; both are dereferenced
  // unchecked.
  const float wavelength = *s.wavelength;
  const float q = PATEXP(t.least.value, s.feedLevel, 1);
  const double clearance = po::nearestSubreflectorDistance(geometry);
  std::optional<Problem> feedProblem;
  std::optional<PoFeed> feed = poFeed(PoFeedRequest{}, q, wavelength, s.feedLevel, clearance, feedProblem);
  if (!feed) {
    t.poProblem = TradePoProblem::FeedAtSubreflector;
    return;
  }
  // The hole has the subreflector's radius, as in the study's own solve, so the blockage matches
  // the one in the GO directivity.
  const float blockedAngle = antenna.apertureTables(antenna.design.DSUB / 2.0f).blockedAngle;
  const float blockageDb = cosqBlockageDb(q, t.design.PSIE, blockedAngle);
  const PoEvaluation e = evaluatePo(geometry, t.subDiameter, *feed, t.least.spill, wavelength, *t.directivityDbi,
                                    {0.0f}, {*t.directivityDbi}, std::nullopt, true, blockageDb, 1, cancel);
  // This comes before the finite test so that a cancelled run stores neither figures nor a
  // problem.
  if (e.convergence.cancelled) return;
  if (finite(e)) {
    t.po = figures(e);
  } else {
    t.poProblem = TradePoProblem::NotFinite;
  }
}

void analyseTradeDesigns(TradeStudy& s, const std::vector<std::size_t>& chosen, int threads, StopFlag cancel) {
  if (chosen.empty()) return;
  // Each task writes to its own design and only reads the rest of the study, so the indices in
  // chosen must be distinct. They are positions in s.designs, not study numbers.
  parallelEach(
      chosen.size(), threadCount(threads), [&](std::size_t k) { analyseTradeDesign(s, s.designs[chosen[k]], cancel); },
      cancel);
}

}  // namespace rf::evaluation

#include "evaluation/trade_po.hpp"

#include <algorithm>
#include <cmath>

#include "analysis/feed.hpp"
#include "evaluation/go_illumination.hpp"
#include "evaluation/po_evaluation.hpp"
#include "evaluation/po_feed.hpp"
#include "geometry/classical.hpp"
#include "parallel/parallel.hpp"
#include "po/reflectors.hpp"

namespace rf::evaluation {
namespace {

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

po::DualReflector reflectors(const TradeStudy& s, const TradeDesign& t) {
  if (s.geometry == Geometry::RingFocus) return po::dualReflector(po::ringFocus(t.design));
  return po::dualReflector(t.classical, t.subDiameter / 2.0);
}

}  // namespace

void analyseTradeDesign(const TradeStudy& s, TradeDesign& t) {
  if (s.geometry == Geometry::RingFocus && !po::subreflectorModelled(po::ringFocus(t.design))) {
    t.poProblem = kPoUnsupported;
    return;
  }
  const po::DualReflector geometry = reflectors(s, t);
  const float wavelength = *s.wavelength;
  const float q = PATEXP(t.least.value, s.feedLevel, 1);
  const double clearance = po::nearestSubreflectorDistance(geometry);
  std::optional<Problem> feedProblem;
  std::optional<PoFeed> feed = poFeed(PoFeedRequest{}, q, wavelength, s.feedLevel, clearance, feedProblem);
  if (!feed) {
    t.poProblem = kPoFeedAtSubreflector;
    return;
  }
  const float blockageDb =
      s.geometry == Geometry::RingFocus
          ? 0.0f
          : cosqBlockageDb(q, t.design.PSIE, static_cast<float>(feedAngleAtRadius(t.classical, t.subDiameter / 2.0)));
  const PoEvaluation e = evaluatePo(geometry, t.subDiameter, *feed, t.least.spill, wavelength, *t.directivityDbi,
                                    {0.0f}, {*t.directivityDbi}, std::nullopt, true, blockageDb, 1);
  if (finite(e)) {
    t.po = figures(e);
  } else {
    t.poProblem = kPoNotFinite;
  }
}

void analyseTradeDesigns(TradeStudy& s, const std::vector<std::size_t>& chosen, int threads) {
  if (chosen.empty()) return;
  parallelEach(chosen.size(), threadCount(threads),
               [&](std::size_t k) { analyseTradeDesign(s, s.designs[chosen[k]]); });
}

}  // namespace rf::evaluation

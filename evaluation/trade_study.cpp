#include "evaluation/trade_study.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include "analysis/aperture.hpp"
#include "analysis/pattern.hpp"
#include "evaluation/beam_search.hpp"
#include "export/dimension_report.hpp"
#include "geometry/solve_design.hpp"
#include "geometry/units.hpp"
#include "numeric/constants.hpp"

namespace rf::evaluation {
namespace {

constexpr std::string_view kZeroEntry = "an f/D of 0 is neither a ratio nor an angle";

// The tables one design is evaluated with, reused from design to design.
struct Workspace {
  SUBPROF profile;
  RAYMAP raymap;
  APMAP aperture;
  FEED feed;
};

bool figuresFinite(const TradeDesign& t);

TradeDesign evaluate(const TradeRequest& in, float sub, float fd, const TradeStudy& study, Workspace& w) {
  TradeDesign t;
  t.subDiameter = sub;
  t.fdEntry = fd;
  t.design.FOCAL = in.focal;
  t.design.DIAM = in.diameter;
  t.design.DSUB = sub;
  t.design.FD = fd;
  if (fd == 0.0f) {
    t.reason = kZeroEntry;
    return t;
  }
  if (const DesignFault fault = solveDesign(t.design, w.profile); fault != DesignFault::None) {
    t.reason = describeFault(fault);
    return t;
  }
  mapAperture(t.design, w.raymap, w.aperture);
  t.least = leastTotalLoss(in.feedLevel, t.design.PSIE, w.aperture, w.feed);
  if (study.WAVEL) t.DIRDB = directivityDb(t.design.DIAM, *study.WAVEL, t.least.spill, t.least.taper);
  if (!figuresFinite(t)) t.reason = kNotFinite;
  t.atSearchEdge = t.solved() && !(t.least.value > kGridFirst + 1.0f && t.least.value < kGridLast - 1.0f);
  return t;
}

bool figuresFinite(const TradeDesign& t) {
  const auto finite = [](auto... v) { return (std::isfinite(v) && ...); };
  for (const DimensionLine& line : dimensionTable(t.design)) {
    if (!finite(line.value)) return false;
  }
  return finite(subtendedAngle(t.design), t.least.value, t.least.spill, t.least.taper, t.least.total) &&
         finite(t.DIRDB.value_or(0.0f));
}

// Ranked designs first, then those at an end of the search, then the rest.
int sortGroup(const TradeDesign& t) {
  if (!t.solved()) return 2;
  return t.atSearchEdge ? 1 : 0;
}

}  // namespace

void runTradeStudy(const TradeRequest& in, TradeStudy& study) {
  study = TradeStudy{};
  study.focal = in.focal;
  study.diameter = in.diameter;
  study.feedLevel = in.feedLevel;
  study.unit = in.unit;
  study.frequency = in.frequency;
  if (in.frequency) study.WAVEL = wavelength(*in.frequency, unitRow(in.unit).metres);
  study.subDiameters = in.subDiameters;
  study.fdEntries = in.fdEntries;
  study.designs.reserve(in.subDiameters.size() * in.fdEntries.size());
  auto w = std::make_unique<Workspace>();
  for (const float sub : in.subDiameters) {
    for (const float fd : in.fdEntries) study.designs.push_back(evaluate(in, sub, fd, study, *w));
  }
  const std::vector<std::size_t> order = byTotalLoss(study);
  if (!order.empty() && sortGroup(study.designs[order.front()]) == 0) study.best = order.front();
}

std::vector<std::size_t> byTotalLoss(const TradeStudy& study) {
  std::vector<std::size_t> order(study.designs.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const TradeDesign& da = study.designs[a];
    const TradeDesign& db = study.designs[b];
    const int ga = sortGroup(da), gb = sortGroup(db);
    if (ga != gb) return ga < gb;
    return ga == 0 && da.least.total > db.least.total;  // losses are dB of 0 or less
  });
  return order;
}

double apertureEfficiency(float totalLossDb) { return std::pow(10.0, static_cast<double>(totalLossDb) / 10.0); }

float subtendedAngle(const DESIGN& d) { return 2.0f * d.PSIE / DTR; }

}  // namespace rf::evaluation

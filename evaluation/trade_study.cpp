/*
 * Builds a trade study: every pair of subreflector diameter and f/D entry is solved by geometrical
 * optics, then the chosen designs go on to physical optics, and a whole study is ranked. Designs
 * carry two kinds of index, their number in the study and their position in study.designs, which
 * differ by firstDesign when only a part is held. Ranking works on positions, so a part stays
 * unranked until its study is joined.
 */
#include "evaluation/trade_study.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "analysis/feed.hpp"
#include "analysis/pattern.hpp"
#include "evaluation/beam_search.hpp"
#include "evaluation/go_illumination.hpp"
#include "evaluation/trade_po.hpp"
#include "evaluation/work_limits.hpp"
#include "export/dimension_report.hpp"
#include "geometry/solved_antenna.hpp"
#include "geometry/units.hpp"
#include "numeric/constants.hpp"

namespace rf::evaluation {
namespace {

// The tables one design is evaluated with, reused from design to design.
struct Workspace {
  APMAP aperture;
  FEED feed;
  // Left over from the previous design unless reset, since solve sets it but does not clear it.
  std::optional<BlockedCentre> blocked;  // where the centre is blocked
};

bool figuresFinite(const TradeDesign& t);

// Solves the design and maps its aperture, the main reflector's hole the
// subreflector's size.
DesignFault solve(const TradeRequest& in, TradeDesign& t, Workspace& w) {
  DesignFault fault = DesignFault::None;
  const std::optional<SolvedAntenna> a =
      solveAntenna({in.geometry, in.focal, in.diameter, t.subDiameter, t.fdEntry}, fault);
  if (!a) return fault;
  t.design = a->design;
  t.dimensions = a->dimensions;
  // The table radius is half the subreflector diameter, so the main reflector's hole matches the
  // subreflector.
  ApertureTables tables = a->apertureTables(a->design.DSUB / 2.0f);
  w.aperture = tables.aperture;
  if (tables.unblocked) w.blocked = BlockedCentre{*tables.unblocked, tables.blockedRadius, tables.blockedAngle};
  return fault;
}

TradeDesign evaluate(const TradeRequest& in, float sub, float fd, const TradeStudy& study, Workspace& w) {
  TradeDesign t;
  t.subDiameter = sub;
  t.fdEntry = fd;
  // The inputs are copied first so that a design without a solution still shows what was asked of
  // it.
  t.design.FOCAL = in.focal;
  t.design.DIAM = in.diameter;
  t.design.DSUB = sub;
  t.design.FD = fd;
  if (fd == 0.0f) {
    t.noSolution = NoSolution::ZeroEntry;
    return t;
  }
  // Without this, an unblocked design would be evaluated with the blocked centre of the one before
  // it.
  w.blocked.reset();
  const DesignFault fault = solve(in, t, w);
  if (fault != DesignFault::None) {
    t.noSolution = NoSolution::Fault;
    t.fault = fault;
    return t;
  }
  t.least = leastTotalLoss(in.feedLevel, t.design.PSIE, w.aperture, w.feed, w.blocked ? &*w.blocked : nullptr);
  if (study.wavelength) {
    t.directivityDbi = directivityDb(t.design.DIAM, *study.wavelength, t.least.spill, t.least.taper);
    // The blockage is a change in dB, so it is added. It uses the same exponent and feed level as
    // the physical optics.
    if (w.blocked)
      *t.directivityDbi += cosqBlockageDb(PATEXP(t.least.value, in.feedLevel, 1), t.design.PSIE, w.blocked->angle);
  }
  if (!figuresFinite(t)) t.noSolution = NoSolution::NotFinite;
  // Needs noSolution settled by the line above. A beamwidth within 1 of either grid end counts as
  // the edge, since the true optimum may lie outside the search.
  t.atSearchEdge = t.solved() && !(t.least.value > kGridFirst + 1.0f && t.least.value < kGridLast - 1.0f);
  return t;
}

// A missing directivity counts as 0, so a study without a frequency can still pass.
bool figuresFinite(const TradeDesign& t) {
  const auto finite = [](auto... v) { return (std::isfinite(v) && ...); };
  for (const DimensionLine& line : t.dimensions) {
    if (!finite(line.value)) return false;
  }
  return finite(subtendedAngle(t.design), t.least.value, t.least.spill, t.least.taper, t.least.total) &&
         finite(t.directivityDbi.value_or(0.0f));
}

// Ranked designs first, then those at an end of the search, then the rest.
int sortGroup(const TradeDesign& t) {
  if (!t.solved()) return 2;
  return t.atSearchEdge ? 1 : 0;
}

}  // namespace

std::vector<DimensionLine> dimensionLines(Geometry geometry, const TradeDesign* t) {
  return t ? t->dimensions : dimensionHeadings(geometry);
}

namespace {

// Starts from an empty study, so a reused object keeps no designs, best or cancelled flag from an
// earlier run. The wavelength is set just when there is a frequency.
void startStudy(const TradeRequest& in, StudyPart part, TradeStudy& study) {
  study = TradeStudy{};
  study.focal = in.focal;
  study.diameter = in.diameter;
  study.feedLevel = in.feedLevel;
  study.unit = in.unit;
  study.geometry = in.geometry;
  study.frequency = in.frequency;
  if (in.frequency) study.wavelength = wavelengthIn(*in.frequency, in.unit);
  study.subDiameters = in.subDiameters;
  study.fdEntries = in.fdEntries;
  study.po = in.po;
  study.poBest = in.poBest;
  study.part = part;
}

// The designs of `span`, in study order: study.designs[0] is design span.first.
void designStudy(const TradeRequest& in, DesignSpan span, TradeStudy& study) {
  study.firstDesign = span.first;
  study.designs.reserve(span.size());
  auto w = std::make_unique<Workspace>();
  const std::size_t fds = in.fdEntries.size();
  // The f/D entry runs fastest: with 3 entries, design 7 takes diameter 7 / 3 = 2 and entry 7 % 3
  // = 1. With no entries the span is empty and the division is not reached.
  for (std::size_t i = span.first; i < span.end; ++i)
    study.designs.push_back(evaluate(in, in.subDiameters[i / fds], in.fdEntries[i % fds], study, *w));
}

// The study numbers of the designs of `span` the study analyses by physical
// optics, ascending.
std::vector<std::size_t> chosenForPo(const TradeStudy& study, DesignSpan span) {
  std::vector<std::size_t> chosen;
  if (study.po == PoChoice::None || !study.wavelength) return chosen;
  const std::vector<std::size_t> order = byTotalLoss(study);
  const std::size_t wanted = study.po == PoChoice::All ? order.size() : study.poBest;
  // Ranked designs come first in this order, so the loop can stop at the first unranked one.
  // Designs outside the span still use up the wanted count: if the best 4 include 2 in this part,
  // the part analyses 2, and together the parts analyse 4.
  for (std::size_t k = 0; k < order.size() && k < wanted && study.designs[order[k]].ranked(); ++k) {
    const std::size_t design = study.firstDesign + order[k];
    if (design >= span.first && design < span.end) chosen.push_back(design);
  }
  std::sort(chosen.begin(), chosen.end());
  return chosen;
}

// Drops every design outside `span` from a study designed in whole.
void keepPart(DesignSpan span, TradeStudy& study) {
  // The span is in study numbers, so firstDesign is taken off to get positions.
  std::vector<TradeDesign> kept(study.designs.begin() + static_cast<std::ptrdiff_t>(span.first - study.firstDesign),
                                study.designs.begin() + static_cast<std::ptrdiff_t>(span.end - study.firstDesign));
  study.designs = std::move(kept);
  study.firstDesign = span.first;
}

// A cancelled study keeps no design's physical optics, whole or cut short.
void dropPhysicalOptics(TradeStudy& study) {
  study.cancelled = true;
  for (TradeDesign& t : study.designs) {
    t.po.reset();
    t.poProblem.reset();
  }
}

}  // namespace

DesignSpan partSpan(std::size_t designs, StudyPart part) {
  // Multiplying before dividing makes each part end where the next begins. Seven designs in 2
  // parts give 0 to 3 and 3 to 7; with more parts than designs some spans are empty.
  return {(part.index - 1) * designs / part.count, part.index * designs / part.count};
}

std::optional<Problem> runTradePart(const TradeRequest& in, StudyPart part, const TradeSettings& settings,
                                    TradeStudy& study) {
  startStudy(in, part, study);
  const DesignSpan span = partSpan(study.studySize(), part);
  // Choosing the best by GO takes the whole study; the part keeps its own.
  designStudy(in, in.po == PoChoice::BestByGo ? DesignSpan{0, study.studySize()} : span, study);
  // The choice must come before keepPart, while the whole study is still there to compare against.
  std::vector<std::size_t> chosen = chosenForPo(study, span);
  if (in.po == PoChoice::BestByGo) keepPart(span, study);
  if (chosen.empty()) return std::nullopt;
  // From study numbers to positions in study.designs, which the work limit and the analysis index;
  // firstDesign is final by now.
  for (std::size_t& design : chosen) design -= study.firstDesign;
  if (settings.workLimits) {
    // On this return the study keeps its geometrical-optics designs, without physical-optics
    // figures.
    if (std::optional<Problem> problem = studyPoWorkProblem(study, chosen)) return problem;
  }
  analyseTradeDesigns(study, chosen, settings.threads, settings.cancel);
  if (settings.cancel.raised()) dropPhysicalOptics(study);
  return std::nullopt;
}

std::optional<Problem> runTradeStudy(const TradeRequest& in, TradeStudy& study, const TradeSettings& settings) {
  std::optional<Problem> problem = runTradePart(in, StudyPart{}, settings, study);
  // Otherwise best stays empty, as startStudy left it.
  if (!problem && !study.cancelled) rankStudy(study);
  return problem;
}

std::vector<RangeEnd> bestAtRangeEnds(const TradeStudy& study) {
  if (!study.best) return {};
  const std::size_t fds = study.fdEntries.size();
  std::vector<RangeEnd> ends;
  const auto addEnd = [&ends](const std::vector<float>& range, std::size_t at, RangeEnd::Range which) {
    // A range of one value has no end to go past. With 3 diameters, 3 f/D entries and best 7, the
    // diameter index 2 is the largest and is reported, while the entry index 1 is inside and is
    // not.
    if (range.size() < 2 || (at != 0 && at + 1 != range.size())) return;
    ends.push_back({which, at != 0, range[at]});
  };
  addEnd(study.subDiameters, *study.best / fds, RangeEnd::Range::SubDiameter);
  addEnd(study.fdEntries, *study.best % fds, RangeEnd::Range::FdEntry);
  return ends;
}

void rankStudy(TradeStudy& study) {
  study.best.reset();
  // With physical optics asked for and no design having figures, the order is empty and there is
  // no best: the total loss does not stand in.
  const std::vector<std::size_t> order = study.po == PoChoice::None ? byTotalLoss(study) : byPoDirectivity(study);
  if (!order.empty() && study.designs[order.front()].ranked()) study.best = order.front();
}

std::vector<std::size_t> byPoDirectivity(const TradeStudy& study) {
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < study.designs.size(); ++i) {
    if (study.designs[i].poRanked()) order.push_back(i);
  }
  // The stable sort leaves equal directivities in study order. Each entry passed poRanked, so po
  // can be dereferenced.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return study.designs[a].po->directivityDbi > study.designs[b].po->directivityDbi;
  });
  return order;
}

std::vector<std::size_t> studyOrder(const TradeStudy& study) {
  if (study.po == PoChoice::None) return byTotalLoss(study);
  std::vector<std::size_t> order = byPoDirectivity(study);
  // Skipping the designs already placed makes each design appear exactly once.
  for (const std::size_t i : byTotalLoss(study)) {
    if (!study.designs[i].poRanked()) order.push_back(i);
  }
  return order;
}

std::vector<std::size_t> byTotalLoss(const TradeStudy& study) {
  std::vector<std::size_t> order(study.designs.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const TradeDesign& da = study.designs[a];
    const TradeDesign& db = study.designs[b];
    const int ga = sortGroup(da), gb = sortGroup(db);
    if (ga != gb) return ga < gb;
    // Outside group 0 no design goes before another, so the stable sort keeps study order there.
    // Designs with figures that are not finite are in group 2, so no NaN is compared. A total of
    // -1.2 dB goes before -1.5.
    return ga == 0 && da.least.total > db.least.total;  // losses are dB of 0 or less
  });
  return order;
}

// A total of -3 dB gives about 0.50, and 0 dB gives 1.
double apertureEfficiency(float totalLossDb) { return std::pow(10.0, static_cast<double>(totalLossDb) / 10.0); }

// PSIE is the half-angle, so it is doubled before the change to degrees.
float subtendedAngle(const DESIGN& d) { return 2.0f * d.PSIE / DTR; }

}  // namespace rf::evaluation

/*
 * Runs the whole calculation behind a report and fills a Study step by step. The solved design
 * gives the aperture map, the beamwidth search and the chosen feed follow from it, and the pattern
 * and the physical optics come last. Each step reads what earlier ones stored in the Study, so
 * their order is fixed. A design fault ends the run before any analysis.
 */
#include "report/study.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include "analysis/aperture.hpp"
#include "analysis/feed.hpp"
#include "analysis/pattern.hpp"
#include "geometry/units.hpp"
#include "geometry/solve_design.hpp"
#include "po/validity.hpp"
#include "report/nice_numbers.hpp"

namespace rf::report {
namespace {

constexpr float kPatternU = 10.0f;

DesignFault solveDesign(const ReportOptions& o, Study& s) {
  s.design.FOCAL = o.focal;
  s.design.DIAM = o.diameter;
  s.design.DSUB = o.subDiameter;
  s.design.FD = o.fdEntry;
  return rf::solveDesign(s.design, s.profile);
}

// The feed the report shows: the one given, else the one of least total loss.
void evaluateFeed(const ReportOptions& o, Study& s) {
  FEED& feed = s.feed;
  s.feedGiven = o.feedBeamwidth.has_value();
  feed.FBW = s.feedGiven ? *o.feedBeamwidth : s.losses.least.value;
  feed.FLEV = o.feedLevel;
  evaluateFeed(feed, s.design.PSIE, s.aperture);
}

AnglePattern anglePattern(float fghz, int unitIndex, const Study& s) {
  auto st = std::make_unique<PATTERN>();
  st->FGHZ = fghz;
  st->WAVEL = wavelength(fghz, UNITTAB[static_cast<std::size_t>(unitIndex)].metres);
  st->DIRDB = directivityDb(s.design.DIAM, st->WAVEL, s.feed.SPILL, s.feed.TAPLOSS);
  const float span = patternSpan(s.design.DIAM, st->WAVEL);
  // Spreads 601 points over 600 steps, so the last one falls on the span: 30 degrees gives steps
  // of 0.05.
  const TableAxis axis{0.0f, span / static_cast<float>(kPatternPoints - 1), kPatternPoints};
  angleReference(s.aperture, *st);
  AnglePattern p{st->FGHZ, st->WAVEL, st->DIRDB, {}, {}};
  p.angle.reserve(kPatternPoints);
  p.level.reserve(kPatternPoints);
  for (int i = 0; i < axis.points; ++i) {
    p.angle.push_back(axis.at(i));
    p.level.push_back(angleLevel(s.aperture, s.design.DIAM, p.angle.back(), true, *st));
  }
  return p;
}

// Expects s.pattern to be set, which runStudy checks. When no feed can be built, s.po stays empty.
void runPo(const ReportOptions& o, Study& s) {
  s.poUnsupported = !po::subreflectorModelled(po::ringFocus(s.design));
  if (s.poUnsupported) return;
  const AnglePattern& p = *s.pattern;
  const double clearance = po::nearestSubreflectorDistance(po::ringFocus(s.design));
  const std::optional<PoFeed> feed = poFeed(o.poFeed, s.feed.QEXP, p.WAVEL, o.feedLevel, clearance, s.poFeedProblem);
  if (!feed) return;
  s.po = poStudy(s.design, *feed, s.feed.SPILL, p.WAVEL, p.DIRDB, p.angle, p.level, o.poDensity);
}

}  // namespace

float patternSpan(float DIAM, float WAVEL) {
  // A dish of 20 wavelengths gives 10/20 = 0.5, or 30 degrees before rounding up. Below 10
  // wavelengths the cap at 1 keeps asin within its domain.
  const double sine = std::min(1.0, static_cast<double>(kPatternU) * WAVEL / DIAM);
  return static_cast<float>(std::min(90.0, niceCeil(std::asin(sine) / static_cast<double>(DTR))));
}

DesignFault runStudy(const ReportOptions& o, Study& s) {
  if (const DesignFault fault = solveDesign(o, s); fault != DesignFault::None) return fault;
  RAYMAP raymap;
  mapAperture(s.design, raymap, s.aperture);
  // The search works on its own feed, leaving s.feed for evaluateFeed to fill.
  FEED scratch;
  s.losses = searchBeamwidth(o.feedLevel, s.design.PSIE, s.aperture, scratch);
  evaluateFeed(o, s);
  if (o.frequency) s.pattern = anglePattern(*o.frequency, o.unitIndex, s);
  if (o.po && s.pattern) runPo(o, s);
  return DesignFault::None;
}

}  // namespace rf::report

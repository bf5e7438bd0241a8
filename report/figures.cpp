/*
 * Describes the figures of one evaluated design as Plot values: curves, marks and axis ranges,
 * with the design's results taken as they are. The cross-section and the feed region share
 * drawAntenna, so both show the same antenna and differ in their range and a few added lines. The
 * section holds the right half only, and the left half is made here by mirroring. The other
 * figures plot one table each, with ranges fitted to its values.
 */
#include "report/figures.hpp"

#include <algorithm>
#include <cmath>

#include "geometry/cross_section.hpp"

namespace rf::report {

// The sign of the level is dropped, so -10 and 10 both read as 10 dB.
std::string feedName(float beamwidth, float level) {
  return fixed(beamwidth, 8, 2) + "\u00b0 at " + fixed(std::fabs(level), 8, 2) + " dB";
}

namespace {

// The feed whose amplitude lights the aperture: the cos^q feed by its
// beamwidth, or the physical-optics feed model.
std::string feedLegend(const DesignEvaluation& s) {
  // With another model than cos^q the beamwidth does not describe what lights the aperture, so the
  // model's name stands in its place.
  if (s.goFeedModel != evaluation::FeedModel::Cosq)
    return std::string(evaluation::feedModelName(s.goFeedModel)) + " feed model";
  return (s.feedGiven ? "feed " : "least-loss feed ") + feedName(s.feed.FBW, s.feed.FLEV);
}

constexpr double kFullWidth = 1140.0;
constexpr double kHalfWidth = 560.0;
const std::string kMainColour = "#1f5fa8";
const std::string kSubColour = "#c05a00";
const std::string kRayColour = "#d4a017";
const std::string kMarkColour = "#b00020";
const std::string kFocusColour = "#2e7d32";

Point2 mirrored(const Point2& p) { return {-p[0], p[1]}; }

std::vector<Point2> mirrored(const std::vector<Point2>& points) {
  std::vector<Point2> out;
  out.reserve(points.size());
  for (const Point2& p : points) out.push_back(mirrored(p));
  return out;
}

// A right-half curve that starts on the axis joined to its mirror image.
std::vector<Point2> acrossAxis(const std::vector<Point2>& half) {
  // The half is reversed, so that the line runs from the left rim through the axis to the right
  // rim in one stroke. The points (0,5) and (1,4) become (-1,4), (0,5), (1,4). The axis point is
  // skipped the second time, and the half must therefore hold at least one point.
  std::vector<Point2> whole(half.rbegin(), half.rend());
  for (Point2& p : whole) p = mirrored(p);
  whole.insert(whole.end(), half.begin() + 1, half.end());
  return whole;
}

// Only the first ray's right half carries the legend text; naming each curve would repeat the same
// entry.
void addRays(Plot& plot, const CrossSection& c, bool labelled) {
  bool first = labelled;
  for (const TracedRay& ray : c.rays) {
    const std::vector<Point2> right(ray.begin(), ray.end());
    plot.curves.push_back({right, kRayColour, first ? "traced rays" : "", 1.0});
    plot.curves.push_back({mirrored(right), kRayColour, "", 1.0});
    first = false;
  }
}

std::vector<Point2> series(const std::vector<float>& x, const std::vector<float>& y) {
  std::vector<Point2> out;
  out.reserve(x.size());
  for (std::size_t i = 0; i < x.size() && i < y.size(); ++i) out.push_back({x[i], y[i]});
  return out;
}

// Both ends are included, and the caller must keep first <= last < rows.size(): the size to
// reserve is unsigned and would wrap round otherwise.
template <class Column>
std::vector<Point2> columnSeries(const std::vector<SweepRow>& rows, std::size_t first, std::size_t last, Column col) {
  std::vector<Point2> out;
  out.reserve(last - first + 1);
  for (std::size_t i = first; i <= last; ++i) out.push_back({rows[i].value, col(rows[i])});
  return out;
}

// Rays, axis, aperture plane, both reflectors, feed and focal ring; with
// their names in the legend when `labelled`.
// What the focus of the main reflector is called: a ring, or one point on the axis.
const char* focusName(const DesignEvaluation& s) {
  return s.antenna.kind == Geometry::RingFocus ? "focal ring" : "focus";
}

// `labelled` governs the legend names of the curves only; the texts of the feed and focus marks
// are given either way.
void drawAntenna(Plot& plot, const DesignEvaluation& s, const CrossSection& c, bool labelled) {
  const DESIGN& d = s.antenna.design;
  const auto name = [labelled](const char* text) { return labelled ? std::string(text) : std::string(); };
  addRays(plot, c, labelled);
  const float top = c.apertureHeight;
  plot.curves.push_back({{{0.0f, 0.0f}, {0.0f, top}}, "#777777", name("antenna axis"), 1.0, kDashDot});
  plot.curves.push_back({{{-d.DIAM / 2, top}, {d.DIAM / 2, top}}, "#777777", name("aperture plane"), 1.0, kDashed});
  plot.curves.push_back({c.mainReflector, kMainColour, name("main reflector"), 2.6});
  plot.curves.push_back({mirrored(c.mainReflector), kMainColour, "", 2.6});
  plot.curves.push_back({acrossAxis(c.subreflector), kSubColour, name("subreflector"), 2.6});
  plot.marks.push_back({Mark::Kind::Dot, 0.0, c.feed[1], "feed", kMarkColour, true});
  if (s.shaping) return;  // a shaped pair has no focus
  // A focal ring cuts the meridian plane at two points, so the focus is marked on both sides of
  // the axis, with the text on one of them.
  plot.marks.push_back({Mark::Kind::Dot, c.focus[0], c.focus[1], "", kFocusColour});
  plot.marks.push_back({Mark::Kind::Dot, -c.focus[0], c.focus[1], focusName(s), kFocusColour});
}

// An empty meridian-plane plot with equal scales on both axes.
Plot toScalePlot(const std::string& id, const std::string& title, const std::string& unit, double width) {
  Plot plot;
  plot.id = id;
  plot.title = title;
  plot.xLabel = "Radius from antenna axis (" + unit + ")";
  plot.yLabel = "Height above vertex plane (" + unit + ")";
  plot.width = width;
  plot.equalAspect = true;
  return plot;
}

}  // namespace

Plot crossSectionPlot(const DesignEvaluation& s, const std::string& unit) {
  const CrossSection& c = s.section;
  Plot plot = toScalePlot("cross-section", "Cross-section to scale (meridian plane, both halves)", unit, kFullWidth);
  drawAntenna(plot, s, c, true);
  return plot;
}

Plot feedRegionPlot(const DesignEvaluation& s, const std::string& unit) {
  const DESIGN& d = s.antenna.design;
  const CrossSection& c = s.section;
  Plot plot = toScalePlot("feed-region", "Feed and subreflector, to scale", unit, kHalfWidth);
  // Dotted: the reflected rays seen from the focus that serves them.
  for (const TracedRay& ray : s.shaping ? std::vector<TracedRay>{} : c.rays) {
    plot.curves.push_back({{c.focus, ray[1]},
                           kFocusColour,
                           ray == c.rays.front() ? std::string("towards ") + focusName(s) : "",
                           0.8,
                           kDotted});
  }
  drawAntenna(plot, s, c, false);
  // The window covers feed, focus and subreflector, whichever of them lies highest or lowest.
  const double lo = std::min({c.feed[1], d.ZSUBMIN, c.focus[1]});
  const double hi = std::max({c.feed[1], d.VTXSUB, c.focus[1]});
  // Half the subreflector's diameter is the least size the margin is based on, so the window stays
  // tall enough when the heights lie close together. For heights 0.5 to 1.5 and a diameter of 1
  // the margin is 0.15 * 1 = 0.15.
  const double margin = 0.15 * std::max(hi - lo, static_cast<double>(d.DSUB) / 2);
  // The widest of three needs wins: the subreflector with room beside it, a width in keeping with
  // the window's height, and the focal ring. With the numbers above and an offset of 0.2 these are
  // 0.75, 0.6 * 1.3 = 0.78 and 0.26, so the half-width is 0.78.
  const double halfWidth = std::max({0.75 * d.DSUB, 0.6 * (hi - lo + 2 * margin), 1.3 * d.AXOFF});
  plot.x = AxisRange{-halfWidth, halfWidth};
  plot.y = AxisRange{lo - margin, hi + margin};
  return plot;
}

Plot profilePlot(const DesignEvaluation& s, const std::string& unit) {
  const DESIGN& d = s.antenna.design;
  const CrossSection& c = s.section;
  Plot plot;
  plot.id = "profile";
  plot.title = "Subreflector profile";
  plot.xLabel = "Radius from antenna axis (" + unit + ")";
  plot.yLabel = "Height above vertex plane (" + unit + ")";
  plot.width = kHalfWidth;
  plot.x = AxisRange{0.0, d.DSUB / 2};
  // Room above and below the curve for the marks' texts.
  const auto [low, high] = std::minmax_element(c.subreflector.begin(), c.subreflector.end(),
                                               [](const Point2& a, const Point2& b) { return a[1] < b[1]; });
  // The small second term keeps the axis from having zero height when the profile is flat. The
  // profile must have at least one point, since the extremes are dereferenced.
  const double margin = 0.15 * std::max(static_cast<double>((*high)[1] - (*low)[1]), 1e-6 * d.DSUB);
  plot.y = AxisRange{(*low)[1] - margin, (*high)[1] + margin};
  plot.curves.push_back({c.subreflector, kSubColour, "profile knots 1 to 201", 2.2});
  const Point2 vertex = c.subreflector.front(), rim = c.subreflector.back();
  // Tells which end is the higher one; vertex and rim get opposite flags, so their texts are
  // placed by opposite rules.
  const bool rising = rim[1] > vertex[1];
  plot.marks.push_back(
      {Mark::Kind::Dot, vertex[0], vertex[1], "vertex " + fixed(vertex[1], 9, 4), kMarkColour, false, rising});
  plot.marks.push_back({Mark::Kind::Dot, rim[0], rim[1], "rim " + fixed(rim[1], 9, 4), kMarkColour, true, !rising});
  return plot;
}

// Both curves use the same radii, so the taper of the feed can be read against the isotropic case.
// The axis ends at 1.1 to leave room above the peak of 1.
Plot amplitudePlot(const DesignEvaluation& s, const std::string& unit) {
  const APMAP& ap = s.aperture;
  Plot plot;
  plot.id = "amplitude";
  plot.title = "Aperture amplitude";
  plot.xLabel = "Aperture radius (" + unit + ")";
  plot.yLabel = "Relative field amplitude (peak = 1)";
  plot.width = kHalfWidth;
  plot.y = AxisRange{0.0, 1.1};
  std::vector<Point2> iso, feed;
  iso.reserve(APMAP::kRows);
  feed.reserve(APMAP::kRows);
  for (int i = 0; i < APMAP::kRows; ++i) {
    iso.push_back({ap.RHO[i], ap.AMP[i]});
    feed.push_back({ap.RHO[i], ap.AMPF[i]});
  }
  plot.curves.push_back({iso, "#777777", "isotropic feed", 1.8, kDashed});
  plot.curves.push_back({feed, kMainColour, feedLegend(s), 2.2});
  plot.marks.push_back({Mark::Kind::VerticalLine, s.antenna.design.DSUB / 2, 0.0, "subreflector shadow", kMarkColour});
  return plot;
}

Plot lossPlot(const DesignEvaluation& s) {
  const BeamwidthSearch& l = s.losses;
  const float best = l.grid[l.gridBest].value;
  // Shows the grid from half to one and a half times the best beamwidth. A value becomes an index
  // by subtracting the grid's first value, which holds only for a grid in steps of 1 degree. With
  // a grid from 10 and a best value of 40 the indices are 20 - 10 = 10 and 60 - 10 = 50, and both
  // are kept within the grid.
  const std::size_t first = static_cast<std::size_t>(std::max(0.0f, std::round(best * 0.5f) - l.grid.front().value));
  const std::size_t last =
      std::min(l.grid.size() - 1, static_cast<std::size_t>(std::round(best * 1.5f) - l.grid.front().value));
  Plot plot;
  plot.id = "losses";
  plot.title = "Illumination losses against feed beamwidth";
  plot.xLabel = "Feed beamwidth (degrees) at the " + fixed(std::fabs(l.level), 8, 2) + " dB level";
  plot.yLabel = "Loss (dB)";
  plot.width = kHalfWidth;
  // Losses are negative here, so the axis ends at 0. The bottom lies at least 1.5 dB below the
  // least total, on a half dB: -1.85 gives -3.35, then -3.5.
  plot.y = AxisRange{std::floor((l.least.total - 1.5) * 2.0) / 2.0, 0.0};
  plot.curves.push_back(
      {columnSeries(l.grid, first, last, [](const SweepRow& r) { return r.spill; }), kSubColour, "spillover", 1.8});
  plot.curves.push_back(
      {columnSeries(l.grid, first, last, [](const SweepRow& r) { return r.taper; }), "#2e7d32", "taper", 1.8});
  plot.curves.push_back(
      {columnSeries(l.grid, first, last, [](const SweepRow& r) { return r.total; }), "#111111", "total", 2.6});
  // The line stands at the refined optimum, not at the grid's best point. The comparison with the
  // middle of the range tells on which side of the plot the line lies, for placing its text.
  plot.marks.push_back({Mark::Kind::VerticalLine, l.least.value, 0.0,
                        "least total " + fixed(l.least.total, 8, 3) + " dB at " + fixed(l.least.value, 8, 1) + "\u00b0",
                        kMarkColour, l.least.value > (l.grid[first].value + l.grid[last].value) / 2, true});
  if (s.feedGiven) {
    // Spillover and taper are added so that the dot can be compared with the total curve.
    plot.marks.push_back({Mark::Kind::Dot, s.feed.FBW, s.feed.SPILL + s.feed.TAPLOSS, "given feed", kMainColour});
  }
  return plot;
}

Plot patternPlot(const DesignEvaluation& s, const AnglePattern& p) {
  Plot plot;
  plot.id = "pattern";
  plot.title = "Far-field pattern at " + fixed(p.frequencyGhz, 9, 4) + " GHz";
  plot.xLabel = "Angle from antenna axis (degrees)";
  plot.yLabel = "Level (dBi)";
  plot.width = kFullWidth;
  plot.height = 500.0;
  // A directivity of 38.2 gives 43.2, then 50, and an axis from -20 to 50, so the peak keeps at
  // least 5 dB of room.
  const double top = std::ceil((p.directivityDbi + 5.0) / 10.0) * 10.0;
  plot.y = AxisRange{top - 70.0, top};
  // A pattern without angles gets an axis from 0 to 1, since the last angle of an empty list
  // cannot be read.
  plot.x = AxisRange{0.0, p.angle.empty() ? 1.0 : p.angle.back()};
  plot.curves.push_back({series(p.angle, p.level), kMainColour, feedLegend(s), 1.6});
  plot.marks.push_back({Mark::Kind::HorizontalLine, 0.0, p.directivityDbi,
                        "directivity " + fixed(p.directivityDbi, 9, 2) + " dBi", kMarkColour, true});
  return plot;
}

}  // namespace rf::report

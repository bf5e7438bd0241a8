/*
 * Turns the tolerance sweep of a design evaluation into a block of HTML and into a JSON object.
 * Both entry points give an empty result without a sweep: an empty string or JSON null. The HTML
 * path plots the sweep's arrays against its offsets, renders the plots as inline SVG and ends with
 * a paragraph of text; the JSON path writes the arrays and figures as they stand. The test
 * evaluation::breaksSymmetry divides the cases throughout: where it holds, the section gains a
 * second gain curve, a squint plot and a longer note.
 */
#include "report/tolerance_section.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "report/nice_numbers.hpp"
#include "report/svg_plot.hpp"
#include "report/xml_text.hpp"

namespace rf::report {
namespace {

using evaluation::ToleranceKind;
using evaluation::ToleranceSweep;

std::string number(double value, int decimals) { return decimalText(value, decimals); }

// Completes the phrase "falls by 0.1 dB ..." in note, so both outcomes have to read on from it. An
// empty offset means that the sweep did not reach the drop.
std::string offsetText(const std::optional<double>& offset, const std::string& unit) {
  return offset ? "at " + number(*offset, 4) + " " + unit : "only beyond the swept offsets";
}

const char* what(const ToleranceSweep& t) {
  return t.kind == ToleranceKind::FeedAxial || t.kind == ToleranceKind::FeedLateral ? "the feed" : "the subreflector";
}

// What the offset is, in the plot's title and the note.
std::string motion(const ToleranceSweep& t) {
  // The tilt leaves first, because the wording below speaks of a shift and would call it an offset
  // of the subreflector.
  if (t.kind == ToleranceKind::SubTilt) return "a tilt of the subreflector about its vertex";
  const char* direction = evaluation::breaksSymmetry(t.kind) ? "a lateral offset of " : "an axial offset of ";
  return direction + std::string(what(t));
}

std::string offsetAxis(const ToleranceSweep& t, const std::string& unit) {
  // A tilt is in degrees whatever the study's length unit; note picks its unit by the same test.
  if (t.kind == ToleranceKind::SubTilt) return "Tilt in the E plane, the axis towards +x (degrees)";
  if (evaluation::breaksSymmetry(t.kind)) return "Offset along x, in the E plane (" + unit + ")";
  return "Offset along the axis, positive away from the main reflector (" + unit + ")";
}

// Pairs the arrays by index over the length of x, so y needs at least as many values; an empty x
// gives an empty curve. The values are narrowed to single precision.
std::vector<Point2> curve(const std::vector<double>& x, const std::vector<double>& y) {
  std::vector<Point2> points;
  for (std::size_t i = 0; i < x.size(); ++i) points.push_back({static_cast<float>(x[i]), static_cast<float>(y[i])});
  return points;
}

// A plot against the offset, its curves still to come.
Plot offsetPlot(const ToleranceSweep& t, const std::string& unit, const char* id, const std::string& title,
                const char* yLabel) {
  // The title is the caller's text followed directly by motion(t), so that text must end in a
  // blank, as "Gain against " does. The id names the plot's clip path, so two plots on one page
  // need different ids.
  Plot plot;
  plot.id = id;
  plot.title = title + motion(t);
  plot.xLabel = offsetAxis(t, unit);
  plot.yLabel = yLabel;
  plot.width = 760.0;
  return plot;
}

Plot gainPlot(const ToleranceSweep& t, const std::string& unit) {
  Plot plot = offsetPlot(t, unit, "tolerance", "Gain against ", "Gain (dBi)");
  const bool squints = evaluation::breaksSymmetry(t.kind);
  plot.curves.push_back({curve(t.offsets, t.gainDbi), "#1f5fa8", squints ? "PO, beam peak" : "PO", 1.8});
  // Both curves share a colour, so the dashes and the thinner line tell them apart; the note calls
  // this one "the dashed curve".
  if (squints) plot.curves.push_back({curve(t.offsets, t.onAxisGainDbi), "#1f5fa8", "PO, on the axis", 1.4, kDashed});
  // The levels are measured down from the design gain, not from the peak of the sweep: a design
  // gain of 45.0 dBi puts the lines at 44.9 and 44.5.
  for (const double drop : {0.1, 0.5}) {
    Mark m;
    m.kind = Mark::Kind::HorizontalLine;
    m.y = t.designGainDbi - drop;
    m.text = "\u2212" + number(drop, 1) + " dB";
    m.colour = "#b00020";
    plot.marks.push_back(m);
  }
  return plot;
}

Plot squintPlot(const ToleranceSweep& t, const std::string& unit) {
  Plot plot = offsetPlot(t, unit, "tolerance-squint", "Squint of the beam against ", "Squint towards +x (degrees)");
  plot.curves.push_back({curve(t.offsets, t.squintDeg), "#1f5fa8", "PO", 1.8});
  return plot;
}

// Needs at least one mode count, since the first one seeds both bounds. Counts 3, 5, 4 give "3 to
// 5"; 4, 4 gives "4".
std::string modeRange(const ToleranceSweep& t) {
  int least = t.modes.front(), most = t.modes.front();
  for (const int m : t.modes) {
    least = std::min(least, m);
    most = std::max(most, m);
  }
  return least == most ? std::to_string(most) : std::to_string(least) + " to " + std::to_string(most);
}

std::string note(const ToleranceSweep& t, const std::string& unit) {
  const std::string offsetUnit = t.kind == ToleranceKind::SubTilt ? "degrees" : unit;
  std::string text = "Physical optics at each offset, " + motion(t) +
                     ", the rest of the budget held: the gain falls by 0.1 dB " +
                     offsetText(t.offsetAt01Db, offsetUnit) + " and by 0.5 dB " +
                     offsetText(t.offsetAt05Db, offsetUnit) + " (the nearer side). ";
  // The early return keeps the on-axis offsets and the mode range out of the text, so modeRange is
  // not called for a sweep that keeps the symmetry.
  if (!evaluation::breaksSymmetry(t.kind))
    return text + "An axial offset keeps the antenna a body of revolution: the beam does not squint.";
  return text +
         "The offset breaks the body of revolution: the gain is at the beam's peak, found in the E plane, the "
         "dashed curve on the axis, which falls by 0.1 dB " +
         offsetText(t.onAxisOffsetAt01Db, offsetUnit) + " and by 0.5 dB " +
         offsetText(t.onAxisOffsetAt05Db, offsetUnit) +
         ". The main reflector's incident field is expanded in the azimuthal modes "
         "m = \u2212M..M about the axis, each radiated on its own, M raised until the beam no longer changes (M = " +
         modeRange(t) + ").";
}

}  // namespace

std::string toleranceSection(const evaluation::DesignEvaluation& s, const std::string& unit) {
  if (!s.tolerance) return {};
  const ToleranceSweep& t = *s.tolerance;
  std::string html = "<h2>Tolerances</h2>\n" + renderSvg(gainPlot(t, unit));
  if (evaluation::breaksSymmetry(t.kind)) html += renderSvg(squintPlot(t, unit));
  // The plots are markup and go in as they are; the note is plain text and is escaped here, once,
  // with the unit inside it.
  return html + "<p class=\"note\">" + xmlEscape(note(t, unit)) + "</p>\n";
}

Json toleranceJson(const evaluation::DesignEvaluation& s) {
  if (!s.tolerance) return Json(nullptr);
  const ToleranceSweep& t = *s.tolerance;
  // A drop that was not reached is written as null, which keeps its key in the object and distinct
  // from an offset of zero.
  const auto optional = [](const std::optional<double>& v) { return v ? Json(*v) : Json(nullptr); };
  return {{"kind", evaluation::toleranceKindName(t.kind)},
          {"offsets", t.offsets},
          {"gain_dbi", t.gainDbi},
          {"on_axis_gain_dbi", t.onAxisGainDbi},
          {"squint_deg", t.squintDeg},
          {"modes", t.modes.empty() ? Json(nullptr) : Json(t.modes)},
          {"design_gain_dbi", t.designGainDbi},
          {"offset_at_0_1_db", optional(t.offsetAt01Db)},
          {"offset_at_0_5_db", optional(t.offsetAt05Db)},
          {"on_axis_offset_at_0_1_db", optional(t.onAxisOffsetAt01Db)},
          {"on_axis_offset_at_0_5_db", optional(t.onAxisOffsetAt05Db)}};
}

}  // namespace rf::report

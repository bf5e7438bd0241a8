#include "report/tolerance_section.hpp"

#include <cmath>
#include <cstdio>
#include <vector>

#include "report/nice_numbers.hpp"
#include "report/svg_plot.hpp"
#include "report/xml_text.hpp"

namespace rf::report {
namespace {

using evaluation::ToleranceSweep;

std::string number(double value, int decimals) { return decimalText(value, decimals); }

std::string offsetText(const std::optional<double>& offset, const std::string& unit) {
  return offset ? number(*offset, 4) + " " + unit : "beyond the swept offsets";
}

const char* what(const ToleranceSweep& t) {
  return t.kind == evaluation::ToleranceKind::FeedAxial ? "the feed" : "the subreflector";
}

}  // namespace

std::string toleranceSection(const evaluation::DesignEvaluation& s, const std::string& unit) {
  if (!s.tolerance) return {};
  const ToleranceSweep& t = *s.tolerance;
  Plot plot;
  plot.id = "tolerance";
  plot.title = std::string("Gain against an axial offset of ") + what(t);
  plot.xLabel = "Offset along the axis, positive away from the main reflector (" + unit + ")";
  plot.yLabel = "Gain (dBi)";
  plot.width = 760.0;
  std::vector<Point2> curve;
  for (std::size_t i = 0; i < t.offsets.size(); ++i)
    curve.push_back({static_cast<float>(t.offsets[i]), static_cast<float>(t.gainDbi[i])});
  plot.curves.push_back({curve, "#1f5fa8", "PO", 1.8});
  for (const double drop : {0.1, 0.5}) {
    Mark m;
    m.kind = Mark::Kind::HorizontalLine;
    m.y = t.designGainDbi - drop;
    m.text = "\u2212" + number(drop, 1) + " dB";
    m.colour = "#b00020";
    plot.marks.push_back(m);
  }
  const std::string note = std::string("Physical optics at each offset of ") + what(t) +
                           " along the axis, the rest of the budget held: the gain falls by 0.1 dB at " +
                           offsetText(t.offsetAt01Db, unit) + " and by 0.5 dB at " + offsetText(t.offsetAt05Db, unit) +
                           " (the nearer side). An axial offset keeps the antenna a body of revolution: the beam "
                           "does not squint.";
  return "<h2>Tolerances</h2>\n" + renderSvg(plot) + "<p class=\"note\">" + xmlEscape(note) + "</p>\n";
}

Json toleranceJson(const evaluation::DesignEvaluation& s) {
  if (!s.tolerance) return Json(nullptr);
  const ToleranceSweep& t = *s.tolerance;
  const auto optional = [](const std::optional<double>& v) { return v ? Json(*v) : Json(nullptr); };
  return {{"kind", evaluation::toleranceKindName(t.kind)},
          {"offsets", t.offsets},
          {"gain_dbi", t.gainDbi},
          {"squint_deg", t.squintDeg},
          {"design_gain_dbi", t.designGainDbi},
          {"offset_at_0_1_db", optional(t.offsetAt01Db)},
          {"offset_at_0_5_db", optional(t.offsetAt05Db)}};
}

}  // namespace rf::report

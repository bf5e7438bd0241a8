/*
 * Turns the gain budget and strut blockage of an evaluated design into an HTML fragment and into
 * JSON. budgetSection puts together the table, a note and, with struts, a pattern plot with its
 * own note, while budgetJson and strutsJson give the figures unrounded. Both forms take a line's
 * wording from wordsOf and sourceOf, so a change there reaches the page and the JSON together. The
 * exported functions test the optional parts first, and the helpers then dereference them without
 * a test of their own.
 */
#include "report/budget_section.hpp"

#include <cmath>
#include <cstdio>
#include <vector>

#include "report/nice_numbers.hpp"
#include "report/svg_plot.hpp"
#include "report/xml_text.hpp"

namespace rf::report {
namespace {

using evaluation::BudgetItem;
using evaluation::BudgetLine;
using evaluation::GainBudget;
using evaluation::StrutBlockage;

// A budget line's JSON key, its label and where it comes from.
struct LineWords {
  const char *key, *label, *source;
};

// A new budget item needs a case here: callers turn these pointers into strings, which the null
// pointers of the last return cannot become. Alignment has an empty source because its text
// depends on the design and is written by sourceOf.
LineWords wordsOf(BudgetItem item) {
  switch (item) {
    case BudgetItem::Diffraction:
      return {"diffraction_loss_db", "Diffraction", "physical optics less geometrical optics (--po)"};
    case BudgetItem::SubBlockage:
      return {
          "sub_blockage_db", "Subreflector blockage",
          "GO aperture field inside the subreflector's radius, (1 - share)^2; its diffraction is in the line above"};
    case BudgetItem::StrutBlockage:
      return {"strut_blockage_db", "Strut blockage",
              "GO field in both shadows of the struts, (1 - share)^2 (--struts)"};
    case BudgetItem::MainSurface:
      return {"main_surface_loss_db", "Main reflector surface", "Ruze, exp(-(4 pi rms/wavelength)^2) (--surface-rms)"};
    case BudgetItem::SubSurface:
      return {"sub_surface_loss_db", "Subreflector surface", "Ruze, the same form (--surface-rms)"};
    case BudgetItem::Mismatch:
      return {"mismatch_loss_db", "Mismatch", "1 - |reflection|^2 of the return loss into the feed (--po)"};
    case BudgetItem::Alignment:
      return {"alignment_loss_db", "Alignment", ""};
  }
  return {};
}

// "the feed moved 0.1 along the axis and 0.1 across, the subreflector
// tilted 1 degrees": the moves that are not zero.
std::string movesText(const evaluation::Alignment& a) {
  // Called only when at least one of the two moves is not zero, so the phrase does not end at
  // "moved".
  const auto moved = [&](const char* what, double axial, double lateral) {
    std::string t = what;
    if (axial != 0.0) t += " " + shortText(axial) + " along the axis";
    if (axial != 0.0 && lateral != 0.0) t += " and";
    if (lateral != 0.0) t += " " + shortText(lateral) + " across";
    return t;
  };
  std::vector<std::string> parts;
  if (a.feedAxial != 0.0 || a.feedLateral != 0.0) parts.push_back(moved("the feed moved", a.feedAxial, a.feedLateral));
  if (a.subAxial != 0.0 || a.subLateral != 0.0)
    parts.push_back(moved("the subreflector moved", a.subAxial, a.subLateral));
  if (a.subTiltDeg != 0.0) parts.push_back("the subreflector tilted " + shortText(a.subTiltDeg) + " degrees");
  if (parts.empty()) return "nothing moved";
  std::string text = parts[0];
  for (std::size_t i = 1; i < parts.size(); ++i) text += ", " + parts[i];
  return text;
}

std::string sourceOf(const BudgetLine& l, const evaluation::DesignEvaluation& s) {
  if (l.item != BudgetItem::Alignment || !s.alignment) return wordsOf(l.item).source;
  std::string text = "PO with " + movesText(s.alignment->moved);
  if (s.alignment->squintDeg) {
    char squint[64];
    std::snprintf(squint, sizeof squint, ", the beam's peak %.3f degrees off the axis", *s.alignment->squintDeg);
    text += squint;
  }
  return text + " (--feed-offset, --sub-offset, --sub-tilt)";
}

// The test is made on the rounded text, not on the value: "-0.00" holds nothing but zeros, sign
// and point and loses its sign, while "-0.01" keeps it.
std::string number(double value, int decimals) {
  const std::string shown = decimalText(value, decimals);
  // A loss that rounds to nothing is shown as 0, not -0.
  return shown.find_first_not_of("-0.") == std::string::npos ? shown.substr(shown[0] == '-' ? 1 : 0) : shown;
}

// Escapes the two text columns only. The dB and efficiency cells go in as they are, so callers
// must pass text without markup characters.
std::string row(const std::string& what, const std::string& db, const std::string& efficiency,
                const std::string& source) {
  return "<tr><td>" + xmlEscape(what) + "</td><td class=\"num\">" + db + "</td><td class=\"num\">" + efficiency +
         "</td><td>" + xmlEscape(source) + "</td></tr>\n";
}

// Needs s.budget to be set. The rows run from the GO directivity through the losses, in the
// budget's own order, to the gain.
std::string table(const evaluation::DesignEvaluation& s) {
  const GainBudget& b = *s.budget;
  std::string t = "<table>\n<caption>Gain budget</caption>\n";
  t += "<tr><th></th><th>dB</th><th>Aperture efficiency</th><th>From</th></tr>\n";
  t += row("GO directivity", number(b.goDirectivityDbi, 2) + " dBi", number(b.goEfficiency, 4),
           "aperture field of the traced rays, with the feed's spillover and taper");
  for (const BudgetLine& l : b.lines) {
    // A loss that was not computed still gets its row and its efficiency, so the reader sees that
    // the step is left out of the sum rather than zero.
    t += row(wordsOf(l.item).label, l.db ? number(*l.db, 3) : "not computed", number(l.efficiency, 4), sourceOf(l, s));
  }
  t += row("Gain", number(b.gainDbi, 2) + " dBi", number(b.gainEfficiency, 4), "the sum");
  return t + "</table>\n";
}

// Stops at the end of the shorter column, so columns of unequal length lose their tail instead of
// being read past the end.
std::vector<Point2> series(const std::vector<double>& x, const std::vector<double>& y) {
  std::vector<Point2> out;
  for (std::size_t i = 0; i < x.size() && i < y.size(); ++i)
    out.push_back({static_cast<float>(x[i]), static_cast<float>(y[i])});
  return out;
}

std::string strutPlot(const StrutBlockage& b) {
  Plot plot;
  plot.id = "strut-pattern";
  plot.title = "GO patterns with the struts' shadows";
  plot.xLabel = "Angle from antenna axis (degrees)";
  plot.yLabel = "Level (dBi)";
  plot.width = 1140.0;
  plot.height = 460.0;
  // The top is the next multiple of 10 at least 5 dB above the first level of the open pattern:
  // 42.3 gives 47.3, then 50, and an axis from -30 to 50. Without a pattern the axis runs from -80
  // to 0.
  const double top = std::ceil((b.open.empty() ? 0.0 : b.open.front() + 5.0) / 10.0) * 10.0;
  plot.y = AxisRange{top - 80.0, top};
  plot.curves.push_back({series(b.angleDeg, b.open), "#9a9a9a", "Without struts", 1.4});
  plot.curves.push_back({series(b.angleDeg, b.coE), "#1f5fa8", "E plane", 1.6});
  plot.curves.push_back({series(b.angleDeg, b.co45), "#2a8a2a", "45\u00b0 plane", 1.4, kDashDot});
  plot.curves.push_back({series(b.angleDeg, b.coH), "#c05a00", "H plane", 1.4, kDashed});
  return renderSvg(plot);
}

// The fractions are stored as parts of one and shown as percentages, so 0.031 prints as 3.10 %.
// The result is plain text, which the caller must escape.
std::string strutNote(const StrutBlockage& b) {
  const evaluation::StrutRequest& r = b.request;
  return std::to_string(r.count) + " struts " + number(r.width, 3) + " wide from radius " + number(r.footRadius, 3) +
         " on the main reflector to the subreflector's rim, the first at " + number(r.angleDeg, 1) +
         "\u00b0 from the E plane: they shadow " + number(100.0 * b.blockedAreaFraction, 2) + " % of the annulus and " +
         number(100.0 * b.blockedFraction, 2) + " % of its GO field (" + number(100.0 * b.planeWaveFraction, 2) +
         " % in the collimated field's shadow, " + number(100.0 * b.sphericalFraction, 2) +
         " % in the subreflector field's shadow on the main reflector), a gain loss of " + number(b.lossDb, 3) +
         " dB. The patterns are the GO aperture integral with the shadowed field taken out; the struts' own "
         "scattering beyond their shadows is not modelled.";
}

}  // namespace

// The budget decides about the whole section: without one the result is empty, even when the
// design has strut results.
std::string budgetSection(const evaluation::DesignEvaluation& s) {
  if (!s.budget) return {};
  std::string h = "<h2>Gain budget</h2>\n<div class=\"tables\">\n" + table(s) + "</div>\n";
  std::string note = "Losses in dB from the GO directivity to the gain, each with the aperture efficiency after it.";
  // By the Ruze form the gain goes as x^2 exp(-x^2) with x = 4 pi rms/wavelength, which is
  // greatest at x = 1. A combined rms of 0.2 mm thus gives a wavelength of 2.51 mm, or about 119
  // GHz.
  if (s.budget->gainPeakGhz)
    note += " With these surface errors the gain peaks at " + number(*s.budget->gainPeakGhz, 2) +
            " GHz (wavelength 4\u03c0 times the combined rms), the upper useful frequency.";
  h += "<p class=\"note\">" + xmlEscape(note) + "</p>\n";
  if (s.struts) h += strutPlot(*s.struts) + "<p class=\"note\">" + xmlEscape(strutNote(*s.struts)) + "</p>\n";
  return h;
}

// Writes each loss twice: under its own key at the top level, for direct lookup, and in "lines",
// which keeps the budget's order and adds the words and the efficiency. A loss not computed is
// null in both places.
Json budgetJson(const evaluation::DesignEvaluation& s) {
  if (!s.budget) return Json(nullptr);
  const GainBudget& b = *s.budget;
  Json j = {{"go_directivity_dbi", b.goDirectivityDbi},
            {"go_aperture_efficiency", b.goEfficiency},
            {"gain_dbi", b.gainDbi},
            {"aperture_efficiency", b.gainEfficiency},
            {"gain_peak_ghz", b.gainPeakGhz ? Json(*b.gainPeakGhz) : Json(nullptr)}};
  Json lines = Json::array();
  double surface = 0.0;
  for (const BudgetLine& l : b.lines) {
    const Json db = l.db ? Json(*l.db) : Json(nullptr);
    const LineWords words = wordsOf(l.item);
    j[words.key] = db;
    // Losses in dB add, so 0.12 and 0.05 make 0.17. A missing loss counts as zero, which keeps
    // surface_loss_db a number even when neither surface has a line.
    if (l.item == BudgetItem::MainSurface || l.item == BudgetItem::SubSurface) surface += l.db.value_or(0.0);
    lines.push_back({{"key", words.key},
                     {"label", words.label},
                     {"source", sourceOf(l, s)},
                     {"db", db},
                     {"aperture_efficiency", l.efficiency}});
  }
  j["surface_loss_db"] = surface;
  j["lines"] = lines;
  return j;
}

// The fractions stay parts of one here, unlike the percentages in strutNote. The pattern arrays
// are parallel: entry i of each level array belongs to entry i of pattern_angle_deg.
Json strutsJson(const evaluation::DesignEvaluation& s) {
  if (!s.struts) return Json(nullptr);
  const StrutBlockage& b = *s.struts;
  return {{"count", b.request.count},
          {"width", b.request.width},
          {"foot_radius", b.request.footRadius},
          {"angle_deg", b.request.angleDeg},
          {"blocked_field_fraction", b.blockedFraction},
          {"plane_wave_fraction", b.planeWaveFraction},
          {"spherical_wave_fraction", b.sphericalFraction},
          {"blocked_area_fraction", b.blockedAreaFraction},
          {"loss_db", b.lossDb},
          {"pattern_angle_deg", b.angleDeg},
          {"open_dbi", b.open},
          {"co_e_dbi", b.coE},
          {"co_45_dbi", b.co45},
          {"co_h_dbi", b.coH}};
}

}  // namespace rf::report

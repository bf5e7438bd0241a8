/*
 * Sets designs that share one set of inputs and one feed side by side, as an HTML page or as JSON.
 * The page's table is driven by a list of Row entries, each with a function that picks one figure
 * out of a design. The table calls these functions only for evaluated designs, which is why they
 * dereference the evaluation without a test. A design that was not evaluated keeps its column,
 * filled with dashes, and gets its reason from why, as it does in the JSON.
 */
#include "report/comparison_report.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>

#include "report/figures.hpp"
#include "report/html_report.hpp"
#include "report/nice_numbers.hpp"
#include "report/problem_text.hpp"
#include "report/xml_text.hpp"

namespace rf::report {
namespace {

// Indexed by a design's place in the list, so its GO and PO curves share a colour. There must be
// at least as many colours as designs; a longer comparison needs more entries here.
const char* const kColours[] = {"#1f5fa8", "#c05a00", "#2e7d32", "#8e24aa"};

std::string title(Geometry g) {
  switch (g) {
    case Geometry::Cassegrain:
      return "Cassegrain";
    case Geometry::Gregorian:
      return "Gregorian";
    case Geometry::RingFocus:
      break;
  }
  return "Ring-focus";
}

// The request decides, not the outcome: a design for which shaping was asked is titled as shaped
// even when no shaped pair could be made, so its note names the right column.
std::string title(const ComparedDesign& c) {
  if (!c.request.shape) return title(c.geometry);
  return "Shaped ring-focus (" + shaping::targetName(*c.request.shape) + ")";
}

// Only for a design that was not evaluated. The order of the tests matters: a shaping problem
// comes first, then a failed solution, and what is left must be a figure that is not finite, so
// notFinite is dereferenced without a test.
std::string why(const ComparedDesign& c) {
  if (c.shapeProblem) return "No shaped pair: " + problemText(*c.shapeProblem, c.request);
  if (!c.solved()) return "No solution: " + std::string(describeFault(c.fault));
  return "No usable solution: " + figureText(*c.notFinite) + " is not a finite number";
}

// A figure that is absent, infinite or not a number becomes a dash, so the row functions can
// return nothing where a design lacks the figure.
std::string number(std::optional<double> v, int decimals) {
  if (!v || !std::isfinite(*v)) return "\u2014";
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, *v);
  return text;
}

using Figure = std::function<std::optional<double>(const ComparedDesign&)>;

// One line of the table. Label and unit are plain text that the table escapes, and an empty unit
// marks a ratio or other bare number.
struct Row {
  std::string what, unit;
  int decimals;
  Figure figure;
};

// Guards the figures that exist only with a PO evaluation. It takes a plain function pointer, so
// the lambdas passed in must not capture anything. It also suits only figures that are plain
// numbers, which is why the optional sidelobe levels test for PO themselves.
std::optional<double> po(const ComparedDesign& c, double (*of)(const evaluation::PoEvaluation&)) {
  if (!c.evaluation->po) return std::nullopt;
  return of(*c.evaluation->po);
}

// The functions are stored in the rows and run after this call has returned, so they copy the
// helper `e` instead of holding a reference to it.
std::vector<Row> rows(const std::string& unit) {
  const auto e = [](const ComparedDesign& c) -> const DesignEvaluation& { return *c.evaluation; };
  return {
      {"Directivity, GO", "dBi", 2,
       [=](const ComparedDesign& c) {
         // The explicit optional gives both branches of the conditional one type; a bare number
         // beside nullopt would not compile.
         return e(c).pattern ? std::optional<double>(e(c).pattern->directivityDbi) : std::nullopt;
       }},
      {"Directivity, PO", "dBi", 2,
       [](const ComparedDesign& c) { return po(c, [](const auto& p) { return p.po.directivityDbi; }); }},
      {"Diffraction loss (PO \u2212 GO)", "dB", 2,
       [](const ComparedDesign& c) { return po(c, [](const auto& p) { return p.diffractionLossDb; }); }},
      {"Spillover", "dB", 3, [=](const ComparedDesign& c) { return std::optional<double>(e(c).feed.SPILL); }},
      {"Amplitude taper", "dB", 3, [=](const ComparedDesign& c) { return std::optional<double>(e(c).feed.TAPLOSS); }},
      {"Blockage", "dB", 3, [=](const ComparedDesign& c) { return std::optional<double>(e(c).blockageDb); }},
      {"Spill past the main reflector, PO", "", 4,
       [](const ComparedDesign& c) { return po(c, [](const auto& p) { return p.po.spillPastMain; }); }},
      {"First sidelobe, GO", "dB", 2, [](const ComparedDesign& c) { return c.goSidelobe; }},
      {"First sidelobe, PO E plane", "dB", 2,
       [](const ComparedDesign& c) { return c.evaluation->po ? c.evaluation->po->sidelobeE : std::nullopt; }},
      {"First sidelobe, PO H plane", "dB", 2,
       [](const ComparedDesign& c) { return c.evaluation->po ? c.evaluation->po->sidelobeH : std::nullopt; }},
      {"Peak cross-polar level, PO 45\u00b0 plane", "dB", 2,
       [](const ComparedDesign& c) { return po(c, [](const auto& p) { return p.crossPolarPeakDb; }); }},
      {"Return loss into the feed, PO", "dB", 2,
       [](const ComparedDesign& c) { return po(c, [](const auto& p) { return p.returnLossDb; }); }},
      {"Eccentricity", "", 5,
       [=](const ComparedDesign& c) {
         return e(c).shaping ? std::nullopt : std::optional<double>(e(c).antenna.design.ECC);  // no conic
       }},
      {"Feed to subreflector vertex", unit, 4,
       [=](const ComparedDesign& c) { return std::optional<double>(e(c).antenna.design.FEEDSUB); }},
  };
}

// The row number comes from the elevations in the request, so it is checked against the rows this
// design really has, and a missing one shows as a dash.
std::optional<double> noiseAt(const ComparedDesign& c, std::size_t row, bool gOverT) {
  const auto& noise = c.evaluation->noise;
  if (!noise || row >= noise->rows.size()) return std::nullopt;
  return gOverT ? noise->rows[row].gOverTDbK : std::optional<double>(noise->rows[row].antennaK);
}

// With --wide-angle or --elevations: the power behind the rim plane, and the
// noise temperature (and G/T) at the lowest and highest elevation.
std::vector<Row> wholeSphereRows(const EvaluationRequest& o) {
  // Asking for noise also brings in the rear power row; the temperature rows need at least one
  // elevation as well.
  std::vector<Row> r;
  if (!o.wholeSphere && !o.noise) return r;
  r.push_back({"Power behind the main reflector's rim plane, PO", "", 4, [](const ComparedDesign& c) {
                 const auto& p = c.evaluation->po;
                 return p && p->po.sphere ? std::optional<double>(p->po.sphere->fractions.rear) : std::nullopt;
               }});
  if (!o.noise || o.noise->elevationsDeg.empty()) return r;
  const std::vector<double>& el = o.noise->elevationsDeg;
  const std::size_t last = el.size() - 1;
  // Takes the first and last entries, which are the lowest and highest only if the list is in
  // ascending order. Elevations 5, 30 and 90 give rows for indices 0 and 2; a single elevation
  // gives index 0 once, so no row appears twice. The index is captured by value because the loop
  // is over when the functions run.
  for (const std::size_t i : last > 0 ? std::vector<std::size_t>{0, last} : std::vector<std::size_t>{0}) {
    const std::string at = " at " + decimalText(el[i], 2) + "\u00b0 elevation";
    r.push_back({"Antenna temperature" + at, "K", 2, [i](const ComparedDesign& c) { return noiseAt(c, i, false); }});
    if (o.noise->receiverK)
      r.push_back({"G/T" + at, "dB/K", 2, [i](const ComparedDesign& c) { return noiseAt(c, i, true); }});
  }
  return r;
}

std::string table(const EvaluationRequest& o, const std::vector<ComparedDesign>& designs, const std::string& unit) {
  // The caption goes by the number of designs alone: one more than the compared geometries is
  // taken to be the shaped pair.
  const bool shaped = designs.size() > evaluation::kComparedGeometries.size();
  std::string t = std::string("<table>\n<caption>The three geometries") + (shaped ? " and the shaped pair" : "") +
                  ", one feed</caption>\n<tr><th></th>";
  for (const ComparedDesign& c : designs) t += "<th>" + xmlEscape(title(c)) + "</th>";
  t += "<th></th></tr>\n";
  std::vector<Row> all = rows(unit);
  for (Row& row : wholeSphereRows(o)) all.push_back(std::move(row));
  for (const Row& row : all) {
    t += "<tr><td>" + xmlEscape(row.what) + "</td>";
    for (const ComparedDesign& c : designs)
      t += "<td class=\"num\">" + (c.evaluated() ? number(row.figure(c), row.decimals) : "\u2014") + "</td>";
    t += "<td>" + xmlEscape(row.unit) + "</td></tr>\n";
  }
  return t + "</table>\n";
}

std::vector<Point2> series(const std::vector<float>& x, const std::vector<float>& y) {
  std::vector<Point2> out;
  for (std::size_t i = 0; i < x.size() && i < y.size(); ++i) out.push_back({x[i], y[i]});
  return out;
}

// Levels are held at -400 or above, because a field of zero has a level of minus infinity, which
// has no place in a plot. That floor lies far below the range shown for usual directivities, so
// the visible curve does not change.
std::vector<Point2> series(const std::vector<double>& x, const std::vector<double>& y) {
  std::vector<Point2> out;
  for (std::size_t i = 0; i < x.size() && i < y.size(); ++i)
    out.push_back({static_cast<float>(x[i]), static_cast<float>(std::max(y[i], -400.0))});
  return out;
}

// GO patterns of every geometry, and the PO co-polar E plane with --po.
Plot patternPlot(const std::vector<ComparedDesign>& designs) {
  Plot plot;
  plot.id = "comparison-pattern";
  plot.title = "Far-field patterns of the three geometries";
  plot.xLabel = "Angle from antenna axis (degrees)";
  plot.yLabel = "Level (dBi)";
  plot.width = 1140.0;
  plot.height = 500.0;
  // This start value is only a floor for the maximum. The caller must make sure that at least one
  // evaluated design has a pattern, or the axis would be built from it.
  double top = -1e9, span = 1.0;
  for (std::size_t i = 0; i < designs.size(); ++i) {
    const ComparedDesign& c = designs[i];
    if (!c.evaluated() || !c.evaluation->pattern) continue;
    const AnglePattern& p = *c.evaluation->pattern;
    top = std::max<double>(top, p.directivityDbi);
    // Needs a pattern with at least one angle. The last pattern drawn sets the end of the angle
    // axis for all curves.
    span = p.angle.back();
    plot.curves.push_back({series(p.angle, p.level), kColours[i], title(c) + ", GO", 1.4, kDashed});
    if (c.evaluation->po) {
      const po::PoPatterns& q = c.evaluation->po->po.patterns;
      plot.curves.push_back({series(q.angleDeg, q.coE), kColours[i], title(c) + ", PO E plane", 1.6});
    }
  }
  // The greatest directivity plus 5 dB, rounded up to a multiple of 10: 46 gives 51, then 60, and
  // an axis from -20 to 60. One common scale lets the curves be compared by eye.
  top = std::ceil((top + 5.0) / 10.0) * 10.0;
  plot.y = AxisRange{top - 80.0, top};
  plot.x = AxisRange{0.0, span};
  return plot;
}

}  // namespace

std::string comparisonHtml(const EvaluationRequest& o, const std::vector<ComparedDesign>& designs) {
  const std::string unit(unitName(o.inputs.unit));
  std::string h = htmlPageStart("Dual-reflector geometries compared");
  h += "<h1>Ring-focus, Cassegrain and Gregorian compared</h1>\n";
  h += "<p class=\"lead\">F = " + fixed(o.inputs.focal, 9, 4) + " " + unit + ", D = " + fixed(o.inputs.diameter, 9, 4) +
       " " + unit + ", subreflector " + fixed(o.inputs.subDiameter, 9, 4) + " " + unit + ", f/D entry " +
       fixed(o.inputs.fdEntry, 9, 4) + "; every geometry lit by the same feed.</p>\n";
  h += "<div class=\"tables\">\n" + table(o, designs, unit) + "</div>\n";
  // Explains the columns of dashes in the table above.
  for (const ComparedDesign& c : designs) {
    if (!c.evaluated()) h += "<p class=\"note\">" + xmlEscape(title(c) + ": " + why(c)) + "</p>\n";
  }
  // Without this test patternPlot could be called with nothing to draw and no level to set its
  // axis by.
  const bool anyPattern = std::any_of(designs.begin(), designs.end(),
                                      [](const ComparedDesign& c) { return c.evaluated() && c.evaluation->pattern; });
  if (anyPattern) h += "<h2>Radiation</h2>\n" + renderSvg(patternPlot(designs));
  h +=
      "<p class=\"note\">" +
      xmlEscape(
          "Feed: " +
          (designs.empty() || !designs.front().request.feedBeamwidth
               ? std::string("none")
               : feedName(*designs.front().request.feedBeamwidth, o.feedLevel)) +
          " cos^q(\u03c8/2), the given one or the least-loss feed of the first geometry solved. GO: the "
          "aperture field of each geometry's ray mapping; the Cassegrain and Gregorian map the feed alike "
          "(\u03c1 = 2MF tan(\u03c8/2)) and differ only in physical optics, where the return loss into the feed shows what the classical "
          "subreflector's vertex sends back.") +
      "</p>\n";
  return h + "</body>\n</html>\n";
}

// Entry i of the list belongs to design i, since a design without a result leaves a short object
// and not a gap. A reader should look for "no_solution" before taking an entry for a full report.
Json comparisonJson(const std::vector<ComparedDesign>& designs) {
  Json list = Json::array();
  for (const ComparedDesign& c : designs) {
    if (c.evaluated()) {
      list.push_back(jsonReport(c.request, *c.evaluation));
    } else {
      list.push_back({{"geometry", std::string(geometryName(c.geometry))}, {"no_solution", why(c)}});
    }
  }
  Json j;
  j["schema_version"] = kJsonSchemaVersion;
  j["kind"] = "comparison";
  j["comparison"] = list;
  return j;
}

}  // namespace rf::report

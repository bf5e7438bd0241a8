#include "report/trade_report.hpp"

#include <charconv>
#include <cmath>

#include "report/dimension_report.hpp"
#include "report/figures.hpp"
#include "report/heat_map.hpp"
#include "report/html_report.hpp"
#include "report/xml_text.hpp"

namespace rf::report {
namespace {

using namespace evaluation;

// The column of the dimension report's line `key`: the dialog's digits, in
// full where its field would overflow into asterisks.
TradeColumn dimensionColumn(const DimensionLine& line, const std::string& unit, Geometry geometry) {
  const std::string_view key = line.key;
  const std::string columnUnit = line.kind == Quantity::Length ? unit : line.kind == Quantity::Angle ? "deg" : "1";
  return {std::string(key), columnUnit, [key, geometry](const TradeDesign& t) {
            if (!t.solved()) return std::string();
            for (const DimensionLine& l : dimensionLines(geometry, &t)) {
              if (l.key == key) return shownDigits(l);
            }
            return std::string();
          }};
}

// The dialog's field, blanks trimmed on both sides (a NaN is left-aligned).
std::string solvedOnly(const TradeDesign& t, float value, int w, int d) {
  if (!t.solved()) return {};
  std::string text = fixed(value, w, d);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string subDiameterText(const TradeDesign& t) { return shortestText(t.subDiameter); }
std::string fdEntryText(const TradeDesign& t) { return shortestText(t.fdEntry); }
std::string angleText(const TradeDesign& t) { return solvedOnly(t, subtendedAngle(t.design), 8, 3); }
std::string beamwidthText(const TradeDesign& t) { return solvedOnly(t, t.least.value, 8, 1); }
std::string spillText(const TradeDesign& t) { return solvedOnly(t, t.least.spill, 8, 3); }
std::string taperText(const TradeDesign& t) { return solvedOnly(t, t.least.taper, 8, 3); }
std::string totalText(const TradeDesign& t) { return solvedOnly(t, t.least.total, 8, 3); }
std::string directivityText(const TradeDesign& t) { return t.DIRDB ? solvedOnly(t, *t.DIRDB, 9, 2) : ""; }
std::string efficiencyText(const TradeDesign& t) {
  return solvedOnly(t, static_cast<float>(100.0 * apertureEfficiency(t.least.total)), 8, 2);
}
std::string reasonText(const TradeDesign& t) { return std::string(t.reason); }
std::string noteText(const TradeDesign& t) { return t.atSearchEdge ? std::string(kAtSearchEdge) : std::string(); }

std::string csvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

std::string designName(const TradeDesign& t, const std::string& unit) {
  return "subreflector " + shortestText(t.subDiameter) + " " + unit + ", f/D entry " + shortestText(t.fdEntry);
}

std::string tip(const TradeDesign& t, const std::string& unit) {
  if (!reasonText(t).empty()) return designName(t, unit) + ": no solution, " + reasonText(t);
  return designName(t, unit) + ": total loss " + fixed(t.least.total, 8, 3) + " dB at a feed beamwidth of " +
         fixed(t.least.value, 8, 1) + "\u00b0" + (t.atSearchEdge ? "; " + noteText(t) : "");
}

HeatMap lossMap(const TradeStudy& s, const std::string& unit) {
  HeatMap map;
  map.id = "trade-map";
  map.title = "Total loss of the best feed at " + fixed(std::fabs(s.feedLevel), 8, 2) + " dB edge level";
  map.xLabel = "Subreflector diameter, " + unit;
  map.yLabel = "f/D entry";
  map.valueLabel = "dB";
  for (const float v : s.subDiameters) map.columns.push_back(shortestText(v));
  for (const float v : s.fdEntries) map.rows.push_back(shortestText(v));
  for (const TradeDesign& t : s.designs) {
    map.values.push_back(reasonText(t).empty() ? std::optional<double>(t.least.total) : std::nullopt);
    map.tips.push_back(tip(t, unit));
  }
  map.marked = s.best;
  if (s.best) map.markText = "best: " + tip(s.designs[*s.best], unit);
  return map;
}

std::string designsTable(const TradeStudy& s, const std::string& unit) {
  const std::vector<TradeColumn> columns = tradeColumns(s, unit);
  std::string h = "<table class=\"study\">\n<caption>Designs by total loss</caption>\n<tr><th>Rank</th>";
  for (const TradeColumn& c : columns) h += "<th>" + xmlEscape(c.name) + "<br/>" + xmlEscape(c.unit) + "</th>";
  h += "</tr>\n";
  int rank = 0;
  for (const std::size_t i : byTotalLoss(s)) {
    const TradeDesign& t = s.designs[i];
    h += std::string(s.best == i ? "<tr class=\"best\">" : "<tr>") + "<td class=\"num\">" +
         (t.ranked() ? std::to_string(++rank) : "") + "</td>";
    for (const TradeColumn& c : columns) {
      const bool text = c.name == "no_solution" || c.name == "note";
      h += (text ? "<td>" : "<td class=\"num\">") + xmlEscape(c.text(t)) + "</td>";
    }
    h += "</tr>\n";
  }
  return h + "</table>\n";
}

std::string summary(const TradeStudy& s, const std::string& unit) {
  std::size_t solved = 0;
  for (const TradeDesign& t : s.designs) solved += reasonText(t).empty() ? 1 : 0;
  std::string p = "<p class=\"lead\">Main reflector F = " + fixed(s.focal, 9, 4) + " " + unit +
                  ", D = " + fixed(s.diameter, 9, 4) + " " + unit + "; " + std::to_string(s.subDiameters.size()) +
                  " subreflector diameters \u00d7 " + std::to_string(s.fdEntries.size()) + " f/D entries, " +
                  std::to_string(solved) + " of " + std::to_string(s.designs.size()) +
                  " designs solved. Each design's feed is the cos^q(\u03c8/2) feed of least total loss at " +
                  fixed(std::fabs(s.feedLevel), 8, 2) + " dB edge level";
  if (s.frequency) p += "; directivity at " + fixed(*s.frequency, 9, 4) + " GHz";
  p += ".</p>\n";
  if (s.best) p += "<p class=\"lead\"><b>Best design:</b> " + xmlEscape(tip(s.designs[*s.best], unit)) + ".</p>\n";
  return p;
}

const char* const kStudyStyle =
    "table.study td, table.study th { border-bottom: 1px solid #e3e3e3; }\n"
    "table.study th { font-weight: normal; color: #333; text-align: right; vertical-align: bottom; }\n"
    "tr.best td { background: #fde8ea; font-weight: bold; }\n";

}  // namespace

std::string shortestText(float value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

std::vector<TradeColumn> tradeColumns(const TradeStudy& s, const std::string& unit) {
  std::vector<TradeColumn> c = {{"sub_diameter", unit, subDiameterText}, {"fd_entry", "f/D or -deg", fdEntryText}};
  for (const DimensionLine& line : dimensionLines(s.geometry, nullptr))
    c.push_back(dimensionColumn(line, unit, s.geometry));
  c.insert(c.end(), {
                        {"subtended_angle", "deg", angleText},
                        {"feed_beamwidth", "deg", beamwidthText},
                        {"spillover", "dB", spillText},
                        {"taper", "dB", taperText},
                        {"total_loss", "dB", totalText},
                    });
  if (s.frequency) {
    c.push_back({"directivity", "dBi", directivityText});
    c.push_back({"illumination_efficiency", "%", efficiencyText});
  }
  c.push_back({"no_solution", "reason", reasonText});
  c.push_back({"note", "text", noteText});
  return c;
}

std::string tradeCsv(const TradeStudy& s, const std::string& unit) {
  const std::vector<TradeColumn> columns = tradeColumns(s, unit);
  std::string csv;
  for (std::size_t k = 0; k < columns.size(); ++k)
    csv += (k ? "," : "") + csvField(columns[k].name + " [" + columns[k].unit + "]");
  csv += "\n";
  for (const TradeDesign& t : s.designs) {
    for (std::size_t k = 0; k < columns.size(); ++k) csv += (k ? "," : "") + csvField(columns[k].text(t));
    csv += "\n";
  }
  return csv;
}

std::string tradeHtml(const TradeStudy& s) {
  const std::string unit(unitName(s.unit));
  const std::string name = s.geometry == Geometry::Cassegrain  ? "Cassegrain"
                           : s.geometry == Geometry::Gregorian ? "Gregorian"
                                                               : "Ring-focus";
  std::string h = htmlPageStart(name + " antenna trade study", kStudyStyle);
  h += "<h1>" + (s.geometry == Geometry::RingFocus ? std::string("Ring-focus Cassegrain") : "Classical " + name) +
       " antenna: trade study</h1>\n" + summary(s, unit);
  h += "<h2>Total loss over subreflector diameter and f/D entry</h2>\n" + renderHeatMap(lossMap(s, unit));
  h += "<p class=\"note\">Each cell is one design; hovering shows its numbers. Grey cells have no solution; the "
       "table below gives the reason.</p>\n";
  h += "<h2>Designs</h2>\n" + designsTable(s, unit);
  return h + "</body>\n</html>\n";
}

}  // namespace rf::report

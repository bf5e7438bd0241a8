/*
 * Writes a trade study as a CSV, a part's CSV with its leading lines, or an HTML page of heat maps
 * and tables. tradeColumns pairs the name and unit of a column with a function from a design to
 * its text; the CSV and the page's table of designs both run through these columns and so show the
 * same digits. Ranks are numbered from the orders that byTotalLoss, byPoDirectivity and studyOrder
 * give. The wording of reasons and problems also goes into the JSON, where reading a part back
 * matches it literally.
 */
#include "report/trade_report.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "report/dimension_report.hpp"
#include "report/figures.hpp"
#include "report/heat_map.hpp"
#include "report/html_report.hpp"
#include "report/trade_json.hpp"
#include "report/xml_text.hpp"

namespace rf::report {
namespace {

using namespace evaluation;

// The column of the dimension report's line `key`: the dialog's digits, in
// full where its field would overflow into asterisks.
TradeColumn dimensionColumn(const DimensionLine& line, const std::string& unit, Geometry geometry) {
  // The function returned below keeps this view and not a copy, so the characters of line.key have
  // to outlive the column.
  const std::string_view key = line.key;
  std::string columnUnit = line.kind == Quantity::Length ? unit : line.kind == Quantity::Angle ? "deg" : "1";
  // For a ring focus the heading names the signed ratio instead of calling the figure a plain
  // number.
  if (key == "eccentricity" && geometry == Geometry::RingFocus) columnUnit = "signed TWOC/TWOA";
  // Builds the design's dimension lines anew for each cell and picks the one with this key;
  // without a solution or a matching line the cell is empty.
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
  // In "12.5  " the last character that is not blank is at 3, so erasing starts at 4. If all are
  // blank, npos + 1 wraps to 0 and the text becomes empty.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The two entries are inputs and exist for unsolved designs too, so they do not go through
// solvedOnly.
std::string subDiameterText(const TradeDesign& t) { return shortestText(t.subDiameter); }
std::string fdEntryText(const TradeDesign& t) { return shortestText(t.fdEntry); }
// The angle is computed before solvedOnly looks at the design; for an unsolved one the result is
// dropped.
std::string angleText(const TradeDesign& t) { return solvedOnly(t, subtendedAngle(t.design), 8, 3); }
std::string beamwidthText(const TradeDesign& t) { return solvedOnly(t, t.least.value, 8, 1); }
std::string spillText(const TradeDesign& t) { return solvedOnly(t, t.least.spill, 8, 3); }
std::string taperText(const TradeDesign& t) { return solvedOnly(t, t.least.taper, 8, 3); }
std::string totalText(const TradeDesign& t) { return solvedOnly(t, t.least.total, 8, 3); }
std::string directivityText(const TradeDesign& t) {
  return t.directivityDbi ? solvedOnly(t, *t.directivityDbi, 9, 2) : "";
}
std::string efficiencyText(const TradeDesign& t) {
  // Shown in percent, so 0.8 becomes 80, while the JSON keeps the fraction.
  return solvedOnly(t, static_cast<float>(100.0 * apertureEfficiency(t.least.total)), 8, 2);
}
// An empty text means there is a solution; tip, lossMap and summary use it as that test.
std::string reasonText(const TradeDesign& t) { return t.noSolution ? noSolutionText(*t.noSolution, t.fault) : ""; }
// This and the next three depend on t.po alone, which is absent for a design without
// physical-optics figures.
std::string poDirectivityText(const TradeDesign& t) { return t.po ? fixed(t.po->directivityDbi, 9, 3) : ""; }
std::string diffractionText(const TradeDesign& t) { return t.po ? fixed(t.po->diffractionLossDb, 8, 3) : ""; }
std::string powerRatioText(const TradeDesign& t) { return t.po ? fixed(t.po->powerRatio, 8, 4) : ""; }
std::string poDensityText(const TradeDesign& t) { return t.po ? fixed(t.po->density, 6, 2) : ""; }

// Needs t.po to be set, which noteText makes sure of before calling.
std::string warningCodes(const TradeDesign& t) {
  std::string codes;
  for (const po::Warning& w : t.po->warnings) codes += (codes.empty() ? "" : " ") + w.code;
  return codes;
}

// The search-edge mark, or why physical optics gave no figures, or its warnings.
std::string noteText(const TradeDesign& t) {
  // The first case that applies wins: a design at the search edge shows only that mark, even if
  // physical optics gave warnings.
  if (t.atSearchEdge) return std::string(kAtSearchEdge);
  if (t.poProblem) return tradePoProblemText(*t.poProblem);
  if (t.po && !t.po->warnings.empty()) return "physical-optics warnings: " + warningCodes(t);
  return {};
}

// Quotes a field only when it holds a comma, a quote or a line break, and doubles the quotes
// inside: say "a", b becomes "say ""a"", b".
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
  // An unsolved design returns here, before its feed figures are used.
  if (!reasonText(t).empty()) return designName(t, unit) + ": no solution, " + reasonText(t);
  const std::string po = t.po ? "; PO directivity " + poDirectivityText(t) + " dBi" : "";
  const std::string note = noteText(t);
  return designName(t, unit) + ": total loss " + fixed(t.least.total, 8, 3) + " dB at a feed beamwidth of " +
         fixed(t.least.value, 8, 1) + "\u00b0" + po + (note.empty() ? "" : "; " + note);
}

std::string bestText(const TradeStudy& s, const std::string& unit) {
  const char* by = s.po == PoChoice::None ? "best: " : "best by PO directivity: ";
  // s.best is an index into s.designs; without a best design the text is empty.
  return s.best ? by + tip(s.designs[*s.best], unit) : std::string();
}

HeatMap lossMap(const TradeStudy& s, const std::string& unit) {
  HeatMap map;
  map.id = "trade-map";
  // The sign of the edge level is dropped, so -10 reads as 10 dB.
  map.title = "Total loss of the best feed at " + fixed(std::fabs(s.feedLevel), 8, 2) + " dB edge level";
  map.xLabel = "Subreflector diameter, " + unit;
  map.yLabel = "f/D entry";
  map.valueLabel = "dB";
  for (const float v : s.subDiameters) map.columns.push_back(shortestText(v));
  for (const float v : s.fdEntries) map.rows.push_back(shortestText(v));
  // Values and tips are appended in the order of s.designs, so that order has to be the one in
  // which the heat map lays out its cells.
  for (const TradeDesign& t : s.designs) {
    // A design without solution has no value and shows as a grey cell. One at the search edge is
    // solved and keeps its loss, though it carries the note.
    map.values.push_back(reasonText(t).empty() ? std::optional<double>(t.least.total) : std::nullopt);
    map.tips.push_back(tip(t, unit));
  }
  map.marked = s.best;
  map.markText = bestText(s, unit);
  return map;
}

HeatMap poMap(const TradeStudy& s, const std::string& unit) {
  // Starts from the loss map to keep its axes, tips and marked cell; only the id, title, value
  // label and values are replaced. The id has to change because both maps stand on the same page.
  HeatMap map = lossMap(s, unit);
  map.id = "po-map";
  // Needs the study's frequency to be set.
  map.title = "Directivity by physical optics at " + fixed(*s.frequency, 9, 4) + " GHz";
  map.valueLabel = "dBi";
  for (std::size_t i = 0; i < s.designs.size(); ++i) {
    const TradeDesign& t = s.designs[i];
    // Solved designs that are not ranked by physical optics lose the loss value taken over from
    // the first map and turn grey.
    map.values[i] = t.poRanked() ? std::optional<double>(t.po->directivityDbi) : std::nullopt;
  }
  return map;
}

// Rank (1 up) of each design in `order` that `counts`, by index; 0 for the rest.
template <class Counts>
std::vector<std::size_t> ranks(const TradeStudy& s, const std::vector<std::size_t>& order, Counts counts) {
  // A design that does not count uses up no rank: with the order 4, 1, 3 and design 1 not
  // counting, design 4 gets rank 1, design 3 rank 2 and design 1 keeps 0.
  std::vector<std::size_t> rank(s.designs.size(), 0);
  std::size_t next = 0;
  for (const std::size_t i : order) {
    if (counts(s.designs[i])) rank[i] = ++next;
  }
  return rank;
}

std::vector<std::size_t> goRanks(const TradeStudy& s) {
  return ranks(s, byTotalLoss(s), [](const TradeDesign& t) { return t.ranked(); });
}

// Rank 0 means unranked and leaves the cell blank.
std::string rankText(std::size_t rank) { return rank ? std::to_string(rank) : std::string(); }

// How far physical optics moved a design: up by n, down by n, or not.
std::string moveText(std::size_t goRank, std::size_t poRank) {
  // From GO rank 5 to PO rank 2 is up 3. The smaller rank is always subtracted from the larger, so
  // the unsigned difference cannot wrap.
  if (goRank == poRank) return "=";
  return goRank > poRank ? "\u25b2" + std::to_string(goRank - poRank) : "\u25bc" + std::to_string(poRank - goRank);
}

std::string cell(const std::string& text) { return "<td class=\"num\">" + xmlEscape(text) + "</td>"; }

std::string rankingTable(const TradeStudy& s, const std::string& unit) {
  const std::vector<std::size_t> go = goRanks(s);
  std::string h =
      "<table class=\"study ranking\">\n<caption>Ranks by geometrical and by physical optics</caption>\n"
      "<tr><th>PO rank</th><th>GO rank</th><th>Change</th><th>sub_diameter<br/>" +
      xmlEscape(unit) +
      "</th><th>fd_entry</th><th>total_loss<br/>dB</th><th>directivity<br/>dBi</th>"
      "<th>po_directivity<br/>dBi</th><th>diffraction_loss<br/>dB</th><th>note</th></tr>\n";
  std::size_t poRank = 0;
  // Each design listed here takes the next rank without a further test, so the rank is simply its
  // place in byPoDirectivity.
  for (const std::size_t i : byPoDirectivity(s)) {
    const TradeDesign& t = s.designs[i];
    ++poRank;
    h += std::string(go[i] == poRank ? "<tr>" : "<tr class=\"moved\">") + cell(std::to_string(poRank)) +
         cell(rankText(go[i])) + cell(moveText(go[i], poRank)) + cell(subDiameterText(t)) + cell(fdEntryText(t)) +
         cell(totalText(t)) + cell(directivityText(t)) + cell(poDirectivityText(t)) + cell(diffractionText(t)) +
         "<td>" + xmlEscape(noteText(t)) + "</td></tr>\n";
  }
  return h + "</table>\n";
}

std::string designsTable(const TradeStudy& s, const std::string& unit) {
  const bool po = s.po != PoChoice::None;
  const std::vector<TradeColumn> columns = tradeColumns(s, unit);
  const std::vector<std::size_t> order = studyOrder(s);
  const std::vector<std::size_t> go = goRanks(s);
  // With physical optics the rank counts only designs it ranked, and the GO rank gets a column of
  // its own; without it the two are the same and one column is enough.
  const std::vector<std::size_t> rank = po ? ranks(s, order, [](const TradeDesign& t) { return t.poRanked(); }) : go;
  std::string h = std::string("<table class=\"study\">\n<caption>Designs by ") +
                  (po ? "directivity by physical optics" : "total loss") + "</caption>\n<tr><th>Rank</th>" +
                  (po ? "<th>GO rank</th>" : "");
  for (const TradeColumn& c : columns) h += "<th>" + xmlEscape(c.name) + "<br/>" + xmlEscape(c.unit) + "</th>";
  h += "</tr>\n";
  // All designs in studyOrder get a row; those without a rank have a blank rank cell.
  for (const std::size_t i : order) {
    const TradeDesign& t = s.designs[i];
    // Comparing the optional with an index is false when there is no best design, so no row is
    // highlighted then.
    h += std::string(s.best == i ? "<tr class=\"best\">" : "<tr>") + cell(rankText(rank[i])) +
         (po ? cell(rankText(go[i])) : "");
    for (const TradeColumn& c : columns) {
      // The two columns of prose are known by name, so renaming them in tradeColumns would make
      // them lose their own alignment here.
      const bool text = c.name == "no_solution" || c.name == "note";
      h += (text ? "<td>" : "<td class=\"num\">") + xmlEscape(c.text(t)) + "</td>";
    }
    h += "</tr>\n";
  }
  return h + "</table>\n";
}

std::string poSummary(const TradeStudy& s) {
  if (s.po == PoChoice::None) return {};
  const std::string which = s.po == PoChoice::All
                                ? "every ranked design"
                                : "the " + std::to_string(s.poBest) + " ranked designs of least total loss";
  // Starts with a blank because summary appends it to a finished sentence. The number with figures
  // can be below the number asked for, since physical optics may fail for a design.
  return " Physical optics of " + which + " (" + std::to_string(byPoDirectivity(s).size()) +
         " with figures), each with its feed of least total loss as a cos^q feed and sampling raised until "
         "converged; ranked by the directivity physical optics gives, diffraction loss included.";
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
  // The full stop ends the sentence begun above, whether or not the frequency was added to it.
  p += "." + poSummary(s) + "</p>\n";
  if (s.best) {
    const char* by = s.po == PoChoice::None ? "Best design:" : "Best design by physical optics:";
    p += "<p class=\"lead\"><b>" + std::string(by) + "</b> " + xmlEscape(tip(s.designs[*s.best], unit)) + ".</p>\n";
  }
  if (const std::string note = rangeEndNote(s); !note.empty()) p += "<p class=\"note\">" + xmlEscape(note) + "</p>\n";
  return p;
}

// Styles the classes that designsTable and rankingTable give their rows: best for the highlighted
// design, moved for a changed rank.
const char* const kStudyStyle =
    "table.study td, table.study th { border-bottom: 1px solid #e3e3e3; }\n"
    "table.study th { font-weight: normal; color: #333; text-align: right; vertical-align: bottom; }\n"
    "tr.best td { background: #fde8ea; font-weight: bold; }\n"
    "tr.moved td { background: #fff4d6; }\n";

}  // namespace

// `fault` matters only for NoSolution::Fault. readNoSolution finds a reason by comparing these
// texts, so no two of them may read the same.
std::string noSolutionText(evaluation::NoSolution why, DesignFault fault) {
  switch (why) {
    case evaluation::NoSolution::ZeroEntry:
      return "an f/D of 0 is neither a ratio nor an angle";
    case evaluation::NoSolution::Fault:
      return std::string(describeFault(fault));
    case evaluation::NoSolution::NotFinite:
      break;
  }
  return "the figures of this design do not come out as finite numbers";
}

// Shown as the design's note and stored in the JSON, from which tradePoProblemNamed recognises the
// problem, so the three texts must stay distinct.
std::string tradePoProblemText(evaluation::TradePoProblem problem) {
  switch (problem) {
    case evaluation::TradePoProblem::Unsupported:
      return "physical optics not computed: the model needs a hyperbolic subreflector that every feed ray meets";
    case evaluation::TradePoProblem::FeedAtSubreflector:
      return "physical optics not usable: the feed point is at or past the subreflector";
    case evaluation::TradePoProblem::NotFinite:
      break;
  }
  return "physical optics not usable: its figures are not finite numbers";
}

std::string rangeEndNote(const TradeStudy& s) {
  std::string where;
  // The best design may lie at an end of both ranges; the two are joined with "and", as in "the
  // largest subreflector diameter searched, 0.5 and the smallest f/D entry searched, 0.3".
  for (const evaluation::RangeEnd& end : bestAtRangeEnds(s)) {
    char value[32];
    // %g gives at most six significant digits, so the text fits the buffer with room to spare.
    std::snprintf(value, sizeof value, "%g", static_cast<double>(end.value));
    where += std::string(where.empty() ? "" : " and ") + (end.largest ? "the largest " : "the smallest ") +
             (end.range == evaluation::RangeEnd::Range::SubDiameter ? "subreflector diameter" : "f/D entry") +
             " searched, " + value;
  }
  if (where.empty()) return {};
  return "The best design lies at " + where + ": a study extended past it may find a better one.";
}

std::string shortestText(float value) {
  char text[32];
#ifdef __EMSCRIPTEN__
  // Its library has no to_chars of a float: the fewest digits that read back.
  for (int digits = 1; digits <= 9; ++digits) {
    // Nine significant digits are enough to read back any finite float, so the loop always ends on
    // a faithful text; 0.1 already stops at one digit. A NaN equals nothing, so it runs to the end
    // and keeps its last text.
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    if (std::strtof(text, nullptr) == value) break;
  }
  return text;
#else
  const auto result = std::to_chars(text, text + sizeof text, value);
  // to_chars writes no terminating zero, so the end of the text has to come from result.ptr.
  return std::string(text, result.ptr);
#endif
}

std::vector<TradeColumn> tradeColumns(const TradeStudy& s, const std::string& unit) {
  std::vector<TradeColumn> c = {{"sub_diameter", unit, subDiameterText}, {"fd_entry", "f/D or -deg", fdEntryText}};
  // Passing no design gives the lines for their keys and kinds alone, so the columns depend on the
  // geometry and not on any one design.
  for (const DimensionLine& line : dimensionLines(s.geometry, nullptr))
    c.push_back(dimensionColumn(line, unit, s.geometry));
  c.insert(c.end(), {
                        {"subtended_angle", "deg", angleText},
                        {"feed_beamwidth", "deg", beamwidthText},
                        {"spillover", "dB", spillText},
                        {"taper", "dB", taperText},
                        {"total_loss", "dB", totalText},
                    });
  // The efficiency follows from the loss alone, but like the JSON it is given only with the
  // directivity.
  if (s.frequency) {
    c.push_back({"directivity", "dBi", directivityText});
    c.push_back({"illumination_efficiency", "%", efficiencyText});
  }
  if (s.po != PoChoice::None) {
    c.insert(c.end(), {{"po_directivity", "dBi", poDirectivityText},
                       {"diffraction_loss", "dB", diffractionText},
                       {"power_ratio", "1", powerRatioText},
                       {"po_density", "1", poDensityText}});
  }
  // These two come last and are there for every study, so unsolved designs always have a place for
  // their reason.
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
  // Rows keep the study's order and not the ranking, so the rows of consecutive parts can be
  // strung together by joined. Each row ends with a line end, which csvPart relies on to count
  // designs and to notice a cut.
  for (const TradeDesign& t : s.designs) {
    for (std::size_t k = 0; k < columns.size(); ++k) csv += (k ? "," : "") + csvField(columns[k].text(t));
    csv += "\n";
  }
  return csv;
}

// csvPart reads these three lines in this order. dump() without an indent stays on one line, which
// reading them line by line requires.
std::string tradePartCsv(const TradeStudy& part, const std::string& unit) {
  return "# program: " + std::string(kProgram) + "\n# study: " + tradeInputsJson(part).dump() +
         "\n# part: " + partJson(part).dump() + "\n" + tradeCsv(part, unit);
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
  // The map is drawn only when physical optics was asked for all ranked designs; with a choice of
  // the best few, most cells could have no figure, and the ranking table below lists those few.
  if (s.po == PoChoice::All) {
    h += "<h2>Directivity by physical optics</h2>\n" + renderHeatMap(poMap(s, unit));
    h += "<p class=\"note\">Grey cells: no solution, not ranked, or no physical-optics figures.</p>\n";
  }
  if (s.po != PoChoice::None) {
    h += "<h2>Ranking by physical optics</h2>\n" + rankingTable(s, unit);
    h += "<p class=\"note\">GO rank: by total loss (the geometrical-optics directivity); PO rank: by the "
         "directivity physical optics gives. Shaded rows moved; \u25b2 n: up n places.</p>\n";
  }
  h += "<h2>Designs</h2>\n" + designsTable(s, unit);
  h += "<p class=\"note\">" + xmlEscape(kEccentricityNote) + "</p>\n";
  return h + "</body>\n</html>\n";
}

}  // namespace rf::report

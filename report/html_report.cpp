/*
 * Turns a finished design evaluation into one self-contained HTML page, returned as a string.
 * htmlReport picks the wording for the geometry, then appends the sections in page order: tables,
 * drawings, illumination, radiation, warnings and the further analyses. The table builders collect
 * rows of plain strings and hand them to table(), which does the escaping, while plots arrive as
 * ready SVG markup from renderSvg. The evaluation is read and not changed, and its optional parts
 * are tested before they are used. The page is also declared as XML, so whatever is appended has
 * to be well formed.
 */
#include "report/html_report.hpp"

#include <cmath>
#include <cstdio>
#include <vector>

#include "report/band_section.hpp"
#include "report/budget_section.hpp"
#include "report/dimension_report.hpp"
#include "report/figures.hpp"
#include "report/monte_carlo_section.hpp"
#include "report/noise_section.hpp"
#include "report/po_notes.hpp"
#include "report/po_section.hpp"
#include "report/tolerance_section.hpp"
#include "report/xml_text.hpp"

namespace rf::report {
namespace {

// Goes into the page unescaped, so in a page read as XML it must hold no less-than sign or
// ampersand. The num class is the one table() gives the second cell of a row; its white-space: pre
// keeps the leading blanks of padded numbers, which keeps the digits aligned.
const char* const kStyle = R"(
body { font-family: Helvetica, Arial, sans-serif; font-size: 14px; line-height: 1.35; color: #111; margin: 24px auto; max-width: 1160px; padding: 0 10px; }
h1 { font-size: 22px; margin: 0 0 4px 0; }
h2 { font-size: 16px; margin: 22px 0 8px 0; border-bottom: 1px solid #ccc; padding-bottom: 3px; }
p.lead { margin: 0 0 14px 0; color: #444; }
div.tables { display: flex; flex-wrap: wrap; align-items: flex-start; gap: 36px; }
table { border-collapse: collapse; }
caption { text-align: left; font-weight: bold; padding-bottom: 4px; }
td, th { padding: 1px 8px 1px 2px; text-align: left; vertical-align: top; }
td.num { text-align: right; font-family: "DejaVu Sans Mono", Consolas, monospace; font-size: 13px; white-space: pre; }
tr:nth-child(even) td { background: #f4f6f9; }
div.plots { display: flex; flex-wrap: wrap; align-items: flex-start; gap: 16px 20px; }
svg { max-width: 100%; height: auto; }
p.note { color: #444; font-size: 13px; margin: 4px 0 0 0; max-width: 1140px; }
div.warnings { border: 2px solid #b00020; background: #fff4f4; padding: 6px 12px; margin: 12px 0; }
)";

// The first cell is the label, the second a right-aligned number and later ones plain text, so the
// order within a row matters. A row needs at least one cell, since row[0] is read without a check;
// rows may differ in length. Callers pass raw text, as escaping it beforehand would escape it
// twice.
std::string table(const std::string& caption, const std::vector<std::vector<std::string>>& rows) {
  std::string s = "<table>\n<caption>" + xmlEscape(caption) + "</caption>\n";
  for (const auto& row : rows) {
    s += "<tr><td>" + xmlEscape(row[0]) + "</td>";
    for (std::size_t i = 1; i < row.size(); ++i)
      s += (i == 1 ? "<td class=\"num\">" : "<td>") + xmlEscape(row[i]) + "</td>";
    s += "</tr>\n";
  }
  return s + "</table>\n";
}

std::string inputsTable(const EvaluationRequest& o, const DesignEvaluation& s, const std::string& unit) {
  // The sign of the entry decides its meaning: 0.5 is an effective f/D, while -100 stands for a
  // full feed angle of 100 degrees. Zero takes the angle label.
  const std::string fdText = o.inputs.fdEntry > 0.0f ? "effective f/D" : "\u2212feed full angle, degrees";
  // The level is shown without its sign, so 10 and -10 both read as 10.00 dB down. A missing
  // beamwidth or frequency prints as "none".
  return table("Inputs", {{"Main reflector focal length", fixed(o.inputs.focal, 9, 4), unit},
                          {"Main diameter", fixed(o.inputs.diameter, 9, 4), unit},
                          {"Subreflector diameter", fixed(o.inputs.subDiameter, 9, 4), unit},
                          {"f/D entry", fixed(o.inputs.fdEntry, 9, 4), fdText},
                          {"Feed beamwidth", s.feedGiven ? fixed(s.feed.FBW, 8, 2) : "none",
                           s.feedGiven ? "degrees" : "(least loss used)"},
                          {"Feed level at beamwidth edge", fixed(std::fabs(o.feedLevel), 8, 2), "dB down"},
                          {"Frequency", o.frequency ? fixed(*o.frequency, 9, 4) : "none", o.frequency ? "GHz" : ""},
                          {"Length unit", unit, ""}});
}

std::string dimensionTable(const DesignEvaluation& s, const std::string& unit) {
  std::vector<std::vector<std::string>> rows;
  for (const DimensionLine& line : dimensionLines(s)) {
    rows.push_back({std::string(line.label), shownDigits(line), unitOf(line, unit)});
  }
  const DESIGN& d = s.antenna.design;
  // PSIE is in radians and dividing by DTR gives degrees. A half angle of 50 degrees prints as
  // 50.00 here and, doubled, as 100.000 in the next row.
  rows.push_back({"Feed half subtended angle:", fixed(d.PSIE / DTR, 9, 2), "degrees"});
  rows.push_back({"Subreflector subtended angle:", fixed(2.0f * d.PSIE / DTR, 9, 3), "degrees"});
  return table("Dimension report", rows);
}

// The shaped pair's checks by rays traced through its surfaces, and what it
// changed of the unshaped design.
std::string shapingTable(const DesignEvaluation& s, const std::string& unit) {
  // An unshaped design yields an empty string, so the caller can append the result without a test.
  if (!s.shaping) return {};
  const shaping::ShapingSummary& m = *s.shaping;
  // These errors can be tiny, and a fixed number of decimals would show them as zero: 0.0000032
  // prints as 3.20e-06, padded to nine characters.
  const auto sci = [](double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%9.2e", v);
    return std::string(text);
  };
  std::vector<std::vector<std::string>> rows = {
      {"Target aperture", m.target, ""},
      {"Path-length spread, " + std::to_string(m.check.rays) + " rays", sci(m.check.pathLengthError), unit},
      {"Largest cumulative power difference", sci(m.check.powerError), "of the total"},
      {"Largest ray tilt past the main reflector", sci(m.check.largestTilt), "radians"},
      {"Feed power missing the subreflector", fixed(float(m.check.spillover), 9, 5), "of the feed's"}};
  // Finds the dimension line with the same key to borrow its label, unit and decimals, so the old
  // and new values are shown to the same precision. A key without a matching line adds no row.
  for (const shaping::ChangedDimension& c : m.changed) {
    for (const DimensionLine& line : dimensionLines(s)) {
      if (line.key == c.key)
        rows.push_back({"Unshaped " + std::string(line.label), fixed(float(c.unshaped), 9, line.decimals),
                        unitOf(line, unit) + ", now " + shownDigits(line)});
    }
  }
  return table("Shaping", rows);
}

std::string lossTable(const DesignEvaluation& s, const std::string& unit) {
  const FEED& f = s.feed;
  const SweepRow& least = s.losses.least;
  std::vector<std::vector<std::string>> rows;
  // Without a given feed, s.feed is the feed of least loss, so its beamwidth is named here and the
  // comparison rows further down are left out.
  if (!s.feedGiven) rows.push_back({"Feed: beamwidth of least total loss", fixed(f.FBW, 8, 1), "degrees"});
  // The exponent q describes a cos^q feed alone; for another model the row names the model
  // instead.
  if (s.goFeedModel == evaluation::FeedModel::Cosq) {
    rows.push_back({"Feed pattern exponent q", fixed(f.QEXP, 9, 3), "cos^q(\u03c8/2)"});
  } else {
    rows.push_back(
        {"Feed model of these losses", std::string(evaluation::feedModelName(s.goFeedModel)), "its own amplitude"});
  }
  rows.push_back({"Spillover loss", fixed(f.SPILL, 8, 3), "dB"});
  rows.push_back({"Amplitude taper", fixed(f.TAPLOSS, 8, 3), "dB"});
  if (s.blockedAngle > 0.0f) rows.push_back({"Blockage", fixed(s.blockageDb, 8, 3), "dB"});
  rows.push_back({"Total", fixed(totalLoss(s), 8, 3), "dB"});
  if (s.feedGiven) {
    rows.push_back({"Beamwidth of least total loss", fixed(least.value, 8, 1), "degrees"});
    // The leading em space indents the row under the beamwidth it belongs to; ordinary blanks
    // would collapse in a label cell.
    rows.push_back({"\u2003spillover there", fixed(least.spill, 8, 3), "dB"});
    rows.push_back({"\u2003taper there", fixed(least.taper, 8, 3), "dB"});
    rows.push_back({"\u2003least total loss", fixed(least.total, 8, 3), "dB"});
  }
  if (s.pattern) {
    rows.push_back({"Wavelength", fixed(s.pattern->wavelength, 10, 5), unit});
    rows.push_back({"Directivity", fixed(s.pattern->directivityDbi, 9, 2), "dBi"});
  }
  return table("Feed and losses at " + fixed(std::fabs(s.losses.level), 8, 2) + " dB", rows);
}

// The page's title, heading and lead for the design's geometry.
struct Heading {
  // The fields are filled by position and share one type, so two swapped texts would still
  // compile. kind and frame go into the lead paragraph, rays into the note under the
  // cross-section.
  std::string title, heading, kind, frame, rays;
};

// The ring-focus text follows the switch, so a value outside the listed cases gets it too and the
// function cannot end without a result. Its heights start at the plane of the main reflector's
// inner edge, those of the two classical designs at the vertex.
Heading heading(Geometry g) {
  const std::string vertexFrame = "heights above the main reflector's vertex";
  switch (g) {
    case Geometry::Cassegrain:
      return {"Cassegrain antenna design report", "Classical Cassegrain antenna: design report",
              "On-axis Cassegrain (hyperboloidal subreflector between the main reflector and its focus)", vertexFrame,
              "Rays leave the feed, reflect at the subreflector as if from the main reflector's focus, and leave the "
              "main reflector parallel to the axis; the main reflector's centre, in the subreflector's shadow, is "
              "blocked."};
    case Geometry::Gregorian:
      return {"Gregorian antenna design report", "Classical Gregorian antenna: design report",
              "On-axis Gregorian (ellipsoidal subreflector beyond the main reflector's focus)", vertexFrame,
              "Rays leave the feed, reflect at the subreflector through the main reflector's focus to the other "
              "side of the axis, and leave the main reflector parallel to the axis; the main reflector's centre, in "
              "the subreflector's shadow, is blocked."};
    case Geometry::RingFocus:
      break;
  }
  return {"Ring-focus antenna design report", "Ring-focus Cassegrain antenna: design report",
          "Displaced-axis single-offset Cassegrain",
          "heights above the vertex plane (the plane of the main reflector's inner edge)",
          "Rays leave the feed, reflect at the subreflector towards the main reflector and leave it parallel to the "
          "axis; each half of the main reflector is served by the focal-ring point on the opposite side of the "
          "axis."};
}

// The sweep's steps and range are typed into the text, so they must be kept in step with the sweep
// itself. For a best beamwidth of 100° the stated plot range is 50° to 150°.
std::string lossNote(const DesignEvaluation& s) {
  std::string note =
      "Spillover, taper and total loss of a cos^q(\u03c8/2) feed whose beamwidth is swept in 1\u00b0 steps (1\u00b0 to "
      "359\u00b0) "
      "at a fixed edge level, then in 0.1\u00b0 steps around the least total loss; the plot shows half to one and a "
      "half "
      "times the best beamwidth.";
  if (s.blockedAngle > 0.0f)
    note += " The total includes the blockage loss: the feed's power inside " + fixed(s.blockedAngle / DTR, 8, 2) +
            "\u00b0 of the axis, which the subreflector sends into the main reflector's hole or its own shadow.";
  // A minimum at the end of the range may not be a true one, since the loss could go on falling
  // beyond it.
  if (s.losses.atRangeEnd) note += " The least total loss lies at the end of the swept range.";
  return note;
}

}  // namespace

// Leaves the body and html elements open for the caller to close. The title is escaped, but style
// is inserted as it stands, after kStyle, so its rules win over equally specific ones there.
std::string htmlPageStart(const std::string& title, const std::string& style) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE html>\n"
         "<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"en\" xml:lang=\"en\">\n<head>\n"
         "<meta charset=\"UTF-8\"/>\n<title>" +
         xmlEscape(title) + "</title>\n<style>" + std::string(kStyle) + style + "</style>\n</head>\n<body>\n";
}

std::string htmlReport(const EvaluationRequest& o, const DesignEvaluation& s) {
  const std::string unit = std::string(unitName(o.inputs.unit));
  Heading page = heading(s.antenna.kind);
  // Shaping replaces just the description and the ray note, whose talk of a focus no longer holds;
  // title, heading and height reference stay those of the geometry.
  if (s.shaping) {
    page.kind = "Shaped displaced-axis dual reflector (" + s.shaping->target + " aperture)";
    page.rays =
        "Rays leave the feed, reflect at the shaped subreflector towards the main reflector and leave it parallel to "
        "the axis, spaced so that the aperture carries the target's power; a shaped pair has no focus.";
  }
  std::string h = htmlPageStart(page.title);
  h += "<h1>" + xmlEscape(page.heading) + "</h1>\n";
  h += "<p class=\"lead\">" + xmlEscape(page.kind) + ", F = " + fixed(o.inputs.focal, 9, 4) + " " + unit +
       ", D = " + fixed(o.inputs.diameter, 9, 4) + " " + unit + ", subreflector " + fixed(o.inputs.subDiameter, 9, 4) +
       " " + unit + ". Lengths in " + unit + ", " + xmlEscape(page.frame) + ".</p>\n";
  h += "<h2>Design</h2>\n<div class=\"tables\">\n" + inputsTable(o, s, unit) + dimensionTable(s, unit) +
       lossTable(s, unit) + shapingTable(s, unit) + "</div>\n";
  h += "<h2>Geometry</h2>\n" + renderSvg(crossSectionPlot(s, unit));
  h += "<p class=\"note\">" + xmlEscape(page.rays) + "</p>\n";
  h += "<div class=\"plots\">\n" + renderSvg(feedRegionPlot(s, unit)) + renderSvg(profilePlot(s, unit)) + "</div>\n";
  h += "<h2>Illumination</h2>\n<div class=\"plots\">\n" + renderSvg(amplitudePlot(s, unit)) + renderSvg(lossPlot(s)) +
       "</div>\n";
  h += "<p class=\"note\">" + xmlEscape(lossNote(s)) + "</p>\n";
  if (s.pattern) {
    h += "<h2>Radiation</h2>\n" + renderSvg(patternPlot(s, *s.pattern));
    // The blockage wording depends on the same blockedAngle test as the row in lossTable and the
    // sentence in lossNote, so the three agree.
    h += "<p class=\"note\">Absolute level: the pattern normalised on axis plus the directivity, which adds the "
         "spillover and "
         "taper losses" +
         std::string(s.blockedAngle > 0.0f ? " and the blockage loss" : "") +
         " to that of the full disc; diffraction at the subreflector rim is not included.</p>\n";
  }
  // From here on, sections that take the whole evaluation are appended without a test, while the
  // Monte Carlo and band sections take the optional's content and so need one before the
  // dereference.
  h += warningsBox(s);
  h += poSection(s);
  h += budgetSection(s);
  h += toleranceSection(s, unit);
  if (s.monteCarlo) h += monteCarloSection(*s.monteCarlo, unit);
  h += wholeSphereSection(s);
  h += noiseSection(o, s);
  if (s.band) h += bandSection(*s.band);
  h += "</body>\n</html>\n";
  return h;
}

}  // namespace rf::report

/*
 * Renders one band sweep three ways: as an HTML section with plots and a table, as JSON arrays and
 * as CSV. One list of columns feeds all three, pairing each heading and CSV name with a function
 * that takes the figure from a point, so a column added there reaches the table, the JSON and the
 * CSV together. The plots pick their curves from the same list by position. The reflection is
 * added separately to the JSON and the CSV, and the converged flags to the JSON alone.
 */
#include "report/band_section.hpp"

#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "report/nice_numbers.hpp"
#include "report/svg_plot.hpp"
#include "report/xml_text.hpp"

namespace rf::report {
namespace {

using evaluation::BandPoint;
using Figure = std::function<double(const BandPoint&)>;

std::string number(double value, int decimals) { return decimalText(value, decimals); }

// The columns of the table and the CSV: heading, CSV name, decimals, figure.
struct Column {
  const char* heading;
  const char* csvName;
  // Applies to the HTML table only; the CSV prints nine significant digits and the JSON takes the
  // value unrounded.
  int decimals;
  Figure figure;
};

// Built on the first call and shared afterwards. The order is the column order of the table and
// the CSV, and plots() indexes into it from 1 to 6, so a column inserted before the end shifts the
// curves unless those indices change too.
const std::vector<Column>& columns() {
  static const std::vector<Column> kColumns{
      {"Frequency (GHz)", "frequency_ghz", 4, [](const BandPoint& p) { return double(p.frequencyGhz); }},
      {"GO directivity (dBi)", "go_directivity_dbi", 3, [](const BandPoint& p) { return p.goDirectivityDbi; }},
      {"PO directivity (dBi)", "po_directivity_dbi", 3, [](const BandPoint& p) { return p.poDirectivityDbi; }},
      {"Aperture efficiency", "aperture_efficiency", 4, [](const BandPoint& p) { return p.apertureEfficiency; }},
      {"Diffraction loss (dB)", "diffraction_loss_db", 3, [](const BandPoint& p) { return p.diffractionLossDb; }},
      {"Cross-polar peak (dB)", "cross_polar_peak_db", 2, [](const BandPoint& p) { return p.crossPolarPeakDb; }},
      {"Return loss (dB)", "return_loss_db", 2, [](const BandPoint& p) { return p.returnLossDb; }},
      {"Surface loss (dB)", "surface_loss_db", 3, [](const BandPoint& p) { return p.surfaceLossDb; }},
  };
  return kColumns;
}

std::string table(const BandSweep& band) {
  std::string t = "<table>\n<caption>Physical optics across the band</caption>\n<tr>";
  for (const Column& c : columns()) t += "<th>" + xmlEscape(c.heading) + "</th>";
  t += "</tr>\n";
  for (const BandPoint& p : band.points) {
    t += "<tr>";
    // The same list in the same order made the heading row, so cells and headings stay aligned.
    for (const Column& c : columns()) t += "<td class=\"num\">" + number(c.figure(p), c.decimals) + "</td>";
    t += "</tr>\n";
  }
  return t + "</table>\n";
}

// Pairs each point's frequency with the figure, narrowed to single precision for the plot, in the
// order of the sweep.
std::vector<Point2> series(const BandSweep& band, const Figure& figure) {
  std::vector<Point2> out;
  for (const BandPoint& p : band.points) out.push_back({p.frequencyGhz, static_cast<float>(figure(p))});
  return out;
}

Plot plotAgainstFrequency(const std::string& id, const std::string& title, const std::string& yLabel) {
  Plot plot;
  plot.id = id;
  plot.title = title;
  plot.xLabel = "Frequency (GHz)";
  plot.yLabel = yLabel;
  return plot;
}

std::string plots(const BandSweep& band) {
  Plot directivity = plotAgainstFrequency("band-directivity", "Directivity across the band", "Directivity (dBi)");
  // Indices count from 0, where the frequency stands: 1 and 2 are the two directivities, 3 the
  // efficiency, 4 the diffraction loss, 5 the cross-polar peak and 6 the return loss. The surface
  // loss at 7 has no curve.
  directivity.curves.push_back({series(band, columns()[1].figure), "#9a9a9a", "GO", 1.4});
  directivity.curves.push_back({series(band, columns()[2].figure), "#1f5fa8", "PO", 1.8});
  Plot efficiency = plotAgainstFrequency("band-efficiency", "Aperture efficiency by PO", "Aperture efficiency");
  efficiency.curves.push_back({series(band, columns()[3].figure), "#1f5fa8", "", 1.8});
  Plot loss = plotAgainstFrequency("band-losses", "Diffraction loss and cross-polar peak", "Level (dB)");
  loss.curves.push_back({series(band, columns()[4].figure), "#1f5fa8", "Diffraction loss", 1.8});
  loss.curves.push_back({series(band, columns()[5].figure), "#b00020", "Cross-polar peak", 1.6, kDashed});
  Plot returnLoss = plotAgainstFrequency("band-return-loss", "Return loss into the feed", "Return loss (dB)");
  returnLoss.curves.push_back({series(band, columns()[6].figure), "#c05a00", "", 1.8});
  return "<div class=\"plots\">\n" + renderSvg(directivity) + renderSvg(efficiency) + renderSvg(loss) +
         renderSvg(returnLoss) + "</div>\n";
}

}  // namespace

std::string bandSection(const BandSweep& band) {
  std::string h = "<h2>Across the band</h2>\n" + plots(band) + "<div class=\"tables\">\n" + table(band) + "</div>\n";
  h += "<p class=\"note\">" +
       xmlEscape(
           "Physical optics at each frequency with the feed above, sampling raised until converged unless "
           "fixed. The reflection into the feed ripples with the standing wave between feed and "
           "subreflector, of period " +
           number(band.ripplePeriodGhz, 4) +
           " GHz, and more weakly with that between feed and main reflector, of period " +
           number(band.mainRipplePeriodGhz, 4) + " GHz.") +
       "</p>\n";
  return h;
}

// Keys are the CSV names, each holding an array in the order of the points, so entry i of every
// array belongs to the same frequency.
Json bandJson(const BandSweep& band) {
  Json j = Json::object();
  for (const Column& c : columns()) {
    Json values = Json::array();
    for (const BandPoint& p : band.points) values.push_back(c.figure(p));
    j[c.csvName] = values;
  }
  Json re = Json::array(), im = Json::array(), converged = Json::array();
  for (const BandPoint& p : band.points) {
    re.push_back(p.reflection.real());
    im.push_back(p.reflection.imag());
    converged.push_back(p.converged);
  }
  // Null when the sweep holds no gain peak, so the key is present either way. Both branches are
  // wrapped in Json because a number and nullptr share no common type.
  j["gain_peak_ghz"] = band.gainPeakGhz ? Json(*band.gainPeakGhz) : Json(nullptr);
  j["reflection_re"] = re;
  j["reflection_im"] = im;
  j["converged"] = converged;
  j["ripple_period_ghz"] = band.ripplePeriodGhz;
  j["main_ripple_period_ghz"] = band.mainRipplePeriodGhz;
  return j;
}

std::string bandCsv(const BandSweep& band) {
  std::string csv;
  // The text is empty only before the first name, so that one alone gets no comma in front. The
  // rows below use the same test.
  for (const Column& c : columns()) csv += std::string(csv.empty() ? "" : ",") + c.csvName;
  csv += ",reflection_re,reflection_im\n";
  for (const BandPoint& p : band.points) {
    std::string row;
    for (const Column& c : columns()) {
      char text[64];
      // Nine significant digits are enough to restore a single-precision value exactly, but not
      // every double.
      std::snprintf(text, sizeof text, "%.9g", c.figure(p));
      row += std::string(row.empty() ? "" : ",") + text;
    }
    char tail[96];
    // Starts with a comma because the row already holds the columns, and ends the line. The order
    // must match the two names added to the heading.
    std::snprintf(tail, sizeof tail, ",%.9g,%.9g\n", p.reflection.real(), p.reflection.imag());
    csv += row + tail;
  }
  return csv;
}

}  // namespace rf::report

/*
 * Turns the whole-sphere pattern and the noise temperature, both already computed, into HTML
 * fragments, JSON and CSV. The plot helpers fill a Plot that renderSvg draws, the table and note
 * helpers build strings, and the two section functions join these under a heading. The section
 * functions check that the results are present and return an empty string otherwise, while the
 * JSON and CSV functions take results the caller has already found. The HTML table and the CSV
 * choose their columns by the first row alone, so system temperature and G/T have to be set in all
 * rows or in none.
 */
#include "report/noise_section.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "report/nice_numbers.hpp"
#include "report/svg_plot.hpp"
#include "report/xml_text.hpp"

namespace rf::report {
namespace {

using evaluation::NoiseRow;
using evaluation::NoiseTemperature;

std::string number(double value, int decimals) { return decimalText(value, decimals); }

// Levels below this are drawn at it: the far-out sidelobes and the back lie
// some 60 dB under the peak, where a linear figure would lose the beam.
constexpr double kFloorDbi = -30.0;

// Pairs each angle with its level by index, so y needs at least as many values as x. A level of
// -45 dBi is drawn at -30, and minus infinity is held there too.
std::vector<Point2> curve(const std::vector<double>& x, const std::vector<double>& y) {
  std::vector<Point2> points;
  points.reserve(x.size());
  for (std::size_t i = 0; i < x.size(); ++i)
    points.push_back({static_cast<float>(x[i]), static_cast<float>(std::max(y[i], kFloorDbi))});
  return points;
}

Plot wideAnglePlot(const po::WholeSphere& w) {
  Plot plot;
  plot.id = "wide-angle";
  plot.title = "Physical optics over the whole sphere: 0 to 180\u00b0 from the axis";
  plot.xLabel = "Angle from the axis (degrees)";
  plot.yLabel = "Directivity (dBi)";
  plot.width = 760.0;
  plot.x = AxisRange{0.0, 180.0};
  // The first E-plane sample stands for the peak, and the axis ends at the next multiple of ten at
  // or above it: 43.2 gives 10 * ceil(4.32) = 50, while 40 stays 40. The empty check keeps front()
  // off an empty vector.
  const double peak = w.coE.empty() ? 0.0 : w.coE.front();
  plot.y = AxisRange{kFloorDbi, 10.0 * std::ceil(peak / 10.0)};
  plot.curves.push_back({curve(w.cutDeg, w.coE), "#1f5fa8", "E plane", 1.2});
  plot.curves.push_back({curve(w.cutDeg, w.coH), "#c05a00", "H plane", 1.2, kDashed});
  plot.curves.push_back({curve(w.cutDeg, w.cross45), "#2a8a3a", "45\u00b0 plane, cross-polar", 1.0, kDotted});
  Mark rim;
  rim.kind = Mark::Kind::VerticalLine;
  rim.x = 90.0;
  rim.text = "rim plane";
  rim.colour = "#555555";
  plot.marks.push_back(rim);
  return plot;
}

// The floor of 1e-30 keeps the logarithm finite: a fraction of 0 reads -300.00 dB, where minus
// infinity would print as a dash. A fraction of 0.5 reads 0.5000 and -3.01.
std::string fractionRow(const std::string& what, double fraction) {
  return "<tr><td>" + xmlEscape(what) + "</td><td class=\"num\">" + number(fraction, 4) + "</td><td class=\"num\">" +
         number(10.0 * std::log10(std::max(fraction, 1e-30)), 2) + "</td></tr>\n";
}

// The ratio comes in as its own argument because it is not one of the fractions; its row follows
// the sum so that the two can be compared.
std::string fractionsTable(const po::PowerFractions& f, double powerRatio) {
  std::string t = "<table>\n<caption>Power over the sphere, fractions of the feed's</caption>\n";
  t += "<tr><th></th><th>Fraction</th><th>dB</th></tr>\n";
  t += fractionRow("Main beam, out to the first null at " + number(f.firstNullDeg, 3) + "\u00b0", f.mainBeam);
  t += fractionRow("Forward, outside the main beam, in front of the rim plane", f.forward);
  t += fractionRow("Rear, behind the main reflector's rim plane", f.rear);
  t += fractionRow("Sum", f.sum());
  t += fractionRow("Power check (the far field over the sphere)", powerRatio);
  return t + "</table>\n";
}

// Plain text, not markup: wholeSphereSection passes it through xmlEscape, so a tag written here
// would show up as text.
const char* kWideAngleNote =
    "Each part is integrated by its own Gauss-Legendre rule in cos \u03b8 of the power check's order, so their sum "
    "stands against the power check. The model: the feed's own field, the currents on the lit faces of both "
    "reflectors and the subreflector's shadow of the main reflector's field; the hole in the main reflector is open "
    "(the feed and its hub, which fill it in the antenna as built, are not modelled, nor struts), and the edges "
    "carry no diffraction beyond what their physical-optics currents give. Beyond the first sidelobes, and behind "
    "the rim plane above all, the levels are those of that model, not of the antenna as built.";

// The accessor is a plain function pointer, so a lambda passed here cannot capture anything.
// Values are plotted as they are, without the floor that curve applies.
std::vector<Point2> rowCurve(const std::vector<NoiseRow>& rows, double (*value)(const NoiseRow&)) {
  std::vector<Point2> points;
  for (const NoiseRow& r : rows) points.push_back({static_cast<float>(r.elevationDeg), static_cast<float>(value(r))});
  return points;
}

Plot temperaturePlot(const NoiseTemperature& n) {
  Plot plot;
  plot.id = "noise-temperature";
  plot.title = "Noise temperature against elevation";
  plot.xLabel = "Elevation of the axis (degrees)";
  plot.yLabel = "Temperature (K)";
  plot.width = 760.0;
  plot.curves.push_back({rowCurve(n.rows, [](const NoiseRow& r) { return r.antennaK; }), "#1f5fa8", "Antenna"});
  plot.curves.push_back(
      {rowCurve(n.rows, [](const NoiseRow& r) { return r.groundK; }), "#c05a00", "From the ground", 1.4, kDashed});
  plot.curves.push_back(
      {rowCurve(n.rows, [](const NoiseRow& r) { return r.skyK; }), "#2a8a3a", "From the sky", 1.4, kDotted});
  return plot;
}

// Reads the optional G/T of each row without a test, so it may be called only when all rows carry
// one; noiseSection looks at the first row before calling.
Plot gOverTPlot(const NoiseTemperature& n) {
  Plot plot;
  plot.id = "g-over-t";
  plot.title = "G/T against elevation";
  plot.xLabel = "Elevation of the axis (degrees)";
  plot.yLabel = "G/T (dB/K)";
  plot.width = 760.0;
  plot.curves.push_back({rowCurve(n.rows, [](const NoiseRow& r) { return *r.gOverTDbK; }), "#1f5fa8", "G/T"});
  return plot;
}

std::string noiseTable(const NoiseTemperature& n) {
  // The first row decides the columns for the whole table, which keeps the header and the cells in
  // step. Without rows the table is a header with the three temperatures.
  const bool system = !n.rows.empty() && n.rows.front().systemK;
  std::string t = "<table>\n<caption>Noise temperature against elevation</caption>\n";
  t += "<tr><th>Elevation (\u00b0)</th><th>Sky (K)</th><th>Ground (K)</th><th>Antenna (K)</th>";
  t += system ? "<th>System (K)</th><th>G/T (dB/K)</th></tr>\n" : "</tr>\n";
  for (const NoiseRow& r : n.rows) {
    t += "<tr><td class=\"num\">" + number(r.elevationDeg, 2) + "</td><td class=\"num\">" + number(r.skyK, 2) +
         "</td><td class=\"num\">" + number(r.groundK, 2) + "</td><td class=\"num\">" + number(r.antennaK, 2) + "</td>";
    // Both optionals are read on the strength of the first row's systemK alone: a row with a
    // system temperature must also have its G/T.
    if (system)
      t += "<td class=\"num\">" + number(*r.systemK, 2) + "</td><td class=\"num\">" + number(*r.gOverTDbK, 2) + "</td>";
    t += "</tr>\n";
  }
  return t + "</table>\n";
}

// Worded to continue a sentence in noiseNote, hence the lower-case start and no full stop. A
// brightness table takes precedence: when it has rows, the atmosphere's parameters are not
// mentioned.
std::string brightnessText(const evaluation::NoiseRequest& r) {
  const evaluation::BrightnessModel& b = r.brightness;
  if (!b.table.empty()) return "the brightness table's, interpolated linearly in elevation";
  std::string t = "the sky T_atm (1 \u2212 e^(\u2212\u03c4/sin el)) + T_cmb e^(\u2212\u03c4/sin el) with \u03c4 " +
                  number(b.zenithOpacity, 4) + " Np, T_atm " + number(b.atmosphereK, 1) + " K, T_cmb " +
                  number(b.cosmicK, 3) + " K, and below the horizon ground at " + number(b.groundK, 1) + " K";
  if (b.groundReflection > 0.0) t += " reflecting " + number(b.groundReflection, 3) + " of the sky's power";
  return t;
}

// Returns plain text that the caller escapes. The first part is always there; the ohmic loss and
// the receiver add their sentences only when they are set, so the note describes the run that was
// made. `nodes` is the size of the sphere sample, passed in because the noise result is not where
// it is kept.
std::string noiseNote(const NoiseTemperature& n, const evaluation::NoiseRequest& r, std::size_t nodes) {
  std::string t =
      "The antenna's axis at each elevation, its E plane vertical: the brightness of each direction is " +
      brightnessText(r) + ". The antenna temperature is the average of the brightness over the sphere " +
      "weighted by the physical-optics pattern, on the power check's " + std::to_string(nodes) +
      " nodes in cos \u03b8 by " + std::to_string(n.azimuths) +
      " azimuths over the half turn (the pattern and the world are even about the E plane), normalised by " +
      "the pattern's power on the same grid: a world of one temperature gives that temperature to " + "rounding.";
  if (r.ohmicLossDb > 0.0)
    t += " The reflectors' ohmic loss of " + number(r.ohmicLossDb, 3) + " dB at " + number(r.physicalK, 1) +
         " K adds its own noise and is taken from the gain.";
  // G/T needs a system temperature, so the gain behind it is quoted only together with a receiver.
  if (r.receiverK)
    t += " The system temperature adds the receiver's " + number(*r.receiverK, 1) + " K; G/T takes the gain " +
         number(n.gainDbi, 2) +
         " dBi (the physical-optics directivity relative to the feed's power, less the ohmic loss).";
  return t;
}

}  // namespace

std::string wholeSphereSection(const evaluation::DesignEvaluation& s) {
  // The order matters: s.po has to be tested before the sphere inside it is reached.
  if (!s.po || !s.po->po.sphere) return {};
  const po::WholeSphere& w = *s.po->po.sphere;
  return "<h2>Whole sphere</h2>\n" + renderSvg(wideAnglePlot(w)) + fractionsTable(w.fractions, s.po->po.powerRatio) +
         "<p class=\"note\">" + xmlEscape(kWideAngleNote) + "</p>\n";
}

std::string noiseSection(const evaluation::EvaluationRequest& request, const evaluation::DesignEvaluation& s) {
  // The request is needed as well as the result, since the note quotes its brightness and losses,
  // and the sphere is needed for its node count. Any one of them missing leaves the section out.
  if (!s.noise || !request.noise || !s.po || !s.po->po.sphere) return {};
  const NoiseTemperature& n = *s.noise;
  std::string html = "<h2>Noise temperature</h2>\n" + renderSvg(temperaturePlot(n));
  if (!n.rows.empty() && n.rows.front().gOverTDbK) html += renderSvg(gOverTPlot(n));
  return html + noiseTable(n) + "<p class=\"note\">" +
         xmlEscape(noiseNote(n, *request.noise, s.po->po.sphere->sample.u.size())) + "</p>\n";
}

// Numbers go out unrounded, unlike the four decimals of the HTML table. The angles and the three
// level arrays are parallel, and the levels are not held at the figure's floor.
Json wholeSphereJson(const po::WholeSphere& w, double powerRatio) {
  const po::PowerFractions& f = w.fractions;
  return {{"angle_deg", w.cutDeg},
          {"co_e_dbi", w.coE},
          {"co_h_dbi", w.coH},
          {"cross_45_dbi", w.cross45},
          {"first_null_deg", f.firstNullDeg},
          {"main_beam_fraction", f.mainBeam},
          {"forward_fraction", f.forward},
          {"rear_fraction", f.rear},
          {"fraction_sum", f.sum()},
          {"power_ratio", powerRatio}};
}

Json noiseJson(const NoiseTemperature& n, const evaluation::NoiseRequest& r) {
  std::vector<double> elevation, sky, ground, antenna;
  Json system = Json::array(), gOverT = Json::array();
  for (const NoiseRow& row : n.rows) {
    elevation.push_back(row.elevationDeg);
    sky.push_back(row.skyK);
    ground.push_back(row.groundK);
    antenna.push_back(row.antennaK);
    // A missing value becomes null, so that these arrays stay as long as elevation_deg and index i
    // means the same row in each. Here each row is tested by itself, unlike the table and the CSV,
    // which drop the columns.
    system.push_back(row.systemK ? Json(*row.systemK) : Json(nullptr));
    gOverT.push_back(row.gOverTDbK ? Json(*row.gOverTDbK) : Json(nullptr));
  }
  const evaluation::BrightnessModel& b = r.brightness;
  // The object's keys depend on "model": the atmosphere lists its parameters, while a table gives
  // only its number of rows, not the rows themselves.
  Json brightness = b.table.empty() ? Json{{"model", "atmosphere"},         {"zenith_opacity_np", b.zenithOpacity},
                                           {"atmosphere_k", b.atmosphereK}, {"cosmic_k", b.cosmicK},
                                           {"ground_k", b.groundK},         {"ground_reflection", b.groundReflection}}
                                    : Json{{"model", "table"}, {"table_rows", b.table.size()}};
  return {{"brightness", brightness},
          {"ohmic_loss_db", r.ohmicLossDb},
          {"physical_temperature_k", r.physicalK},
          {"receiver_temperature_k", r.receiverK ? Json(*r.receiverK) : Json(nullptr)},
          {"gain_dbi", n.gainDbi},
          {"azimuths", n.azimuths},
          {"elevation_deg", elevation},
          {"sky_k", sky},
          {"ground_k", ground},
          {"antenna_k", antenna},
          {"system_k", system},
          {"g_over_t_db_k", gOverT}};
}

// The header and the rows follow the same flag, so each line has four fields or six. Values have
// four decimals, and one that is not finite is written as decimalText's dash.
std::string noiseCsv(const NoiseTemperature& n) {
  const bool system = !n.rows.empty() && n.rows.front().systemK;
  std::string csv = system ? "elevation_deg,sky_k,ground_k,antenna_k,system_k,g_over_t_db_k\n"
                           : "elevation_deg,sky_k,ground_k,antenna_k\n";
  for (const NoiseRow& r : n.rows) {
    csv +=
        number(r.elevationDeg, 4) + "," + number(r.skyK, 4) + "," + number(r.groundK, 4) + "," + number(r.antennaK, 4);
    if (system) csv += "," + number(*r.systemK, 4) + "," + number(*r.gOverTDbK, 4);
    csv += "\n";
  }
  return csv;
}

}  // namespace rf::report

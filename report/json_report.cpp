/*
 * Builds the JSON form of an evaluated design from the request and its results. jsonReport puts
 * the object together, taking some sections from the helpers here and the rest from functions such
 * as poJson and bandJson. The helpers only read the structs they are given and return new values,
 * so they share no state. The request supplies what the user asked for and the evaluation what
 * came out, so both must belong to the same run.
 */
#include "report/json_report.hpp"

#include <span>

#include "report/band_section.hpp"
#include "report/budget_section.hpp"
#include "report/dimension_report.hpp"
#include "report/monte_carlo_section.hpp"
#include "report/noise_section.hpp"
#include "report/po_notes.hpp"
#include "report/po_section.hpp"
#include "report/tolerance_section.hpp"

namespace rf::report {
namespace {

// The copy lets the result outlive the array the span looks into.
Json column(std::span<const float> values) { return Json(std::vector<float>(values.begin(), values.end())); }

Json inputsJson(const EvaluationRequest& o) {
  Json j = {
      {"focal", o.inputs.focal},      {"diameter", o.inputs.diameter}, {"sub_diameter", o.inputs.subDiameter},
      {"fd_entry", o.inputs.fdEntry}, {"feed_level_db", o.feedLevel},  {"unit", std::string(unitName(o.inputs.unit))}};
  // An input that was not given keeps its key with a null value, so a reader can tell "not set"
  // from a number without testing for the key.
  j["feed_beamwidth_deg"] = o.feedBeamwidth ? Json(*o.feedBeamwidth) : Json(nullptr);
  j["frequency_ghz"] = o.frequency ? Json(*o.frequency) : Json(nullptr);
  j["main_hole_radius"] = o.mainHoleRadius ? Json(*o.mainHoleRadius) : Json(nullptr);
  return j;
}

// Turns rows into parallel columns: entry i of each array belongs to row i. No rows give four
// empty arrays, not missing keys.
Json rowsJson(const std::vector<SweepRow>& rows) {
  std::vector<float> bw, spill, taper, total;
  for (auto* column : {&bw, &spill, &taper, &total}) column->reserve(rows.size());
  for (const SweepRow& r : rows) {
    bw.push_back(r.value);
    spill.push_back(r.spill);
    taper.push_back(r.taper);
    total.push_back(r.total);
  }
  return {{"feed_beamwidth_deg", bw}, {"spillover_db", spill}, {"taper_db", taper}, {"total_db", total}};
}

// The grid's columns sit at the top level, beside the index of the best grid row, while the
// refinement's rows are nested under their own key. The least total is a single row, to which the
// range-end flag is added after lossRowJson has built it.
Json lossesJson(const BeamwidthSearch& s) {
  Json j = rowsJson(s.grid);
  j["feed_level_db"] = s.level;
  j["least_total_index"] = s.gridBest;
  j["refine"] = rowsJson(s.refine);
  j["least_total"] = lossRowJson(s.least);
  j["least_total"]["at_range_end"] = s.atRangeEnd;
  return j;
}

Json feedJson(const DesignEvaluation& s) {
  return {{"source", s.feedGiven ? "given" : "least total loss"},
          {"model", evaluation::feedModelName(s.goFeedModel)},
          {"feed_beamwidth_deg", s.feed.FBW},
          {"feed_level_db", s.feed.FLEV},
          {"pattern_exponent", s.feed.QEXP},
          {"spillover_db", s.feed.SPILL},
          {"taper_db", s.feed.TAPLOSS},
          {"blockage_db", s.blockageDb},
          {"total_db", totalLoss(s)}};
}

Json patternJson(const AnglePattern& p) {
  return {{"frequency_ghz", p.frequencyGhz},
          {"wavelength", p.wavelength},
          {"directivity_dbi", p.directivityDbi},
          {"angle_deg", p.angle},
          {"level_dbi", p.level}};
}

}  // namespace

Json dimensionReportJson(const DESIGN& d) {
  const DimensionTable table = dimensionTable(d);
  return dimensionReportJson(std::vector<DimensionLine>(table.begin(), table.end()));
}

// Each line carries both the number and its printed field, so a reader can calculate with one and
// show the other without repeating the formatting.
Json dimensionReportJson(const std::vector<DimensionLine>& table) {
  Json lines = Json::array();
  for (const DimensionLine& line : table) {
    lines.push_back({{"key", std::string(line.key)},
                     {"label", std::string(line.label)},
                     {"value", line.value},
                     {"printed", printedField(line)}});
  }
  return lines;
}

Json lossRowJson(const SweepRow& row) {
  return {
      {"feed_beamwidth_deg", row.value}, {"spillover_db", row.spill}, {"taper_db", row.taper}, {"total_db", row.total}};
}

Json designJson(const DESIGN& d) {
  return {{"FOCAL", d.FOCAL},     {"DIAM", d.DIAM},      {"DSUB", d.DSUB},   {"FD", d.FD},           {"PSIE", d.PSIE},
          {"AXOFF", d.AXOFF},     {"THIN", d.THIN},      {"THOUT", d.THOUT}, {"FEEDSUB", d.FEEDSUB}, {"TWOA", d.TWOA},
          {"VTXFEED", d.VTXFEED}, {"TILT", d.TILT},      {"TWOC", d.TWOC},   {"ECC", d.ECC},         {"DEPTH", d.DEPTH},
          {"VTXSUB", d.VTXSUB},   {"ZSUBMIN", d.ZSUBMIN}};
}

Json shapingJson(const shaping::ShapingSummary& s) {
  Json changed = Json::array();
  for (const shaping::ChangedDimension& c : s.changed)
    changed.push_back({{"key", std::string(c.key)}, {"unshaped", c.unshaped}, {"shaped", c.shaped}});
  return {{"target", s.target},
          {"path_length_error", s.check.pathLengthError},
          {"aperture_power_error", s.check.powerError},
          {"largest_ray_tilt_rad", s.check.largestTilt},
          {"rays_traced", s.check.rays},
          {"feed_power_missing_subreflector", s.check.spillover},
          {"changed_dimensions", changed}};
}

Json jsonReport(const EvaluationRequest& o, const DesignEvaluation& s) {
  const SUBPROF& prof = s.antenna.profile;
  const APMAP& ap = s.aperture;
  // Only the first `count` entries of the profile arrays are written. span::first does not check
  // its argument, so the count must be no larger than the arrays.
  const auto knots = static_cast<std::size_t>(prof.count);
  // Json keeps its keys in a std::map, so the printed order is alphabetical and the order of these
  // assignments does not show.
  Json j;
  j["schema_version"] = kJsonSchemaVersion;
  j["kind"] = "design";
  j["geometry"] = std::string(geometryName(s.antenna.kind));
  j["inputs"] = inputsJson(o);
  j["design"] = designJson(s.antenna.design);
  j["dimension_report"] = dimensionReportJson(dimensionLines(s));
  // PSIE is half the angle, in radians: 0.5 doubles to 1 radian and is written as about 57.3
  // degrees.
  j["subtended_angle_deg"] = 2.0f * s.antenna.design.PSIE / DTR;
  j["profile"] = {{"PROFR", column(std::span(prof.PROFR).first(knots))},
                  {"PROFZ", column(std::span(prof.PROFZ).first(knots))}};
  j["aperture"] = {
      {"RHO", column(ap.RHO)}, {"PSI", column(ap.PSI)}, {"AMP", column(ap.AMP)}, {"AMPF", column(ap.AMPF)}};
  j["feed"] = feedJson(s);
  j["losses"] = lossesJson(s.losses);
  // Pattern and band keep their key and hold null when they were not computed, unlike the optional
  // sections at the end.
  j["pattern"] = s.pattern ? patternJson(*s.pattern) : Json(nullptr);
  j["po"] = poJson(s);
  j["band"] = s.band ? bandJson(*s.band) : Json(nullptr);
  j["budget"] = budgetJson(s);
  j["struts"] = strutsJson(s);
  j["tolerance"] = toleranceJson(s);
  j["warnings"] = warningsJson(s);
  // From here on a section that was not computed has no key at all, so readers must test for it.
  if (s.monteCarlo) j["monte_carlo"] = monteCarloJson(*s.monteCarlo);
  if (s.po && s.po->po.sphere) j["wide_angle"] = wholeSphereJson(*s.po->po.sphere, s.po->po.powerRatio);
  // Needs the noise request as well as the result, because noiseJson takes both.
  if (s.noise && o.noise) j["noise"] = noiseJson(*s.noise, *o.noise);
  if (s.shaping) j["shaping"] = shapingJson(*s.shaping);
  return j;
}

}  // namespace rf::report

/*
 * Builds the physical-optics part of the report: a table against geometrical optics, a pattern
 * plot and a note for the HTML page, and one object for the JSON report. Both outputs read the
 * same evaluation and borrow the feed and convergence wording from po_notes. The helpers return
 * plain text, and escaping happens once, where the text enters a table cell or the note's
 * paragraph. Results that may be missing are optionals, shown as words or left-out rows in HTML
 * and as null in JSON.
 */
#include "report/po_section.hpp"

#include <cmath>
#include <cstdio>
#include <vector>

#include "report/figures.hpp"
#include "report/nice_numbers.hpp"
#include "report/po_notes.hpp"
#include "report/xml_text.hpp"

namespace rf::report {
namespace {

std::string number(double value, int decimals) { return decimalText(value, decimals); }

std::string level(const std::optional<double>& db) { return db ? number(*db, 2) : "none in view"; }

// Pairs the two lists up to the shorter one's length. Levels are floored at -400 dB, so the minus
// infinity that the logarithm of a zero field gives becomes a finite point that can be drawn.
std::vector<Point2> series(const std::vector<double>& x, const std::vector<double>& y) {
  std::vector<Point2> out;
  out.reserve(x.size());
  for (std::size_t i = 0; i < x.size() && i < y.size(); ++i) {
    out.push_back({static_cast<float>(x[i]), static_cast<float>(std::max(y[i], -400.0))});
  }
  return out;
}

// The overload for float data, chosen by the element type; it passes the levels on without the
// -400 floor.
std::vector<Point2> series(const std::vector<float>& x, const std::vector<float>& y) {
  std::vector<Point2> out;
  for (std::size_t i = 0; i < x.size() && i < y.size(); ++i) out.push_back({x[i], y[i]});
  return out;
}

// Each cell is escaped here, so callers must pass plain text: markup in an argument would show up
// literally. An empty string leaves its cell blank, which the table uses where one method has no
// such figure.
std::string row(const std::string& what, const std::string& go, const std::string& po, const std::string& unit) {
  return "<tr><td>" + xmlEscape(what) + "</td><td class=\"num\">" + xmlEscape(go) + "</td><td class=\"num\">" +
         xmlEscape(po) + "</td><td>" + xmlEscape(unit) + "</td></tr>\n";
}

// |gamma| in dB, "none" for no reflection at all.
std::string reflectionDb(po::Complex gamma) {
  // The test keeps log10 away from zero, which would give minus infinity. A magnitude of 0.1 gives
  // 20 * log10(0.1) = -20 dB.
  return std::abs(gamma) > 0.0 ? number(20.0 * std::log10(std::abs(gamma)), 2) : "none";
}

std::string comparisonTable(const PoEvaluation& s) {
  const po::PoResult& r = s.po;
  std::string t = "<table>\n<caption>Geometrical optics against physical optics</caption>\n";
  t += "<tr><th></th><th>GO</th><th>PO</th><th></th></tr>\n";
  t += row("Directivity", number(s.goDirectivityDbi, 2), number(r.directivityDbi, 2), "dBi");
  t += row("Diffraction loss (PO \u2212 GO)", "", number(s.diffractionLossDb, 2), "dB");
  t += row("Aperture efficiency", number(s.goApertureEfficiency, 3), number(s.apertureEfficiency, 3), "");
  t += row("Feed power reaching the main reflector", number(s.goMainIntercept, 4), number(r.mainIntercept, 4), "");
  // An exact zero is written as "0" to tell it from a small spill that merely rounds to 0.0000.
  // The same GO value fills both rows below, because the GO side has no spill figure other than
  // that into the hole.
  const std::string goHole = s.goSpillIntoHole == 0.0 ? "0" : number(s.goSpillIntoHole, 4);
  t += row("Spill past the main reflector (hole included)", goHole, number(r.spillPastMain, 4), "");
  t += row("\u2003of which into the central hole", goHole, number(r.spillIntoHole, 4), "");
  // GO has a single sidelobe figure, which is set against both PO planes.
  t += row("First sidelobe, E plane", level(s.goSidelobe), level(s.sidelobeE), "dB");
  t += row("First sidelobe, H plane", level(s.goSidelobe), level(s.sidelobeH), "dB");
  t += row("Peak cross-polar level, 45\u00b0 plane", "none", number(s.crossPolarPeakDb, 2), "dB");
  t += row("Return loss into the feed", "", number(s.returnLossDb, 2), "dB");
  t += row("\u2003reflection from the subreflector", "", reflectionDb(r.reflectionSub), "dB");
  t += row("\u2003reflection from the main reflector", "", reflectionDb(r.reflectionMain), "dB");
  t += row("Far-field power over feed power", "", number(r.powerRatio, 4), "");
  t += row("Feed power sent back through the feed’s aperture", "", number(r.feedApertureInterception, 4), "");
  // This optional is filled when the blockage currents were left out of the main result, so the
  // two rows show what they would have changed. A directivity of 39.95 dBi with them and 40.00
  // without gives an effect of -0.05 dB.
  if (r.directivityWithBlockageDbi) {
    t += row("Directivity with the blockage currents", "", number(*r.directivityWithBlockageDbi, 2), "dBi");
    t += row("\u2003their effect (with \u2212 without)", "",
             number(*r.directivityWithBlockageDbi - r.directivityDbi, 3), "dB");
  }
  return t + "</table>\n";
}

std::string samplingNote(const PoEvaluation& s) {
  const po::PoSampling& p = s.po.sampling;
  return "Sampling (density " + number(s.density, 2) + "): " + number(p.nodesPerWavelength, 1) +
         " Gauss\u2013Legendre nodes per wavelength, " + std::to_string(p.subNodes) + " on the subreflector, " +
         std::to_string(p.mainNodes) + " on the main reflector, " + std::to_string(p.holeNodes) +
         " across the central hole; " + std::to_string(p.azimuthMin) + " to " + std::to_string(p.azimuthMax) +
         " azimuths per half turn; " + std::to_string(p.powerAngles) + " angles for the power over the sphere; " +
         std::to_string(p.kernels) + " near-field kernel evaluations.";
}

Json complexJson(po::Complex z) { return {{"re", z.real()}, {"im", z.imag()}}; }

// The total's re and im stay at the top level of the object, with the two reflectors' shares
// nested beside them.
Json reflectionJson(po::Complex total, const po::PoResult& r) {
  Json j = complexJson(total);
  j["sub"] = complexJson(r.reflectionSub);
  j["main"] = complexJson(r.reflectionMain);
  return j;
}

}  // namespace

Plot poPatternPlot(const AnglePattern& go, const PoEvaluation& s) {
  const po::PoPatterns& p = s.po.patterns;
  Plot plot;
  plot.id = "po-pattern";
  plot.title = "Physical-optics patterns at " + fixed(go.frequencyGhz, 9, 4) + " GHz over the GO pattern";
  plot.xLabel = "Angle from antenna axis (degrees)";
  plot.yLabel = "Level (dBi)";
  plot.width = 1140.0;
  plot.height = 500.0;
  // Rounds the higher of the two directivities plus 5 dB up to a multiple of 10, which leaves at
  // least 5 and less than 15 dB of room above it. With 41.2 dBi, 46.2 / 10 rounds up to 5, so the
  // axis ends at 50 and starts 80 dB lower, at -30. The explicit double lets the two directivities
  // differ in type.
  const double top = std::ceil((std::max<double>(go.directivityDbi, s.po.directivityDbi) + 5.0) / 10.0) * 10.0;
  plot.y = AxisRange{top - 80.0, top};
  // The GO angles set the width for the PO curves too. Without any angles the axis runs to 1 so
  // that its range is not zero.
  plot.x = AxisRange{0.0, go.angle.empty() ? 1.0 : go.angle.back()};
  plot.curves.push_back({series(go.angle, go.level), "#9a9a9a", "GO (aperture field)", 1.4});
  plot.curves.push_back({series(p.angleDeg, p.coE), "#1f5fa8", "PO co-polar, E plane", 1.6});
  plot.curves.push_back({series(p.angleDeg, p.coH), "#c05a00", "PO co-polar, H plane", 1.4, kDashed});
  plot.curves.push_back({series(p.angleDeg, p.cross45), "#b00020", "PO cross-polar, 45\u00b0 plane", 1.4});
  return plot;
}

std::string poSection(const DesignEvaluation& s) {
  // Tested before the missing result below, so that a design the model cannot handle gets its
  // reason in the report instead of a section that silently disappears.
  if (s.poUnsupported) {
    return "<h2>Physical optics</h2>\n<p class=\"note\">Not computed: the physical-optics model needs a "
           "hyperbolic subreflector that every feed ray from the axis to the rim meets.</p>\n";
  }
  if (!s.po || !s.pattern) return {};
  std::string h = "<h2>Physical optics</h2>\n<div class=\"tables\">\n" + comparisonTable(*s.po) + "</div>\n";
  h += renderSvg(poPatternPlot(*s.pattern, *s.po));
  // The whole paragraph goes through xmlEscape once, so the three notes joined into it must not be
  // escaped or contain markup themselves. The wording on blockage follows the same optional as the
  // extra table rows: a value there means the currents are not in the main result.
  h += "<p class=\"note\">" +
       xmlEscape(
           "Physical optics of the whole antenna: the feed model named below, PO currents "
           "on the subreflector from the feed, on the main reflector from the subreflector's full near "
           "field, and on the subreflector again from the main reflector's near field (blockage); the far "
           "field sums all four" +
           std::string(s.po->po.directivityWithBlockageDbi ? " but the blockage currents, left out as asked" : "") +
           ". Levels and directivity are relative to the feed's power; Ludwig's third "
           "definition, cross-polar peak within 8 wavelengths/D of the axis. " +
           samplingNote(*s.po) + " " + convergenceNote(*s.po) + " " + poFeedNote(*s.po)) +
       "</p>\n";
  return h;
}

// Needs only the physical-optics result, whereas poSection also wants the GO pattern for its plot.
Json poJson(const DesignEvaluation& s) {
  if (!s.po) return Json(nullptr);
  const PoEvaluation& p = *s.po;
  const po::PoResult& r = p.po;
  const auto optional = [](const std::optional<double>& v) { return v ? Json(*v) : Json(nullptr); };
  // In the object below, "blockage_currents" is true when the separate directivity is absent,
  // since that value exists just when the main result leaves the currents out.
  const po::PoSampling& n = r.sampling;
  // The GO directivity is the pattern's directivity_dbi.
  Json j = {{"po_directivity_dbi", r.directivityDbi},
            {"diffraction_loss_db", p.diffractionLossDb},
            {"aperture_efficiency", p.apertureEfficiency},
            {"main_intercept", r.mainIntercept},
            {"spill_past_main", r.spillPastMain},
            {"spill_into_hole", r.spillIntoHole},
            {"first_sidelobe_db", {{"e", optional(p.sidelobeE)}, {"h", optional(p.sidelobeH)}}},
            {"cross_polar_peak_db", p.crossPolarPeakDb},
            {"power_ratio", r.powerRatio},
            {"feed_aperture_interception", r.feedApertureInterception},
            {"return_loss_db", p.returnLossDb},
            {"reflection", reflectionJson(p.reflection, r)},
            {"blockage_currents", !r.directivityWithBlockageDbi.has_value()},
            {"directivity_with_blockage_dbi", optional(r.directivityWithBlockageDbi)},
            {"angle_deg", r.patterns.angleDeg},
            {"co_e_dbi", r.patterns.coE},
            {"co_h_dbi", r.patterns.coH},
            {"cross_45_dbi", r.patterns.cross45}};
  j["sampling"] = {{"density", p.density},
                   {"nodes_per_wavelength", n.nodesPerWavelength},
                   {"nodes", {{"subreflector", n.subNodes}, {"main_reflector", n.mainNodes}, {"hole", n.holeNodes}}},
                   {"azimuths_per_half_turn", {{"min", n.azimuthMin}, {"max", n.azimuthMax}}},
                   {"power_angles", n.powerAngles},
                   {"kernel_evaluations", n.kernels},
                   {"far_field_terms", n.farTerms}};
  // Merges the convergence keys into the sampling object, so it must come after the assignment
  // above, which would replace them. update overwrites equal keys; the two sets share none today,
  // and a key added to either must keep it so.
  j["sampling"].update(convergenceJson(p));
  j["feed"] = poFeedJson(p);
  return j;
}

}  // namespace rf::report

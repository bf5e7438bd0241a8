/*
 * Turns the warnings, the feed model, the far-field cuts and the sampling history of a
 * physical-optics evaluation into JSON, HTML and plain text. The three warning writers draw on one
 * list and differ in escaping and framing. The feed and convergence figures come in pairs, a JSON
 * object for programs and a sentence for readers, so a new figure usually belongs in both. The
 * sentences are plain text, and whoever puts them into HTML must escape them.
 */
#include "report/po_notes.hpp"

#include <cmath>
#include <cstdio>

#include "po/cut_file.hpp"
#include "report/nice_numbers.hpp"
#include "report/warning_text.hpp"
#include "report/xml_text.hpp"

namespace rf::report {

using evaluation::PoFeedSummary;
namespace {

std::string number(double value, int decimals) { return decimalText(value, decimals); }

std::vector<po::Warning> warningsOf(const DesignEvaluation& s) { return evaluation::evaluationWarnings(s); }

}  // namespace

Json warningsJson(const DesignEvaluation& s) {
  // Starting from an explicit array gives [] when there are no warnings, where a default Json
  // would be null.
  Json list = Json::array();
  for (const po::Warning& w : warningsOf(s)) list.push_back({{"code", w.code}, {"message", warningText(w)}});
  return list;
}

std::string warningsBox(const DesignEvaluation& s) {
  const std::vector<po::Warning> warnings = warningsOf(s);
  if (warnings.empty()) return {};
  std::string h = "<div class=\"warnings\"><strong>Warnings</strong>\n<ul>\n";
  // Message and code are both escaped, since they land inside markup; warningsText leaves them as
  // they are for the terminal.
  for (const po::Warning& w : warnings) h += "<li>" + xmlEscape(warningText(w)) + " (" + xmlEscape(w.code) + ")</li>\n";
  return h + "</ul>\n</div>\n";
}

std::string warningsText(const DesignEvaluation& s, const std::string& about) {
  std::string t;
  for (const po::Warning& w : warningsOf(s)) t += "ringfocus-report: warning: " + about + warningText(w) + "\n";
  return t;
}

Json poFeedJson(const PoEvaluation& p) {
  const PoFeedSummary& f = p.feed;
  Json parameters = Json::object();
  for (const auto& [name, value] : f.parameters) parameters[name] = value;
  return {{"model", evaluation::feedModelName(f.model)},
          {"parameters", parameters},
          {"feed_beamwidth_deg", f.beamwidthDeg ? Json(*f.beamwidthDeg) : Json(nullptr)},
          {"feed_level_db", -f.levelDb},  // dB below the peak, as the dialog's FLEV
          {"gain_dbi", f.gainDbi},
          {"phase_centre", f.phaseCentre},
          {"phase_centre_fitted", f.phaseCentreFitted},
          {"origin_offset", f.offset},
          {"aperture_radius", f.apertureRadius}};
}

std::string poFeedNote(const PoEvaluation& p) {
  const PoFeedSummary& f = p.feed;
  std::string t = "Feed model " + std::string(evaluation::feedModelName(f.model)) + ":";
  for (const auto& [name, value] : f.parameters) t += " " + name + " " + number(value, 4) + ";";
  // The level keeps its own sign here: a levelDb of -10 is written as -10 dB, while poFeedJson
  // negates it to 10.
  if (f.beamwidthDeg) t += " beamwidth " + number(*f.beamwidthDeg, 2) + "\u00b0 at " + number(f.levelDb, 1) + " dB;";
  t += " gain " + number(f.gainDbi, 2) + " dBi; phase centre " + number(f.phaseCentre, 4) +
       (f.phaseCentreFitted ? " (fitted)" : "") + " beyond the feed point.";
  return t;
}

std::string cutFileText(const DesignEvaluation& s) {
  if (!s.po || !s.pattern) return {};
  const po::PoResult& r = s.po->po;
  const double axis = r.farField.empty() ? 0.0 : std::abs(r.farField.front().eTheta);
  // Scales the field so that its squared magnitude on the axis is the directivity as a plain
  // ratio. At 40 dBi the ratio is 10^4 and its root 100; with a first sample of magnitude 0.5 the
  // scale is 200, and (0.5 * 200)^2 gives 10^4 again. An empty or zero field gets scale 0 instead
  // of a division by zero.
  const double scale = axis > 0.0 ? std::sqrt(std::pow(10.0, r.directivityDbi / 10.0)) / axis : 0.0;
  const std::string header = "ringfocus-report physical optics, " + number(s.pattern->frequencyGhz, 4) + " GHz, feed " +
                             std::string(evaluation::feedModelName(s.po->feed.model)) + ", |E|^2 = directivity";
  // The sphere's own cuts are preferred when they exist; the scale still comes from the first
  // far-field sample.
  if (r.sphere) return po::writeCuts(po::ludwigCuts(r.sphere->cutDeg, r.sphere->cutField, scale, header));
  return po::writeCuts(po::ludwigCuts(r.patterns.angleDeg, r.farField, scale, header));
}

Json convergenceJson(const PoEvaluation& p) {
  const po::ConvergedPo& c = p.convergence;
  Json levels = Json::array();
  for (const po::SamplingLevel& l : c.levels) {
    levels.push_back({{"density", l.density},
                      {"po_directivity_dbi", l.directivityDbi},
                      {"main_intercept", l.mainIntercept},
                      {"power_ratio", l.powerRatio},
                      {"kernel_evaluations", l.kernels}});
  }
  Json j = {{"mode", p.densityFixed ? "fixed" : "automatic"},
            {"levels", levels},
            {"final_density", c.density()},
            {"minimum_density", po::kMinDensity}};
  // With a fixed density there is no convergence to judge, so these two keys are absent, not null
  // or false; a reader should look at "mode" first.
  if (!p.densityFixed) {
    j["converged"] = c.converged;
    j["last_changes"] = {{"directivity_db", c.directivityChangeDb},
                         {"main_intercept", c.interceptChange},
                         {"power_ratio", c.powerRatioChange}};
  }
  return j;
}

std::string convergenceNote(const PoEvaluation& p) {
  const po::ConvergedPo& c = p.convergence;
  if (p.densityFixed) return "Sampling density fixed by --po-density.";
  std::string t = "Sampling raised through densities";
  for (const po::SamplingLevel& l : c.levels) t += " " + number(l.density, 2);
  t += c.converged ? ", converged" : ", not converged";
  return t + " (last changes: directivity " + number(c.directivityChangeDb, 4) + " dB, main intercept " +
         number(c.interceptChange, 4) + ", power ratio " + number(c.powerRatioChange, 4) + ").";
}

}  // namespace rf::report

#include "evaluation/gain_budget.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <utility>

#include "analysis/pattern.hpp"

namespace rf::evaluation {
namespace {

constexpr double kPi = std::numbers::pi;

double efficiency(double dbi, double diameter, double wavelength) {
  const double disc = kPi * diameter / wavelength;
  return std::pow(10.0, dbi / 10.0) / (disc * disc);
}

std::string wavelengths(double rms, double wavelength) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3g wavelengths", rms / wavelength);
  return text;
}

void addSurfaceWarnings(const SurfaceRms& rms, double wavelength, GainBudget& b) {
  const std::pair<const char*, double> surfaces[] = {{"main reflector", rms.main}, {"subreflector", rms.sub}};
  for (const auto& [name, error] : surfaces) {
    if (!(error > kRuzeAcceptedRms * wavelength)) continue;
    b.warnings.push_back({std::string(po::warningCode("surface_beyond_ruze")),
                          std::string("the ") + name + "'s rms surface error is " + wavelengths(error, wavelength) +
                              ", past the sixteenth of a wavelength up to which Ruze's "
                              "formula is accepted: its surface loss is only indicative"});
  }
}

}  // namespace

std::optional<Problem> surfaceRmsProblem(const SurfaceRms& rms, double wavelength) {
  const double worst = std::max(rms.main, rms.sub);
  if (!(worst > kRuzeLastRms * wavelength)) return std::nullopt;
  return Problem{ProblemCode::SurfacePastQuarterWave, Subject::SurfaceRms, {worst, wavelength}};
}

double ruzeLossDb(double rms, double wavelength) {
  const double phase = 4.0 * kPi * rms / wavelength;
  return -10.0 * std::log10(std::exp(1.0)) * phase * phase;
}

double ruzeGainPeakGhz(double rmsMetres) { return kLightMetresPerNs / (4.0 * kPi * rmsMetres); }

GainBudget gainBudget(const BudgetInputs& in) {
  GainBudget b;
  b.goDirectivityDbi = in.goDirectivityDbi;
  b.goEfficiency = efficiency(in.goDirectivityDbi, in.diameter, in.wavelength);
  double gain = in.goDirectivityDbi;
  const auto add = [&](const char* key, const char* label, const std::string& source, std::optional<double> db) {
    if (db) gain += *db;
    b.lines.push_back({key, label, source, db, efficiency(gain, in.diameter, in.wavelength)});
  };
  add("diffraction_loss_db", "Diffraction", "physical optics less geometrical optics (--po)", in.diffractionLossDb);
  add("sub_blockage_db", "Subreflector blockage",
      "GO aperture field inside the subreflector's radius, (1 - share)^2; its diffraction is in the line above",
      in.subBlockageDb);
  add("strut_blockage_db", "Strut blockage", "GO field in both shadows of the struts, (1 - share)^2 (--struts)",
      in.strutBlockageDb.value_or(0.0));
  std::optional<double> mainSurface, subSurface;
  if (in.surface) {
    mainSurface = ruzeLossDb(in.surface->main, in.wavelength);
    subSurface = ruzeLossDb(in.surface->sub, in.wavelength);
    addSurfaceWarnings(*in.surface, in.wavelength, b);
    const double total = std::hypot(in.surface->main, in.surface->sub) * in.metresPerUnit;
    if (total > 0.0) b.gainPeakGhz = ruzeGainPeakGhz(total);
  }
  add("main_surface_loss_db", "Main reflector surface", "Ruze, exp(-(4 pi rms/wavelength)^2) (--surface-rms)",
      mainSurface.value_or(0.0));
  add("sub_surface_loss_db", "Subreflector surface", "Ruze, the same form (--surface-rms)", subSurface.value_or(0.0));
  std::optional<double> mismatch;
  if (in.reflectionMagnitude) mismatch = 10.0 * std::log10(1.0 - std::pow(*in.reflectionMagnitude, 2));
  add("mismatch_loss_db", "Mismatch", "1 - |reflection|^2 of the return loss into the feed (--po)", mismatch);
  if (in.alignmentLossDb) add("alignment_loss_db", "Alignment", in.alignmentSource, in.alignmentLossDb);
  b.gainDbi = gain;
  b.gainEfficiency = efficiency(gain, in.diameter, in.wavelength);
  return b;
}

}  // namespace rf::evaluation

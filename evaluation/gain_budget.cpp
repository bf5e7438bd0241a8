/*
 * Builds an antenna's gain budget by starting from the geometrical-optics directivity and adding
 * signed dB terms in a fixed order. Each line records its term and the aperture efficiency reached
 * so far, so reordering the terms changes the intermediate efficiencies but not the final gain.
 * Surface errors enter through Ruze's formula, which also gives the frequency of peak gain.
 */
#include "evaluation/gain_budget.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "analysis/pattern.hpp"

namespace rf::evaluation {
namespace {

constexpr double kPi = std::numbers::pi;

// Linear gain over (pi D / wavelength) squared, the gain of a uniformly lit disc; both lengths
// must share a unit.
double efficiency(double dbi, double diameter, double wavelength) {
  const double disc = kPi * diameter / wavelength;
  return std::pow(10.0, dbi / 10.0) / (disc * disc);
}

// Values {the rms error, the wavelength}; the surface ("main", "sub") in
// `detail`.
void addSurfaceWarnings(const SurfaceRms& rms, double wavelength, GainBudget& b) {
  const std::pair<const char*, double> surfaces[] = {{"main", rms.main}, {"sub", rms.sub}};
  for (const auto& [surface, error] : surfaces) {
    // Strict and negated: an error exactly at the limit, or a NaN, adds no warning.
    if (!(error > kRuzeAcceptedRms * wavelength)) continue;
    b.warnings.push_back({std::string(po::warningCode("surface_beyond_ruze")), {error, wavelength}, surface});
  }
}

}  // namespace

std::optional<Problem> surfaceRmsProblem(const SurfaceRms& rms, double wavelength) {
  const double worst = std::max(rms.main, rms.sub);
  if (!(worst > kRuzeLastRms * wavelength)) return std::nullopt;
  return Problem{ProblemCode::SurfacePastQuarterWave, Subject::SurfaceRms, {worst, wavelength}};
}

// Negative dB, quadratic in rms: wavelength/50 gives a phase of 0.251 rad and about -0.27 dB.
double ruzeLossDb(double rms, double wavelength) {
  const double phase = 4.0 * kPi * rms / wavelength;
  return -10.0 * std::log10(std::exp(1.0)) * phase * phase;
}

// Gain grows as 1/wavelength squared times exp(-phase squared), which peaks where the phase is 1
// rad, at wavelength 4 pi rms.
double ruzeGainPeakGhz(double rmsMetres) { return kLightMetresPerNs / (4.0 * kPi * rmsMetres); }

GainBudget gainBudget(const BudgetInputs& in) {
  GainBudget b;
  b.goDirectivityDbi = in.goDirectivityDbi;
  b.goEfficiency = efficiency(in.goDirectivityDbi, in.diameter, in.wavelength);
  double gain = in.goDirectivityDbi;
  const auto add = [&](BudgetItem item, std::optional<double> db) {
    // An empty term still gets its line but leaves the running gain unchanged.
    if (db) gain += *db;
    b.lines.push_back({item, db, efficiency(gain, in.diameter, in.wavelength)});
  };
  add(BudgetItem::Diffraction, in.diffractionLossDb);
  add(BudgetItem::SubBlockage, in.subBlockageDb);
  add(BudgetItem::StrutBlockage, in.strutBlockageDb.value_or(0.0));
  std::optional<double> mainSurface, subSurface;
  if (in.surface) {
    mainSurface = ruzeLossDb(in.surface->main, in.wavelength);
    subSurface = ruzeLossDb(in.surface->sub, in.wavelength);
    addSurfaceWarnings(*in.surface, in.wavelength, b);
    // The dB losses add as squared errors, hence the root sum square.
    const double total = std::hypot(in.surface->main, in.surface->sub) * in.metresPerUnit;
    if (total > 0.0) b.gainPeakGhz = ruzeGainPeakGhz(total);
  }
  add(BudgetItem::MainSurface, mainSurface.value_or(0.0));
  add(BudgetItem::SubSurface, subSurface.value_or(0.0));
  std::optional<double> mismatch;
  // Power not reflected: magnitude 0.1 costs about 0.044 dB, and 1 gives minus infinity.
  if (in.reflectionMagnitude) mismatch = 10.0 * std::log10(1.0 - std::pow(*in.reflectionMagnitude, 2));
  add(BudgetItem::Mismatch, mismatch);
  if (in.alignmentLossDb) add(BudgetItem::Alignment, in.alignmentLossDb);
  b.gainDbi = gain;
  b.gainEfficiency = efficiency(gain, in.diameter, in.wavelength);
  return b;
}

}  // namespace rf::evaluation

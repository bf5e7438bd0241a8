#pragma once

#include <optional>
#include <string>
#include <vector>

#include "evaluation/problem.hpp"

#include "po/validity.hpp"

namespace rf::evaluation {

// Root-mean-square surface errors normal to each surface, design's unit.
struct SurfaceRms {
  double main = 0.0, sub = 0.0;
};

// Ruze's loss exp(-(4 pi rms/wavelength)^2) in dB (negative).
double ruzeLossDb(double rms, double wavelength);

// Ruze's formula holds for small errors, random and correlated over many
// wavelengths: it is accepted up to an rms of a sixteenth of a wavelength
// (2.7 dB), and past a quarter wavelength (43 dB) the surface scatters
// rather than reflects and the formula gives no gain at all.
inline constexpr double kRuzeAcceptedRms = 1.0 / 16.0;  // wavelengths
inline constexpr double kRuzeLastRms = 0.25;            // wavelengths

// Why no gain can be given for these errors at the wavelength (an error past
// kRuzeLastRms), or empty.
std::optional<Problem> surfaceRmsProblem(const SurfaceRms& rms, double wavelength);

// The frequency (GHz) at which the gain of a dish with this rms error (m)
// peaks: G ~ exp(-(4 pi rms/wavelength)^2)/wavelength^2 is largest at
// wavelength = 4 pi rms.
double ruzeGainPeakGhz(double rmsMetres);

// From the GO directivity through every loss to the gain: each loss in dB
// (negative), with where it comes from and the aperture efficiency after it.
// The budget's lines, in their order.
enum class BudgetItem { Diffraction, SubBlockage, StrutBlockage, MainSurface, SubSurface, Mismatch, Alignment };

struct BudgetLine {
  BudgetItem item = BudgetItem::Diffraction;
  std::optional<double> db;  // none where the analysis that gives it was not run
  double efficiency = 0.0;   // after this line
};

struct GainBudget {
  std::vector<BudgetLine> lines;  // the losses in order
  double goDirectivityDbi = 0.0, gainDbi = 0.0;
  double goEfficiency = 0.0, gainEfficiency = 0.0;
  std::optional<double> gainPeakGhz;  // where the surface errors make the gain peak
  std::vector<po::Warning> warnings;  // a surface error past kRuzeAcceptedRms
};

struct BudgetInputs {
  double goDirectivityDbi = 0.0;
  double diameter = 0.0, wavelength = 0.0, metresPerUnit = 1.0;
  std::optional<double> diffractionLossDb;  // physical optics
  double subBlockageDb = 0.0;
  std::optional<double> strutBlockageDb;
  std::optional<SurfaceRms> surface;
  std::optional<double> reflectionMagnitude;  // |gamma| into the feed
  // The feed and subreflector as built: the change in gain they make, with
  // what was moved.
  std::optional<double> alignmentLossDb;
};

GainBudget gainBudget(const BudgetInputs& in);

}  // namespace rf::evaluation

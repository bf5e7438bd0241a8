#pragma once

#include <array>
#include <vector>

#include "po/analysis.hpp"

namespace rf::po {

// Sampling densities tried in turn until two successive ones agree.
inline constexpr std::array<double, 8> kDensityLevels{0.85, 1.0, 1.5, 2.0, 3.0, 4.0, 6.0, 8.0};

// Below this density (6 nodes per wavelength) the power balance of ordinary
// designs is already off by more than 1 %, and at 0.5 by 20 % at D/wavelength 400.
inline constexpr double kMinDensity = 0.75;

// How close two successive levels must come.
struct ConvergenceTolerance {
  double directivityDb = 0.005;
  double mainIntercept = 0.002;
  double powerRatio = 0.002;
};

// No level whose near-field work would pass this many kernel evaluations is
// started (about two minutes on two threads).
inline constexpr double kMaxKernelEvaluations = 8.0e9;

struct SamplingLevel {
  double density = 0.0;
  double directivityDbi = 0.0, mainIntercept = 0.0, powerRatio = 0.0;
  std::uint64_t kernels = 0;
};

struct ConvergedPo {
  PoResult result;  // at the last level
  std::vector<SamplingLevel> levels;
  bool converged = false;
  // Between the last two levels (0 with one level).
  double directivityChangeDb = 0.0, interceptChange = 0.0, powerRatioChange = 0.0;
  double density() const { return levels.empty() ? 0.0 : levels.back().density; }
};

// The analysis at kDensityLevels in turn until the directivity, the main
// reflector's intercept and the power ratio of two successive levels agree
// within the tolerance, or the levels or the work budget run out. The
// sampling scale of `settings` is replaced by each level's.
ConvergedPo analyseConverged(const DESIGN& d, const Feed& feed, double wavelength, const std::vector<double>& anglesDeg,
                             const PoSettings& settings, const ConvergenceTolerance& tolerance = {});
ConvergedPo analyseConverged(const DualReflector& g, const Feed& feed, double wavelength,
                             const std::vector<double>& anglesDeg, const PoSettings& settings,
                             const ConvergenceTolerance& tolerance = {});

}  // namespace rf::po

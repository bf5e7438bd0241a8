#pragma once

#include <array>
#include <optional>
#include <vector>

#include "po/analysis.hpp"

namespace rf::po {

// Sampling densities tried in turn, after two check levels below the first,
// until the last three levels, each refining the one before in every
// dimension, show the figures settled.
inline constexpr std::array<double, 7> kDensityLevels{1.0, 1.5, 2.0, 3.0, 4.0, 6.0, 8.0};

// Each check level is at most this share of the level above it, and lower
// where a reflector would keep its panel count; the two take about 0.6 times
// the first level's near-field work.
inline constexpr double kCheckRatio = 0.75;
inline constexpr int kCheckLevels = 2;
// Below this density a check level would tell little and is not run.
inline constexpr double kLowestCheckDensity = 0.5;

// Below this density (6 nodes per wavelength) the power balance of ordinary
// designs is already off by more than 1 %, and at 0.5 by 20 % at D/wavelength
// 400: the least a fixed density may be.
inline constexpr double kMinDensity = 0.75;

// Changes below this share of the tolerance, at both of the last two
// comparisons, are settled whatever their ratio.
inline constexpr double kSettledShare = 0.1;

// How close the levels must come (see figureSettled).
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
  std::size_t subNodes = 0, mainNodes = 0;
  int azimuthMax = 0;
};

// The figures compared and the counts of an analysis at `density`.
SamplingLevel samplingLevel(double density, const PoResult& r);

// Whether `fine` samples the subreflector, the main reflector and the most
// demanding ring pair's azimuth with more nodes than `coarse` (a reflector
// short enough for a single panel at both counts as refined): only then does
// their agreement say anything about convergence. The disc in the main
// reflector's hole gives none of the figures compared, and the power angles
// integrate the far field exactly from density 1 (below it they keep that
// count).
bool refinesEveryDimension(const SamplingLevel& coarse, const SamplingLevel& fine);

// The check level's density below `above`: the largest at most kCheckRatio
// times it at which both reflectors take fewer panels than at `above`; none
// below kLowestCheckDensity.
std::optional<double> checkDensity(const DualReflector& g, double wavelength, double above);

// Whether a figure has settled over three successive levels, from its
// change from the coarse level to the middle one and from the middle one to
// the fine: both changes within the tolerance, and either both below
// kSettledShare of it or the later one smaller, taken as the first term of a
// geometric series at their ratio whose sum (the middle level's distance
// from the limit) is within the tolerance too.
bool figureSettled(double firstChange, double lastChange, double tolerance);

struct ConvergedPo {
  PoResult result;  // at the last level
  std::vector<SamplingLevel> levels;
  bool converged = false;
  // The settings' stop flag cut the levels short: `result` holds only the
  // work of the level it stopped, which `levels` leaves out.
  bool cancelled = false;
  // Between the last two levels of the last comparison (0 with none).
  double directivityChangeDb = 0.0, interceptChange = 0.0, powerRatioChange = 0.0;
  double density() const { return levels.empty() ? 0.0 : levels.back().density; }
};

// The analysis at the check levels and then at kDensityLevels in turn, each
// compared with the latest earlier level that it refines in every dimension,
// and that one with the latest it refines, until the directivity, the main
// reflector's intercept and the power ratio have settled over such a chain
// of three, or the levels or the work budget run out, or the settings' stop
// flag is raised. The sampling scale of `settings` is replaced by each level's.
ConvergedPo analyseConverged(const DESIGN& d, const Feed& feed, double wavelength, const std::vector<double>& anglesDeg,
                             const PoSettings& settings, const ConvergenceTolerance& tolerance = {});
ConvergedPo analyseConverged(const DualReflector& g, const Feed& feed, double wavelength,
                             const std::vector<double>& anglesDeg, const PoSettings& settings,
                             const ConvergenceTolerance& tolerance = {});

}  // namespace rf::po

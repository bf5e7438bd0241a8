/*
 * Repeats the dual-reflector analysis at rising sampling densities until two successive runs
 * agree. Each run leaves a SamplingLevel, which serves both the comparison with the next run and
 * the forecast of its cost. The result kept is that of the last run, converged or not.
 */
#include "po/auto_sampling.hpp"

#include <cmath>

namespace rf::po {
namespace {

SamplingLevel levelOf(double density, const PoResult& r) {
  return {density, r.directivityDbi, r.mainIntercept, r.powerRatio, r.sampling.kernels};
}

// Needs at least two levels, as the index size() - 2 would wrap otherwise.
void recordChanges(ConvergedPo& c) {
  const SamplingLevel& a = c.levels[c.levels.size() - 2];
  const SamplingLevel& b = c.levels.back();
  c.directivityChangeDb = std::fabs(b.directivityDbi - a.directivityDbi);
  c.interceptChange = std::fabs(b.mainIntercept - a.mainIntercept);
  c.powerRatioChange = std::fabs(b.powerRatio - a.powerRatio);
}

// Call it after recordChanges: the changes start at 0 and would pass as agreement. A NaN change
// fails the test, as does a tolerance of 0.
bool agree(const ConvergedPo& c, const ConvergenceTolerance& t) {
  return c.directivityChangeDb < t.directivityDb && c.interceptChange < t.mainIntercept &&
         c.powerRatioChange < t.powerRatio;
}

// The near-field work grows as the cube of the density.
bool affordable(const SamplingLevel& last, double next) {
  // From density 1.0 to 1.5 the factor is 3.375, so 3e9 kernels forecast about 1.01e10 and the
  // level is not started.
  const double growth = std::pow(next / last.density, 3.0);
  return static_cast<double>(last.kernels) * growth <= kMaxKernelEvaluations;
}

}  // namespace

ConvergedPo analyseConverged(const DESIGN& d, const Feed& feed, double wavelength, const std::vector<double>& anglesDeg,
                             const PoSettings& settings, const ConvergenceTolerance& tolerance) {
  return analyseConverged(dualReflector(ringFocus(d)), feed, wavelength, anglesDeg, settings, tolerance);
}

ConvergedPo analyseConverged(const DualReflector& g, const Feed& feed, double wavelength,
                             const std::vector<double>& anglesDeg, const PoSettings& settings,
                             const ConvergenceTolerance& tolerance) {
  ConvergedPo c;
  for (const double density : kDensityLevels) {
    // The first level has no forecast and runs whatever it costs.
    if (!c.levels.empty() && !affordable(c.levels.back(), density)) break;
    PoSettings level = settings;
    level.sampling.scale = density;
    c.result = analyseDualReflector(g, feed, wavelength, anglesDeg, level);
    c.levels.push_back(levelOf(density, c.result));
    if (c.levels.size() < 2) continue;
    recordChanges(c);
    if (agree(c, tolerance)) {
      c.converged = true;
      break;
    }
  }
  return c;
}

}  // namespace rf::po

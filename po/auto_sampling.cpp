#include "po/auto_sampling.hpp"

#include <algorithm>
#include <cmath>

#include "geometry/ring_focus_antenna.hpp"

namespace rf::po {
namespace {

// A curve is refined when it gets more nodes, or when it keeps the single
// panel that every density gives a curve this short: one Gauss panel over
// less than a wavelength is exact to far below any tolerance.
bool refinesCurve(std::size_t coarse, std::size_t fine) {
  const auto onePanel = static_cast<std::size_t>(Sampling::kPanelOrder);
  return fine > coarse || (fine == onePanel && coarse == onePanel);
}

// The latest level before `fine` (an index into levels) that it refines in
// every dimension.
std::optional<std::size_t> refinedBy(const std::vector<SamplingLevel>& levels, std::size_t fine) {
  for (std::size_t i = fine; i-- > 0;) {
    if (refinesEveryDimension(levels[i], levels[fine])) return i;
  }
  return std::nullopt;
}

// Records the last comparison of the chain coarse, middle, last level and
// says whether every figure has settled over it.
bool settles(ConvergedPo& c, const SamplingLevel& coarse, const SamplingLevel& middle, const ConvergenceTolerance& t) {
  const SamplingLevel& fine = c.levels.back();
  c.directivityChangeDb = std::fabs(fine.directivityDbi - middle.directivityDbi);
  c.interceptChange = std::fabs(fine.mainIntercept - middle.mainIntercept);
  c.powerRatioChange = std::fabs(fine.powerRatio - middle.powerRatio);
  return figureSettled(middle.directivityDbi - coarse.directivityDbi, fine.directivityDbi - middle.directivityDbi,
                       t.directivityDb) &&
         figureSettled(middle.mainIntercept - coarse.mainIntercept, fine.mainIntercept - middle.mainIntercept,
                       t.mainIntercept) &&
         figureSettled(middle.powerRatio - coarse.powerRatio, fine.powerRatio - middle.powerRatio, t.powerRatio);
}

// Whether the last level ends a chain of three that settles.
bool converges(ConvergedPo& c, const ConvergenceTolerance& t) {
  const std::optional<std::size_t> middle = refinedBy(c.levels, c.levels.size() - 1);
  if (!middle) return false;
  const std::optional<std::size_t> coarse = refinedBy(c.levels, *middle);
  if (!coarse) return false;
  return settles(c, c.levels[*coarse], c.levels[*middle], t);
}

// The near-field work grows as the cube of the density.
bool affordable(const SamplingLevel& last, double next) {
  // From density 1.0 to 1.5 the factor is 3.375, so 3e9 kernels forecast about 1.01e10 and the
  // level is not started.
  const double growth = std::pow(next / last.density, 3.0);
  return static_cast<double>(last.kernels) * growth <= kMaxKernelEvaluations;
}

std::vector<double> densities(const DualReflector& g, double wavelength) {
  std::vector<double> checks;
  double above = kDensityLevels.front();
  for (int i = 0; i < kCheckLevels; ++i) {
    const std::optional<double> check = checkDensity(g, wavelength, above);
    if (!check) break;
    checks.push_back(*check);
    above = *check;
  }
  std::vector<double> all(checks.rbegin(), checks.rend());
  all.insert(all.end(), kDensityLevels.begin(), kDensityLevels.end());
  return all;
}

}  // namespace

SamplingLevel samplingLevel(double density, const PoResult& r) {
  const PoSampling& s = r.sampling;
  return {density, r.directivityDbi, r.mainIntercept, r.powerRatio, s.kernels, s.subNodes, s.mainNodes, s.azimuthMax};
}

bool refinesEveryDimension(const SamplingLevel& coarse, const SamplingLevel& fine) {
  return refinesCurve(coarse.subNodes, fine.subNodes) && refinesCurve(coarse.mainNodes, fine.mainNodes) &&
         fine.azimuthMax > coarse.azimuthMax;
}

std::optional<double> checkDensity(const DualReflector& g, double wavelength, double above) {
  const double lengths[] = {curveLength(g.sub, 0.0, g.subRimAngle), curveLength(g.main, g.mainInner, g.mainOuter)};
  const auto panels = [wavelength](double length, double density) {
    Sampling s;
    s.scale = density;
    return panelCount(length, wavelength, s);
  };
  double density = kCheckRatio * above;
  for (const double length : lengths) {
    const int atAbove = panels(length, above);
    if (panels(length, density) < atAbove) continue;
    // The density at which the nodes just fill one panel fewer.
    density = (atAbove - 1) * Sampling::kPanelOrder / (length / wavelength * Sampling::kNodesPerWavelength);
    while (density > 0.0 && panels(length, density) >= atAbove) density = std::nextafter(density, 0.0);
  }
  if (density < kLowestCheckDensity) return std::nullopt;
  return density;
}

bool figureSettled(double firstChange, double lastChange, double tolerance) {
  const double first = std::fabs(firstChange), last = std::fabs(lastChange);
  if (!(first < tolerance && last < tolerance)) return false;
  if (std::max(first, last) < kSettledShare * tolerance) return true;
  return last < first && last / (1.0 - last / first) < tolerance;
}

ConvergedPo analyseConverged(const DESIGN& d, const Feed& feed, double wavelength, const std::vector<double>& anglesDeg,
                             const PoSettings& settings, const ConvergenceTolerance& tolerance) {
  return analyseConverged(dualReflector(ringFocus(d)), feed, wavelength, anglesDeg, settings, tolerance);
}

ConvergedPo analyseConverged(const DualReflector& g, const Feed& feed, double wavelength,
                             const std::vector<double>& anglesDeg, const PoSettings& settings,
                             const ConvergenceTolerance& tolerance) {
  ConvergedPo c;
  for (const double density : densities(g, wavelength)) {
    if (!c.levels.empty() && !affordable(c.levels.back(), density)) break;
    PoSettings level = settings;
    level.sampling.scale = density;
    // A check level gives only the figures compared: no patterns, nothing
    // sent back into the feed's aperture.
    const bool check = density < kDensityLevels.front();
    if (check) level.feedApertureRadius = 0.0;
    c.result = analyseDualReflector(g, feed, wavelength, check ? std::vector<double>{} : anglesDeg, level);
    c.cancelled = c.result.cancelled;
    if (c.cancelled) break;
    c.levels.push_back(samplingLevel(density, c.result));
    if (converges(c, tolerance)) {
      c.converged = true;
      break;
    }
  }
  return c;
}

}  // namespace rf::po

/*
 * Turns a path length into the period of its standing-wave ripple and tests a band's widest
 * frequency step against such periods.
 */
#include "evaluation/band_sweep.hpp"

#include <cmath>
#include <optional>

#include "analysis/pattern.hpp"

namespace rf::evaluation {

double ripplePeriodGhz(double distanceMetres) { return kLightMetresPerNs / (2.0 * distanceMetres); }

std::vector<po::Warning> rippleWarnings(const std::vector<float>& frequencies, const std::vector<double>& periodsGhz) {
  double widest = 0.0;
  for (std::size_t i = 1; i < frequencies.size(); ++i)
    widest = std::max(widest, std::fabs(static_cast<double>(frequencies[i]) - frequencies[i - 1]));
  std::optional<double> missed;
  for (const double period : periodsGhz) {
    // With a widest step of 0.5 GHz, periods 1.6 and 1 are both missed and 1 is kept; 2 passes,
    // since 2 / 4 equals the step.
    if (widest > period / kRippleSamples && !(missed && *missed <= period)) missed = period;
  }
  if (!missed) return {};
  return {{std::string(po::warningCode("band_step_too_coarse")), {widest, *missed, *missed / kRippleSamples}}};
}

}  // namespace rf::evaluation

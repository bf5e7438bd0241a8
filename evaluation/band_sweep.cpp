#include "evaluation/band_sweep.hpp"

#include <cmath>
#include <cstdio>
#include <optional>

#include "analysis/pattern.hpp"

namespace rf::evaluation {
namespace {

std::string ghz(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", value);
  return text;
}

}  // namespace

double ripplePeriodGhz(double distanceMetres) { return kLightMetresPerNs / (2.0 * distanceMetres); }

std::vector<po::Warning> rippleWarnings(const std::vector<float>& frequencies, const std::vector<double>& periodsGhz) {
  double widest = 0.0;
  for (std::size_t i = 1; i < frequencies.size(); ++i)
    widest = std::max(widest, std::fabs(static_cast<double>(frequencies[i]) - frequencies[i - 1]));
  std::optional<double> missed;
  for (const double period : periodsGhz) {
    if (widest > period / kRippleSamples && !(missed && *missed <= period)) missed = period;
  }
  if (!missed) return {};
  return {{std::string(po::warningCode("band_step_too_coarse")),
           "the frequency step of " + ghz(widest) +
               " GHz does not resolve the ripple of the reflection into the feed of period " + ghz(*missed) +
               " GHz, c/(2d) for a distance d the standing wave spans (feed to subreflector, "
               "feed to main reflector): use a step of " +
               ghz(*missed / kRippleSamples) + " GHz or less"}};
}

}  // namespace rf::evaluation

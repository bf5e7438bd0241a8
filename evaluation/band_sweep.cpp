/*
 * Works out the ripple period of the standing wave ahead of the subreflector and warns when a
 * band's frequency steps are too wide to follow it.
 */
#include "evaluation/band_sweep.hpp"

#include <cmath>
#include <cstdio>

namespace rf::evaluation {
namespace {

constexpr double kLightMetresPerNs = 0.2997925;

std::string ghz(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", value);
  return text;
}

}  // namespace

// A distance of 0.5 m gives 0.2997925 / 1.0, about 0.2998 GHz.
double ripplePeriodGhz(double distanceMetres) { return kLightMetresPerNs / (2.0 * distanceMetres); }

std::vector<po::Warning> rippleWarnings(const std::vector<float>& frequencies, double periodGhz) {
  double widest = 0.0;
  for (std::size_t i = 1; i < frequencies.size(); ++i)
    widest = std::max(widest, std::fabs(static_cast<double>(frequencies[i]) - frequencies[i - 1]));
  // For a period of 0.2998 GHz the widest step allowed is about 0.07495 GHz, and a step equal to
  // the limit passes. Fewer than two frequencies leave widest at 0 and give no warning.
  if (!(widest > periodGhz / kRippleSamples)) return {};
  return {{"band_step_too_coarse", "the frequency step of " + ghz(widest) +
                                       " GHz does not resolve the ripple of the reflection into the feed, "
                                       "whose period is c/(2d) = " +
                                       ghz(periodGhz) +
                                       " GHz for the feed's distance d from the subreflector: use a "
                                       "step of " +
                                       ghz(periodGhz / kRippleSamples) + " GHz or less"}};
}

}  // namespace rf::evaluation

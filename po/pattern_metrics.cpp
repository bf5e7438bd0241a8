/*
 * Finds peak levels in a sampled dB pattern, by a walk through null and lobe or by a maximum over
 * angles.
 */
#include "po/pattern_metrics.hpp"

#include <algorithm>
#include <limits>

namespace rf::po {

std::optional<double> firstSidelobe(const std::vector<double>& levels) {
  std::size_t i = 1;
  while (i + 1 < levels.size() && !(levels[i] < levels[i - 1] && levels[i] <= levels[i + 1])) ++i;
  while (i + 1 < levels.size() && levels[i + 1] >= levels[i]) ++i;
  // A lobe still rising at the last sample is not reported.
  if (i + 1 >= levels.size() || levels.size() < 3) return std::nullopt;
  return levels[i] - levels.front();
}

double peakWithin(const std::vector<double>& angles, const std::vector<double>& levels, double limit, double peak) {
  // Remains minus infinity if no angle qualifies.
  double largest = -std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < angles.size() && i < levels.size(); ++i) {
    if (angles[i] <= limit) largest = std::max(largest, levels[i]);
  }
  return largest - peak;
}

}  // namespace rf::po

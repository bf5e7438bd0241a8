#pragma once

#include <optional>
#include <vector>

namespace rf::po {

// Level of the first sidelobe relative to the first sample (the peak on
// axis), dB: the first maximum after the first null, levels sampled at
// increasing angles. Empty when the samples hold no null followed by a rise.
std::optional<double> firstSidelobe(const std::vector<double>& levels);

// Largest of `levels` at angles up to `limit` (same unit as `angles`),
// relative to `peak`, dB.
double peakWithin(const std::vector<double>& angles, const std::vector<double>& levels, double limit, double peak);

}  // namespace rf::po

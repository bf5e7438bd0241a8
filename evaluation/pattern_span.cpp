/*
 * Picks a round last angle for a pattern from the dish's diameter in wavelengths.
 */
#include "evaluation/pattern_span.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "numeric/constants.hpp"

namespace rf::evaluation {

double niceCeil(double x) {
  const double decade = std::pow(10.0, std::floor(std::log10(x)));
  // Relative slack keeps 20 from becoming 25 through the rounding of x/decade.
  const double mantissa = x / decade * (1.0 - 1e-12);
  for (const double m : std::array{1.0, 2.0, 2.5, 5.0}) {
    if (mantissa <= m) return m * decade;
  }
  return 10.0 * decade;
}

float patternSpan(float DIAM, float WAVEL) {
  constexpr double kPatternU = 10.0;
  // At 100 wavelengths the sine is 0.1, or 5.74 degrees, which rounds up to 10. At 10 wavelengths
  // or less it is held to 1, and the span is 90.
  const double sine = std::min(1.0, kPatternU * WAVEL / DIAM);
  return static_cast<float>(std::min(90.0, niceCeil(std::asin(sine) / static_cast<double>(DTR))));
}

}  // namespace rf::evaluation

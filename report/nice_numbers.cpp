#include "report/nice_numbers.hpp"

#include <cmath>
#include <cstdio>

#include "layout/layout.hpp"

namespace rf::report {

std::string decimalText(double value, int decimals) {
  if (!std::isfinite(value)) return "\u2014";
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string shortText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

std::string fixed(float value, int w, int d) {
  // Wide enough for the largest single-precision value with its sign and point.
  constexpr int kWidest = 48;
  std::string text = formatF(value, w, d);
  if (text.find('*') != std::string::npos) text = formatF(value, kWidest + d, d);
  text.erase(0, text.find_first_not_of(' '));
  return text;
}

Ticks niceTicks(double lo, double hi, int target) {
  Ticks t;
  if (!std::isfinite(lo) || !std::isfinite(hi)) lo = 0.0, hi = 1.0;  // nothing sensible to scale to
  if (!(hi > lo)) hi = lo + 1.0;
  t.step = niceCeil((hi - lo) / target);
  // Data a millionth of a step past a tick (rounding) does not add a tick.
  const double first = std::floor(lo / t.step + 1e-6);
  const double last = std::ceil(hi / t.step - 1e-6);
  t.values.reserve(static_cast<std::size_t>(last - first + 1));
  for (double k = first; k <= last; k += 1.0) t.values.push_back(k * t.step);
  return t;
}

std::string tickLabel(double value, double step) {
  int decimals = 0;
  while (decimals < 9 && std::fabs(step * std::pow(10.0, decimals) - std::round(step * std::pow(10.0, decimals))) >
                             1e-6 * step * std::pow(10.0, decimals)) {
    ++decimals;
  }
  if (std::fabs(value) < step * 1e-9) value = 0.0;  // no "-0"
  char text[48];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

}  // namespace rf::report

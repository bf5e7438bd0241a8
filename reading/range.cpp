/*
 * Expands a typed A:B:STEP into single-precision values. The text is split and its numbers checked
 * as doubles, the count is fixed before anything is generated, and each value then goes through
 * decimal text and back, so it equals what typing that decimal would give. A failure at any stage
 * sets the problem and returns an empty list.
 */
#include "reading/range.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "reading/number_reader.hpp"

namespace rf {
namespace {

constexpr double kOnStep = 1e-6;  // of a step: B counts as reached within this
constexpr int kMaxDecimals = 12;  // more than single precision can tell apart

std::optional<double> readDouble(const std::string& text) {
  const std::optional<double> value = readRealAsDouble(text);
  // Infinities are refused here because the reader lets them through.
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

// Digits after the decimal point; -1 for a number with an exponent.
int decimalsOf(const std::string& text) {
  if (text.find_first_of("eEdDqQ") != std::string::npos) return -1;
  const auto point = text.find('.');
  return point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
}

std::string decimalText(double value, int decimals) {
  // That takes a sign, 309 digits, a point, 12 decimals and the null: 324 characters.
  char text[400];  // the largest double in %.12f
  if (decimals < 0) {
    // Nine significant digits are enough to tell any two floats apart.
    std::snprintf(text, sizeof text, "%.9g", value);
  } else {
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
  }
  return text;
}

// Gives one part more than there are colons; empty parts are kept and later fail as numbers.
std::vector<std::string> splitColons(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (auto at = text.find(':'); at != std::string::npos; at = text.find(':', from)) {
    parts.push_back(text.substr(from, at - from));
    from = at + 1;
  }
  parts.push_back(text.substr(from));
  return parts;
}

}  // namespace

std::vector<float> readRange(const std::string& text, std::string& problem) {
  const std::vector<std::string> parts = splitColons(text);
  if (parts.size() != 3) {
    problem = "'" + text + "' is not a range A:B:STEP";
    return {};
  }
  const auto first = readDouble(parts[0]), last = readDouble(parts[1]), step = readDouble(parts[2]);
  if (!first || !last || !step) {
    problem = "'" + text + "' is not a range of numbers A:B:STEP";
    return {};
  }
  if (!(*step > 0.0) || *last < *first) {
    problem = "'" + text + "' must have STEP above 0 and B not below A";
    return {};
  }
  // For 0.3:0.7:0.1 the quotient can fall just below 4; the tolerance keeps 4 steps, hence five
  // values.
  const double steps = std::floor((*last - *first) / *step + kOnStep);
  // Compared as a double, so an enormous quotient is refused before the cast to int below.
  if (steps + 1.0 > kMaxRangeValues) {
    problem = "'" + text + "' holds more than " + std::to_string(kMaxRangeValues) + " values";
    return {};
  }
  const int firstDecimals = decimalsOf(parts[0]), stepDecimals = decimalsOf(parts[2]);
  // The finer of the two inputs decides: 1:2:0.25 is written with two decimals. An exponent in
  // either selects the general format.
  const int decimals =
      firstDecimals < 0 || stepDecimals < 0 ? -1 : std::min(std::max(firstDecimals, stepDecimals), kMaxDecimals);
  std::vector<float> values;
  for (int i = 0; i <= static_cast<int>(steps); ++i) {
    // Multiplying by i instead of adding repeatedly keeps rounding errors from building up before
    // the text is rounded.
    const std::optional<float> value = readReal(decimalText(*first + i * *step, decimals));
    if (!value || !std::isfinite(*value)) {
      problem = "'" + text + "' holds a value out of range";
      return {};
    }
    values.push_back(*value);
  }
  return values;
}

}  // namespace rf

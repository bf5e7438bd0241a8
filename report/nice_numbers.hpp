#pragma once

#include <string>
#include <vector>

#include "evaluation/pattern_span.hpp"

namespace rf::report {

using evaluation::niceCeil;

// Axis ticks: a step of 1, 2, 2.5 or 5 times a power of ten giving about
// `target` intervals over [lo, hi], and the multiples of it that cover the
// range (the first at or below lo, the last at or above hi).
struct Ticks {
  double step = 1.0;
  std::vector<double> values;
};
Ticks niceTicks(double lo, double hi, int target);

// A single-precision value as the dialog's Fw.d field prints it, blanks
// trimmed; where the value is too wide for the field, which the dialog fills
// with asterisks, the same digits in a field wide enough.
std::string fixed(float value, int w, int d);

// value with `decimals` decimals ("%.*f"), a dash where it is not finite.
std::string decimalText(double value, int decimals);

// value in the shortest of fixed and exponent form ("%g": "0.5", "1e+06").
std::string shortText(double value);

// A tick value with as many decimals as the step needs ("0", "2.5", "0.05").
std::string tickLabel(double value, double step);

}  // namespace rf::report

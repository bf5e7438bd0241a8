#pragma once

#include <array>
#include <string_view>

#include "geometry/design.hpp"

namespace rf {

// The dimension report of a design: nine lines of a label and a value.
inline constexpr int kDimensionLines = 9;

// What a line's value measures: a length in the design's unit, an angle in
// degrees, or a plain ratio.
enum class Quantity { Length, Angle, Ratio };

// One line of the dimension report as data: the dialog's label (without its
// leading blank and padding), the value it prints, the decimals of its F9.d
// field, and a key for tables and JSON.
struct DimensionLine {
  std::string_view key;
  std::string_view label;
  float value = 0.0f;
  int decimals = 0;
  Quantity kind = Quantity::Ratio;
};

// Width of every field of the report.
inline constexpr int kDimensionFieldWidth = 9;

using DimensionTable = std::array<DimensionLine, kDimensionLines>;

// The report's lines, in the dialog's order, with the design's values.
DimensionTable dimensionTable(const DESIGN& d);

// The line of `key`; the first line when no line has that key.
const DimensionLine& dimensionLine(const DimensionTable& table, std::string_view key);

}  // namespace rf

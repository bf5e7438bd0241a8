#pragma once

#include <array>
#include <string>

#include "export/dimension_report.hpp"
#include "geometry/design.hpp"

namespace rf::report {

// One line of the dialog's dimension report: its label, the value printed
// and the field as the dialog prints it (blanks included).
struct DimensionLine {
  std::string label;  // without the leading blank and the padding
  float value = 0.0f;
  std::string field;
  std::string shown;  // the field's number, blanks trimmed, in full where the field overflows
  bool isLength = false;  // in the design's length unit
};

using DimensionReport = std::array<DimensionLine, kDimensionLines>;

// The nine quantities of the dialog's dimension report, rendered with its layout.
DimensionReport dimensionReport(const DESIGN& d);

}  // namespace rf::report

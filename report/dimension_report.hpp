#pragma once

#include <string>

#include "export/dimension_report.hpp"

namespace rf::report {

// A line's field as the dialog prints it, blanks and asterisks included.
std::string printedField(const DimensionLine& line);

// A line's number with the dialog's decimals, blanks trimmed, in full where
// the dialog's field would overflow.
std::string shownDigits(const DimensionLine& line);

// What a line's value is measured in: the design's length unit, degrees, or
// nothing for a ratio.
std::string unitOf(const DimensionLine& line, const std::string& lengthUnit);

}  // namespace rf::report

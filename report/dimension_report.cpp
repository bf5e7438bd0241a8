/*
 * Formats a dimension line's number, either in the dialog's fixed-width field or trimmed, and
 * names its unit according to the kind of quantity.
 */
#include "report/dimension_report.hpp"

#include "layout/layout.hpp"
#include "report/nice_numbers.hpp"

namespace rf::report {

std::string printedField(const DimensionLine& line) { return formatF(line.value, kDimensionFieldWidth, line.decimals); }

std::string shownDigits(const DimensionLine& line) { return fixed(line.value, kDimensionFieldWidth, line.decimals); }

std::string unitOf(const DimensionLine& line, const std::string& lengthUnit) {
  switch (line.kind) {
    case Quantity::Length:
      return lengthUnit;
    case Quantity::Angle:
      return "degrees";
    case Quantity::Ratio:
      return {};
  }
  // Reached only for a kind outside the enumerators; it is treated like a ratio.
  return {};
}

}  // namespace rf::report

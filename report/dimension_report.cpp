#include "report/dimension_report.hpp"

#include "export/dimension_report.hpp"
#include "report/nice_numbers.hpp"

namespace rf::report {
namespace {

constexpr std::size_t kLabelWidth = 28;
constexpr std::size_t kFieldWidth = 9;

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The report's lines, label and field, rendered with `values`.
std::array<std::string, kDimensionLines> renderedLines(std::span<const FieldValue> values) {
  Record record;
  dimensionReportLayout().render(values, record);
  std::array<std::string, kDimensionLines> lines;
  std::size_t start = 0;
  for (std::string& line : lines) {
    const std::size_t end = record.text.find('\n', start);
    line = record.text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    start = end + 1;
  }
  return lines;
}

// The decimals of each line's field, read off the report of zeros; the point
// is looked for in the field only, since labels such as "subr." hold one.
std::array<int, kDimensionLines> fieldDecimals() {
  const std::array<FieldValue, kDimensionLines> zeros{0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
  const auto lines = renderedLines(zeros);
  std::array<int, kDimensionLines> decimals{};
  for (int i = 0; i < kDimensionLines; ++i) {
    decimals[i] = static_cast<int>(lines[i].size() - lines[i].find('.', kLabelWidth) - 1);
  }
  return decimals;
}

}  // namespace

DimensionReport dimensionReport(const DESIGN& d) {
  static const std::array<int, kDimensionLines> decimals = fieldDecimals();
  constexpr std::array<bool, kDimensionLines> lengths{true, false, true, true, true, true, false, true, false};
  const std::array<FieldValue, kDimensionLines> values = dimensionReportValues(d);
  const auto lines = renderedLines(values);
  DimensionReport report;
  for (int i = 0; i < kDimensionLines; ++i) {
    const float value = values[i].real();
    report[i] = {trimmed(lines[i].substr(0, kLabelWidth)), value, lines[i].substr(kLabelWidth),
                 fixed(value, kFieldWidth, decimals[i]), lengths[i]};
  }
  return report;
}

}  // namespace rf::report

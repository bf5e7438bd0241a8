#include "report/dimension_report.hpp"

#include "export/dimension_report.hpp"

namespace rf::report {
namespace {

constexpr std::size_t kLabelWidth = 28;

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

DimensionReport dimensionReport(const DESIGN& d) {
  const std::array<FieldValue, kDimensionLines> values = dimensionReportValues(d);
  constexpr std::array<bool, kDimensionLines> lengths{true, false, true, true, true, true, false, true, false};
  Record record;
  dimensionReportLayout().render(values, record);
  DimensionReport report;
  std::size_t start = 0;
  for (int i = 0; i < kDimensionLines; ++i) {
    const std::size_t end = record.text.find('\n', start);
    const std::string line = record.text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    report[i] = {trimmed(line.substr(0, kLabelWidth)), values[i].real(), line.substr(kLabelWidth), lengths[i]};
    start = end + 1;
  }
  return report;
}

}  // namespace rf::report

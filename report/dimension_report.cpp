#include "report/dimension_report.hpp"

#include "dialog/layout.hpp"

namespace rf::report {
namespace {

// The dialog's dimension report, field for field.
const Layout kReport(
    "(' Axis offset d:             ',F9.5,/,' Effective f/D:             ',F9.5,/,' Main Vertex to feed:       ',F9.4,/,' Feed to subreflect.:       ',F9.4,/,' Main reflector depth:      ',F9.4,/,' Vertex to subr. Top:       ',F9.4,/,' Axis tilt:                 ',F9.2,/,' Ellipse 2*C:               ',F9.3,/,' Eccentricity:              ',F9.5)");
constexpr std::size_t kLabelWidth = 28;

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

DimensionReport dimensionReport(const DESIGN& d) {
  const std::array<FieldValue, kDimensionLines> values{d.AXOFF,  d.FD,         d.VTXFEED, d.FEEDSUB, d.DEPTH,
                                                       d.VTXSUB, d.TILT / DTR, d.TWOC,    d.ECC};
  constexpr std::array<bool, kDimensionLines> lengths{true, false, true, true, true, true, false, true, false};
  Record record;
  kReport.render(values, record);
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

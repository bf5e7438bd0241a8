/*
 * Pairs a fixed text layout of nine labelled lines with the nine numbers printed in it; the two
 * are matched by position alone, so dimensionTable must list its entries in the order of the
 * labels.
 */
#include "export/dimension_report.hpp"

namespace rf {

const Layout& dimensionReportLayout() {
  // Built on the first call and kept, so the returned reference stays valid.
  static const Layout report(
      "(' Axis offset d:             ',F9.5,/,' Effective f/D:             ',F9.5,/,' Main Vertex to feed:       ',F9.4,/,' Feed to subreflect.:       ',F9.4,/,' Main reflector depth:      ',F9.4,/,' Vertex to subr. Top:       ',F9.4,/,' Axis tilt:                 ',F9.2,/,' Ellipse 2*C:               ',F9.3,/,' Eccentricity:              ',F9.5)");
  return report;
}

std::array<FieldValue, kDimensionLines> dimensionReportValues(const DESIGN& d) {
  const DimensionTable table = dimensionTable(d);
  std::array<FieldValue, kDimensionLines> values{0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
  for (std::size_t i = 0; i < table.size(); ++i) values[i] = table[i].value;
  return values;
}

}  // namespace rf

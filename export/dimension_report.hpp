#pragma once

#include <array>

#include "geometry/design.hpp"
#include "geometry/dimension_line.hpp"
#include "layout/layout.hpp"

namespace rf {

// The dialog's layout of the report, rendered with dimensionReportValues.
const Layout& dimensionReportLayout();

// The values of the report's lines, in order, from dimensionTable.
std::array<FieldValue, kDimensionLines> dimensionReportValues(const DESIGN& d);

}  // namespace rf

#pragma once

#include <array>

#include "geometry/design.hpp"
#include "layout/layout.hpp"

namespace rf {

// The dimension report of a design: nine lines of a label and a value.
inline constexpr int kDimensionLines = 9;

const Layout& dimensionReportLayout();

// The values of the report's lines, in order; the axis tilt in degrees.
std::array<FieldValue, kDimensionLines> dimensionReportValues(const DESIGN& d);

}  // namespace rf

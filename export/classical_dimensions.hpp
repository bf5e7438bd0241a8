#pragma once

#include <vector>

#include "export/dimension_report.hpp"
#include "geometry/classical.hpp"

namespace rf {

// The dimension report of a classical Cassegrain or Gregorian design, lines
// of the ring-focus report's kind (heights above the paraboloid's vertex).
std::vector<DimensionLine> classicalDimensionTable(const ClassicalDesign& g);

}  // namespace rf

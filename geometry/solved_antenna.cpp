/*
 * Dispatches the inputs to the solver for their geometry kind, and builds dimension headings from
 * default-constructed designs without solving.
 */
#include "geometry/solved_antenna.hpp"

#include "geometry/classical_antenna.hpp"
#include "geometry/ring_focus_antenna.hpp"

namespace rf {

std::optional<SolvedAntenna> solveAntenna(const AntennaInputs& in, DesignFault& fault) {
  switch (in.kind) {
    case Geometry::RingFocus:
      return solveRingFocus(in, fault);
    case Geometry::Cassegrain:
    case Geometry::Gregorian:
      return solveClassicalAntenna(in, fault);
  }
  // A kind matching no case lands here, with `fault` left as the caller set it.
  return std::nullopt;
}

std::vector<DimensionLine> dimensionHeadings(Geometry kind) {
  // Cassegrain and Gregorian share one table layout.
  if (kind != Geometry::RingFocus) return classicalDimensionTable(ClassicalDesign{});
  const DimensionTable table = dimensionTable(DESIGN{});
  return {table.begin(), table.end()};
}

}  // namespace rf

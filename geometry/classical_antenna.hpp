#pragma once

#include <optional>
#include <vector>

#include "geometry/classical.hpp"
#include "geometry/design.hpp"
#include "geometry/dimension_line.hpp"
#include "geometry/solved_antenna.hpp"
#include "geometry/subprof.hpp"

namespace rf {

// A classical design in the DESIGN record, for what reads its shared fields
// (diameters, feed angle, heights of feed and subreflector, 2a, 2c,
// eccentricity): AXOFF and TILT 0, THIN and THOUT the angles at the focus to
// the main reflector's inner edge and rim, heights above the paraboloid's
// vertex, DEPTH its rim's height.
DESIGN classicalDesignRecord(const ClassicalDesign& g);

// The subreflector at 201 knots of equal steps in radius, vertex to rim,
// with its spline.
void classicalProfile(const ClassicalDesign& g, SUBPROF& prof);

// The aperture table of the closed-form mapping rho = 2MF tan(psi/2): the
// feed angle (its size: the Gregorian's ray leaves the feed on the other
// side) and the isotropic-feed amplitude sqrt(|dpsi/drho| sin(psi)/rho) at
// the 201 radii from 0 to D/2, 0 inside blockedRadius, normalised to its
// largest entry as the ring-focus table is.
void mapClassicalAperture(const ClassicalDesign& g, float blockedRadius, APMAP& ap);

// The dimension report of a classical Cassegrain or Gregorian design, lines
// of the ring-focus report's kind (heights above the paraboloid's vertex).
std::vector<DimensionLine> classicalDimensionTable(const ClassicalDesign& g);

// Both reflectors, heights above the paraboloid's vertex, the main
// reflector from mainInner to the rim.
DualReflector dualReflector(const ClassicalDesign& g, double mainInner);

// The classical antenna, its main reflector's hole the subreflector's size.
SolvedAntenna classicalAntenna(const ClassicalDesign& g);

// Solves the Cassegrain or Gregorian of the inputs (geometry/classical).
std::optional<SolvedAntenna> solveClassicalAntenna(const AntennaInputs& in, DesignFault& fault);

}  // namespace rf

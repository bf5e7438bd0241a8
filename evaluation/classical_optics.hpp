#pragma once

#include "analysis/apmap.hpp"
#include "evaluation/cross_section.hpp"
#include "geometry/classical.hpp"
#include "geometry/design.hpp"
#include "geometry/subprof.hpp"

namespace rf::evaluation {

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

// The meridian section with rays evenly spaced in feed angle from
// firstAngle to the rim, heights above the paraboloid's vertex; the focus
// is on the axis.
CrossSection classicalCrossSection(const ClassicalDesign& g, const SUBPROF& profile, float mainInner, float firstAngle,
                                   int rayCount);

}  // namespace rf::evaluation

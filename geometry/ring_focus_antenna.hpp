#pragma once

#include <optional>

#include "geometry/design.hpp"
#include "geometry/design_fault.hpp"
#include "geometry/reflector_curves.hpp"
#include "geometry/solved_antenna.hpp"
#include "geometry/subprof.hpp"

namespace rf {

// A ring-focus antenna in double precision, heights above the vertex plane.
// The main reflector is the parabola of focal length `focal` whose axis lies
// at rho = -axoff, its focus at height focusZ, between radii inner and outer.
// The subreflector is the conic branch with foci the feed (on the axis at
// feedZ) and that focus, |P - feed| - |P - focus| = twoA, from its vertex on
// the axis to feed angle rimAngle.
struct RingFocus {
  double focal, axoff, focusZ, feedZ, twoA, rimAngle, inner, outer;
};

// The design's geometry: the main reflector and its focus from FOCAL, AXOFF,
// DSUB and DIAM, the feed at VTXFEED, the conic's 2a and the rim angle PSIE.
RingFocus ringFocus(const DESIGN& d);

// Whether the conic is a hyperbola branch met by every feed ray from the
// axis to the rim at a positive distance: what the subreflector model needs.
bool subreflectorModelled(const RingFocus& g);

// Main reflector at radius rho (the parameter).
CurvePoint mainReflectorPoint(const RingFocus& g, double rho);

// Subreflector at feed angle psi (the parameter).
CurvePoint subreflectorPoint(const RingFocus& g, double psi);

// Both reflectors, the main reflector from DSUB/2 to the rim.
DualReflector dualReflector(const RingFocus& g);

// The feed's ray at psi meets the subreflector at S and leaves it along the
// line from the focus F through S (the hyperbola's reflection), on to the
// main reflector, which turns it parallel to the axis: with theta the angle
// of S - F from the axis, the aperture radius is 2 F cot(theta/2) - axoff.
GoMapping goMapping(const RingFocus& g);

// The ring-focus antenna of a design the dialog has solved, with its profile.
SolvedAntenna ringFocusAntenna(const DESIGN& d, const SUBPROF& prof);

// Synthesises the design from the inputs as the dialog does (single
// precision, geometry/synthesis) and builds its profile.
std::optional<SolvedAntenna> solveRingFocus(const AntennaInputs& in, DesignFault& fault);

}  // namespace rf

#pragma once

#include "geometry/design.hpp"
#include "po/rings.hpp"

namespace rf::po {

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

// A paraboloid of focal length f with its vertex at the origin, opening to +z,
// at radius rho.
CurvePoint paraboloidPoint(double f, double rho);

}  // namespace rf::po

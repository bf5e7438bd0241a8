#pragma once

#include "geometry/classical.hpp"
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

// A dual reflector of revolution as the analysis samples it: the
// subreflector's generatrix against the feed angle from 0 to subRimAngle,
// the main reflector's against the radius from mainInner to mainOuter (the
// disc inside mainInner, at the main reflector's height there, closes its
// hole), and the feed on the axis at feedZ looking up at the subreflector.
struct DualReflector {
  Curve sub;
  double subRimAngle = 0.0;
  Curve main;
  double mainInner = 0.0, mainOuter = 0.0;
  double feedZ = 0.0;

  double holeZ() const { return main(mainInner).z; }
};

// The ring-focus antenna: its main reflector from DSUB/2 to the rim.
DualReflector dualReflector(const RingFocus& g);

// The classical on-axis antenna, heights above the paraboloid's vertex: its
// main reflector from mainInner to the rim.
DualReflector dualReflector(const ClassicalDesign& g, double mainInner);

// Distance from the feed point to the nearest point of the subreflector.
double nearestSubreflectorDistance(const DualReflector& g);

// A paraboloid of focal length f with its vertex at the origin, opening to +z,
// at radius rho.
CurvePoint paraboloidPoint(double f, double rho);

}  // namespace rf::po

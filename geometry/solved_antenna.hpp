#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "geometry/aperture_map.hpp"
#include "geometry/classical.hpp"
#include "geometry/cross_section.hpp"
#include "geometry/design.hpp"
#include "geometry/design_fault.hpp"
#include "geometry/dimension_line.hpp"
#include "geometry/reflector_curves.hpp"
#include "geometry/subprof.hpp"

namespace rf {

// Geometrical optics from the feed to the aperture: the aperture radius of
// the feed's ray at angle psi, and the amplitude factor
// sqrt(sin(psi) / (rho |drho/dpsi|)) that turns the feed's field on that ray
// into the aperture's, so that the power in d(psi) lands in d(rho).
struct GoMapping {
  std::function<double(double)> radiusAt;
  std::function<double(double)> amplitudeAt;
};

// The aperture tables of a main reflector whose hole has radius mainInner:
// the table the feed lights (no amplitude in a blocked centre), the feed
// angle within which the power is blocked, and where the centre is blocked
// the table as if it were not.
struct ApertureTables {
  APMAP aperture;
  float blockedAngle = 0.0f;
  float blockedRadius = 0.0f;
  std::optional<APMAP> unblocked;
};

// A conic of the meridian half-plane in polar form about one focus,
// r = p / (1 - e cos(phi - tilt)), phi measured from +z towards +r, between
// the angles start and end.
struct ConicArc {
  double p = 0.0, e = 0.0, tilt = 0.0;
  double focusR = 0.0, focusZ = 0.0;
  double start = 0.0, end = 0.0;
};

// The parabola z = ((r + offset)^2 - base) / (4 focal) from radius inner to
// outer.
struct ParabolaArc {
  double focal = 0.0, offset = 0.0, base = 0.0, inner = 0.0, outer = 0.0;
};

// One solved dual-reflector antenna, whatever its kind: every product reads
// it, none asks which kind it is. Lengths in the design's unit, angles in
// radians, heights above the vertex plane of the main reflector.
struct SolvedAntenna {
  Geometry kind = Geometry::RingFocus;  // for the front ends' words only
  // The dialog's record of the design: for a classical design its shared
  // fields (diameters, feed angle PSIE, heights of feed and subreflector, 2a,
  // 2c, eccentricity) with AXOFF and TILT 0.
  DESIGN design;
  SUBPROF profile;  // the subreflector's knots and spline
  std::vector<DimensionLine> dimensions;
  // Both reflectors' meridian curves with their parameter ranges and the
  // feed point, the main reflector from DSUB/2.
  DualReflector reflectors;
  // Whether physical optics can model the subreflector: a hyperbola branch
  // met by every feed ray at a positive distance.
  bool poModelled = false;
  GoMapping go;
  // The aperture tables, in the dialog's precision, for the hole mainInner.
  std::function<ApertureTables(float mainInner)> apertureTables;
  // The meridian section with rayCount traced rays, the first at feed angle
  // firstAngle where the design's rays start there.
  std::function<CrossSection(float mainInner, float firstAngle, int rayCount)> crossSection;
  // The surface tables: their title ("Displaced axis", "Cassegrain") and
  // each reflector's height at a radius.
  std::string_view surfaceTitle;
  std::function<float(float)> subHeight, mainHeight;
  // Whether the machining table and TOR files, products of the dialog's
  // profile, describe it.
  bool profileProducts = false;
  // The CAD meridians: the main reflector's parabola for a hole mainInner,
  // the subreflector's conic to its rim and on past it, and each part's size.
  std::function<ParabolaArc(double mainInner)> mainArc;
  ConicArc subArc, subArcExtended;
  double mainSize = 0.0, subSize = 0.0;
  // Whether mainArc and subArc are its meridians; otherwise CAD fits the
  // reflectors' curves.
  bool conicArcs = true;
};

// What a design is solved from: F, D, Ds and the f/D entry (a ratio, or
// minus the feed's full angle in degrees), in the design's unit.
struct AntennaInputs {
  Geometry kind = Geometry::RingFocus;
  float focal = 0.0f, diameter = 0.0f, subDiameter = 0.0f, fdEntry = 0.0f;
};

// Solves the antenna of the inputs' kind; empty with the fault in `fault`.
std::optional<SolvedAntenna> solveAntenna(const AntennaInputs& in, DesignFault& fault);

// The dimension lines of the kind with every value 0, for headings.
std::vector<DimensionLine> dimensionHeadings(Geometry kind);

}  // namespace rf

#pragma once

#include <optional>
#include <string_view>

#include "geometry/design_fault.hpp"

namespace rf {

// The antenna's optics: the ring-focus design of the dialog, or one of the
// classical on-axis dual reflectors.
enum class Geometry { RingFocus, Cassegrain, Gregorian };

// The geometry's name on a command line and in reports: ring-focus,
// cassegrain, gregorian.
std::string_view geometryName(Geometry g);
std::optional<Geometry> geometryNamed(std::string_view name);

// A classical on-axis dual reflector in double precision: a paraboloid of
// focal length `focal` with its vertex at the origin (heights z above it, up
// the axis), and a subreflector conic with one focus at the paraboloid's
// focus and the other at the feed, on the axis below it. The Cassegrain's
// subreflector is the hyperboloid branch between the main reflector and its
// focus, the Gregorian's the ellipsoid beyond the focus. Angles in radians.
struct ClassicalDesign {
  Geometry kind = Geometry::Cassegrain;
  double focal = 0.0, diameter = 0.0, subDiameter = 0.0;
  double fd = 0.0;             // effective f/D
  double feedAngle = 0.0;      // theta_f: half angle the subreflector subtends at the feed
  double rimAngle = 0.0;       // theta_m: half angle the main reflector subtends at its focus
  double magnification = 0.0;  // M = tan(theta_m/2) / tan(theta_f/2), above 1
  double eccentricity = 0.0;   // (M+1)/(M-1) for the hyperboloid, (M-1)/(M+1) for the ellipsoid
  double twoC = 0.0;           // interfocal distance
  double twoA = 0.0;           // |difference| (hyperboloid) or sum (ellipsoid) of the focal distances
  double feedZ = 0.0;          // the feed: focal - 2c
  double subVertexZ = 0.0;     // the subreflector's vertex on the axis: focal - c + a
  double subRimZ = 0.0;        // the subreflector's rim, at radius subDiameter/2

  double c() const { return twoC / 2.0; }
  double a() const { return twoA / 2.0; }
  double equivalentFocal() const { return magnification * focal; }
  double feedToSubVertex() const { return subVertexZ - feedZ; }
  double mainDepth() const { return diameter * diameter / (16.0 * focal); }
};

// Solves the classical geometry from the dialog's four inputs: F, D, Ds and
// the f/D entry (a ratio, or minus the feed's full angle in degrees).
//   tan(theta_m/2) = D/(4F), tan(theta_f/2) = 1/(4 f/D), M = tan(theta_m/2)/tan(theta_f/2)
// The subreflector's rim lies on the main reflector's rim ray through the
// focus and on the feed's ray at theta_f, so with rs = Ds/2
//   Cassegrain: 2c = rs (cot theta_m + cot theta_f), 2a = rs (csc theta_f - csc theta_m)
//   Gregorian:  2c = rs (cot theta_f - cot theta_m), 2a = rs (csc theta_f + csc theta_m)
std::optional<ClassicalDesign> solveClassical(Geometry kind, double focal, double diameter, double subDiameter,
                                              double fdEntry, DesignFault& fault);

// A point of the meridian half-plane (radius, height) with the derivative
// along its parameter.
struct ConicPoint {
  double rho, z, drho, dz;
};

// The subreflector where the feed's ray at angle psi from the axis meets
// it: r = (a^2 - c^2) / (a - c cos psi) from the feed, for both conics.
ConicPoint subreflectorAtFeedAngle(const ClassicalDesign& g, double psi);

// The main reflector at radius rho: z = rho^2 / (4F).
ConicPoint mainReflectorAt(const ClassicalDesign& g, double rho);

// The subreflector's height at radius rho: focal - c + a sqrt(1 + rho^2/(c^2 - a^2)).
double subreflectorHeight(const ClassicalDesign& g, double rho);

// The feed angle of the ray that leaves the main reflector at radius rho:
// rho = 2 M F tan(psi/2). The Gregorian's ray crosses the axis at the focus,
// so it leaves the feed on the other side.
double feedAngleAtRadius(const ClassicalDesign& g, double rho);
double radiusAtFeedAngle(const ClassicalDesign& g, double psi);

}  // namespace rf

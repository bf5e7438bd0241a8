#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "geometry/reflector_curves.hpp"
#include "geometry/ring_focus_antenna.hpp"
#include "shaping/target.hpp"

namespace rf::shaping {

// What the pair is synthesised from, in the design's unit and radians: the
// feed on the axis at feedZ, its power per solid angle against the angle
// psi from the axis (any scale), the subreflector's rim at feed angle
// rimAngle and radius subRadius, the main reflector between radii inner
// and outer, lit by the feed's axial ray at radius axisRadius (inner or
// outer, as the unshaped pair maps it) and at height axisHeight there, and
// the target aperture amplitude there. subVertex is where the search for the
// subreflector's vertex distance from the feed starts.
struct ShapingRequest {
  double feedZ = 0.0, rimAngle = 0.0, subRadius = 0.0;
  double inner = 0.0, outer = 0.0, axisRadius = 0.0, axisHeight = 0.0;
  double subVertex = 0.0;
  std::function<double(double psi)> feedPower;
  Amplitude target;
  int nodes = 2001;
};

// Why no pair is made: the target or the feed has no power somewhere, the
// subreflector would fold back on itself or the main reflector turn
// parallel to its rays (a slope the equations cannot follow), a ray would
// meet the main reflector before leaving the subreflector (a caustic on the
// surface), the integration could not keep its accuracy, or no vertex
// distance puts the subreflector's rim at its radius.
enum class ShapingFault {
  None,
  NoPower,
  SubreflectorFolds,
  MainReflectorSlope,
  CausticOnSurface,
  IntegrationFailed,
  RimNotReached
};

// Curves of the pair: the subreflector's distance from the feed against the
// feed angle, and the main reflector's radius and height against it, at
// `nodes` feed angles from 0 to rimAngle, interpolated (cubic Hermite) with
// the derivatives the equations give.
class ShapedPair {
 public:
  struct Nodes {
    std::vector<double> psi, r, dr, x, dx, z, slope;  // slope: dz/dx of the main reflector
  };
  ShapedPair(const ShapingRequest& request, Nodes nodes, double pathLength);

  CurvePoint sub(double psi) const;                  // the subreflector at feed angle psi (the parameter)
  CurvePoint main(double rho) const;                 // the main reflector at radius rho (the parameter)
  double radiusAt(double psi) const;                 // where the ray at psi leaves the main reflector
  double radiusSlopeAt(double psi) const;            // its derivative
  double feedAngleAt(double rho) const;              // the inverse
  double pathLength() const { return pathLength_; }  // feed to the plane z = 0, along the axis
  double feedZ() const { return feedZ_; }
  double rimAngle() const { return rimAngle_; }
  double inner() const { return inner_; }
  double outer() const { return outer_; }
  const Nodes& nodes() const { return nodes_; }

 private:
  struct Splines;
  std::shared_ptr<const Splines> splines_;
  Nodes nodes_;
  double pathLength_, feedZ_, rimAngle_, inner_, outer_;
};

struct ShapingResult {
  std::optional<ShapedPair> pair;
  ShapingFault fault = ShapingFault::None;
  double failedAt = 0.0;  // the feed angle where the fault was met, radians
};

// The geometrical-optics synthesis of the pair (Galindo's method): the feed's
// power between 0 and psi goes to the target's power between axisRadius and
// the ray's radius x(psi); Snell's law at the subreflector and at the main
// reflector, which sends every ray along +z, gives
//   r' = r (u_perp . v) / (1 - u . v),  z' = x' v_rho / (1 - v_z),
// with u the feed's ray, u_perp its derivative along psi and v the unit ray
// from the subreflector to the main reflector; the path length is then the
// same on every ray. The vertex distance r(0) is searched for the rim.
ShapingResult synthesise(const ShapingRequest& request);

}  // namespace rf::shaping

namespace rf::shaping {

// The request that keeps the unshaped ring-focus pair's feed (position and
// rim angle), main and subreflector diameters, and the height of the main
// reflector's edge that the feed's axial ray lights; the subreflector's
// vertex distance is searched from the unshaped one.
ShapingRequest ringFocusRequest(const RingFocus& unshaped, std::function<double(double)> feedPower, Amplitude target);

}  // namespace rf::shaping

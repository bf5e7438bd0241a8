#pragma once

#include <functional>

namespace rf {

// A point of a generatrix in the meridian half-plane (radius, height) and its
// derivative with respect to the curve's parameter.
struct CurvePoint {
  double rho, z, drho, dz;
};

using Curve = std::function<CurvePoint(double)>;

// A dual reflector of revolution as physical optics samples it: the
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

}  // namespace rf

#pragma once

#include "geometry/reflector_curves.hpp"
#include "po/rings.hpp"

namespace rf::po {

// The two reflectors as the analysis samples them (geometry/reflector_curves).
using rf::DualReflector;

// Distance from the feed point to the nearest point of the subreflector.
double nearestSubreflectorDistance(const DualReflector& g);

// A paraboloid of focal length f with its vertex at the origin, opening to +z,
// at radius rho.
CurvePoint paraboloidPoint(double f, double rho);

}  // namespace rf::po

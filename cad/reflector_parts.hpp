#pragma once

#include <Geom_BSplineCurve.hxx>
#include <TopoDS_Shape.hxx>
#include <string>

#include "cad/cad_export.hpp"
#include "cad/meridian.hpp"

namespace rf::cad {

// Both reflectors as surfaces of revolution about +Z (x = radius in the XZ
// plane, z = height above the vertex plane), or as solids when the settings
// ask for a thickness.
struct ReflectorParts {
  TopoDS_Shape main;
  TopoDS_Shape sub;
  std::string error;  // empty when both parts were built
  // The largest distance of a fitted meridian from the curve it was fitted
  // to, in the design's unit; 0 for conic arcs, which the kernel takes exactly.
  double fitError = 0.0;
};

// A smooth meridian (parameter from `from` to `to`) as a cubic B-spline
// interpolating it at points evenly spaced in its parameter, doubled until
// the curve between them lies within `tolerance`; the largest distance
// found, at the points midway and a quarter way between them.
struct FittedMeridian {
  Meridian meridian;
  double fitError = 0.0;
};
FittedMeridian fitMeridian(const Curve& curve, double from, double to, double tolerance);

// The meridian as the kernel's curve, in the XZ plane (y = 0).
Handle(Geom_BSplineCurve) meridianCurve(const Meridian& m);

// The antenna's parts, the main reflector's arc for the hole mainInner and
// the subreflector's to its rim or, with settings.withExtension, past it.
ReflectorParts buildParts(const SolvedAntenna& antenna, double mainInner, const CadSettings& settings);

// The parts of any design from its two meridians; `size` scales the
// tolerance of each part's back.
ReflectorParts buildParts(const Meridian& main, double mainSize, const Meridian& sub, double subSize,
                          const CadSettings& settings);

}  // namespace rf::cad

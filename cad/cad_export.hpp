#pragma once

#include <string>

#include "geometry/design.hpp"
#include "geometry/subprof.hpp"
#include "geometry/units.hpp"

namespace rf::cad {

// The chord tolerance of an STL mesh when none is given: 0.05 mm in `unit`.
double defaultStlTolerance(LengthUnit unit);

// What the CAD files hold besides the design: every length in the design's unit.
struct CadSettings {
  LengthUnit unit = LengthUnit::Metre;
  double thickness = 0.0;  // 0: bare surfaces; otherwise solids this thick
  bool withExtension = false;  // the subreflector runs on past its rim
  double stlTolerance = 0.0;   // chord tolerance of the STL mesh
};

// Writes a STEP file (AP214) holding the parts "main reflector" and
// "subreflector". Returns what went wrong, or an empty string.
std::string writeStep(const std::string& path, const DESIGN& d, const SUBPROF& prof, const CadSettings& settings);

// Writes a binary STL mesh of both parts in millimetres, whatever the design's
// unit, as slicers read STL; the header says so. Returns what went wrong, or
// an empty string.
std::string writeStl(const std::string& path, const DESIGN& d, const SUBPROF& prof, const CadSettings& settings);

}  // namespace rf::cad

#pragma once

#include "geometry/classical.hpp"
#include "geometry/design.hpp"
#include "geometry/solved_antenna.hpp"
#include "geometry/units.hpp"

namespace rf::evaluation {

// The four numbers an engineer types for a design, as the dialog reads them,
// and the unit they are in.
struct DesignInputs {
  float focal = 0.0f;        // main reflector focal length
  float diameter = 0.0f;     // main reflector diameter
  float subDiameter = 0.0f;  // subreflector diameter
  float fdEntry = 0.0f;      // effective f/D, or minus the feed's full angle in degrees
  LengthUnit unit = LengthUnit::Metre;
  Geometry geometry = Geometry::RingFocus;
};

// The DESIGN record the synthesis starts from: FOCAL, DIAM, DSUB and FD.
inline DESIGN designRecord(const DesignInputs& in) {
  DESIGN d;
  d.FOCAL = in.focal;
  d.DIAM = in.diameter;
  d.DSUB = in.subDiameter;
  d.FD = in.fdEntry;
  return d;
}

// What geometry/ solves the design from.
inline AntennaInputs antennaInputs(const DesignInputs& in) {
  return {in.geometry, in.focal, in.diameter, in.subDiameter, in.fdEntry};
}

}  // namespace rf::evaluation

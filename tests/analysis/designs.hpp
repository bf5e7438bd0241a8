#pragma once

#include <gtest/gtest.h>

#include "geometry/aperture.hpp"
#include "geometry/synthesis.hpp"

namespace rf::test {

// A synthesised design with its aperture mapping.
struct MappedDesign {
  DESIGN d;
  RAYMAP map;
  APMAP ap;
};

inline MappedDesign mapDesign(float focal, float diam, float dsub, float fd) {
  MappedDesign m;
  m.d.FOCAL = focal;
  m.d.DIAM = diam;
  m.d.DSUB = dsub;
  m.d.FD = fd;
  EXPECT_EQ(synthesize(m.d), DesignFault::None);
  mapAperture(m.d, m.map, m.ap);
  return m;
}

// The design of the worked examples: FOCAL 40, DIAM 100, DSUB 10, f/D 0.5.
inline MappedDesign workedDesign() { return mapDesign(40, 100, 10, 0.5f); }

}  // namespace rf::test

#pragma once

#include <cstddef>

#include "geometry/design.hpp"
#include "po/reflectors.hpp"
#include "po/rings.hpp"

namespace rf::po {

// The work of one analysis, counted from the sampling rule before anything
// is sampled: in double, so that a wavelength far too short for the antenna
// gives a large number rather than an overflow.
struct PoEstimate {
  double subNodes = 0.0, mainNodes = 0.0, holeNodes = 0.0;  // quadrature rings
  double kernels = 0.0;                                     // near field: source node x field point
  double farTerms = 0.0;                                    // far field: ring x angle
};

// The estimate for analyseDualReflector with `angles` pattern angles.
PoEstimate estimateDualReflector(const DualReflector& g, double wavelength, std::size_t angles,
                                 const Sampling& sampling);

// The far-field angles the whole sphere adds to an analysis (PoSettings::wholeSphere).
double wholeSphereAngles(const DualReflector& g, double wavelength, const Sampling& sampling);

// The estimate for analyseRingFocus with `angles` pattern angles.
PoEstimate estimateRingFocus(const DESIGN& d, double wavelength, std::size_t angles, const Sampling& sampling);

}  // namespace rf::po

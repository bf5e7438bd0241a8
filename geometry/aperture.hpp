#pragma once

#include "geometry/aperture_map.hpp"
#include "geometry/design.hpp"

namespace rf {

// The ray mapping between aperture radius and feed angle.
// Mode 1 traces 201 rays from the focal ring through the subreflector to the
// feed and fits the spline of feed angle against aperture radius into `map`
// (r, p and a untouched). Mode 2 evaluates that spline at aperture radius r:
// p receives the feed angle (radians) and a the unnormalised isotropic-feed
// amplitude, 0 where the feed angle is not positive or r is not positive.
// Other modes do nothing.
void DACRAD(int mode, float FOCAL, float AXOFF, float TILT, float ECC, float TWOC, float THIN, float THOUT, float& r,
            float& p, float& a, RAYMAP& map);

// Fills RHO, PSI and AMP of the aperture table for design d (building `map`
// on the way). Radii inside DSUB/2, behind the subreflector, get amplitude 0;
// AMP is then divided by its largest entry.
void mapAperture(const DESIGN& d, RAYMAP& map, APMAP& ap);

}  // namespace rf

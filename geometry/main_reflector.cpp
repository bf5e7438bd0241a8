/*
 * Computes a height from squared distances to the offset axis; FOCAL must not be zero.
 */
#include "geometry/main_reflector.hpp"

namespace rf {

float mainReflectorHeight(const DESIGN& d, float r) {
  const double u = double(r) + double(d.AXOFF);
  const double a = double(d.DSUB) / 2.0 + double(d.AXOFF);
  return float((u * u - a * a) / 4.0 / double(d.FOCAL));
}

}  // namespace rf

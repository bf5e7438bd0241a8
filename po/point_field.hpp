#pragma once

#include <cstddef>
#include <vector>

#include "po/space.hpp"
#include "po/vectors.hpp"

namespace rf::po::detail {

// Point currents (each already times its area) laid out coordinate by
// coordinate for the magnetic-field kernel.
struct PointSources {
  std::vector<double> x, y, z, jxr, jxi, jyr, jyi, jzr, jzi;
};

PointSources pointSources(const std::vector<Vec3>& at, const std::vector<CVec3>& current);

// H = (1/4 pi) sum J x R_hat (1 + jkR)/R^2 exp(-jkR) at each of the `count`
// points, one point to a lane: every point's sum runs over the sources in
// their order with the arithmetic of magneticFieldAt, so that the lanes give
// its figures digit for digit.
void magneticFields(const PointSources& s, const Vec3* points, std::size_t count, double k, CVec3* out,
                    Vectors vectors);

// The same sum at one point, one source after the other.
CVec3 magneticFieldAt(const PointSources& s, Vec3 at, double k);

}  // namespace rf::po::detail

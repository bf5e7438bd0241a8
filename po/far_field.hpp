#pragma once

#include <cstdint>
#include <vector>

#include "parallel/parallel.hpp"
#include "po/feed.hpp"
#include "po/rings.hpp"
#include "po/vectors.hpp"

namespace rf::po {

// Adds the far field of the currents at the polar angles theta (radians) to
// `sum`: the azimuth integral in closed form with J0, J1 and J2. Returns the
// number of ring x angle evaluations. Once `stop` is raised the angles not
// yet reached are left as they were.
std::uint64_t addFarField(const RingCurrents& currents, double k, const std::vector<double>& theta, int threads,
                          std::vector<FarField>& sum, Vectors vectors = Vectors::Widest, StopFlag stop = {});

// Radius of the smallest sphere centred on the axis that holds the points.
double enclosingRadius(const std::vector<Ring>& points);

// Angles the power integral over the sphere takes for currents within rMax
// of the origin: Gauss-Legendre nodes in cos(theta) for spherical waves of
// degree up to k rMax and a margin growing as (k rMax)^(1/3) (|E|^2 is then
// a polynomial of twice that degree, which the rule integrates exactly);
// never fewer than at scale 1.
double powerAngleCount(double k, double rMax, const Sampling& sampling);

// Adds the feed's own far field at the angles.
void addFeedFarField(const PlacedFeed& feed, const std::vector<double>& theta, std::vector<FarField>& sum);

}  // namespace rf::po

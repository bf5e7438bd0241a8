#pragma once

#include <cstdint>
#include <vector>

#include "po/feed.hpp"
#include "po/rings.hpp"

namespace rf::po {

// Adds the far field of the currents at the polar angles theta (radians) to
// `sum`: the azimuth integral in closed form with J0, J1 and J2. Returns the
// number of ring x angle evaluations.
std::uint64_t addFarField(const RingCurrents& currents, double k, const std::vector<double>& theta, int threads,
                          std::vector<FarField>& sum);

// Adds the feed's own far field at the angles.
void addFeedFarField(const PlacedFeed& feed, const std::vector<double>& theta, std::vector<FarField>& sum);

}  // namespace rf::po

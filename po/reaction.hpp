#pragma once

#include <vector>

#include "po/feed.hpp"
#include "po/rings.hpp"

namespace rf::po {

// Reaction of the feed's own field with surface currents: the integral of
// E_feed . J over the rings, `feedField` the feed's field at each ring.
Complex reaction(const std::vector<BorField>& feedField, const RingCurrents& currents);

// Reflection coefficient at the feed's port of the currents' field, by
// reciprocity: -j R/(4 P) for reaction R and feed power P, with the port's
// reference plane at the feed's origin. A large plate normal to the beam at
// distance d then gives -(G lambda/(8 pi d)) exp(-2jkd): a short circuit seen
// through the free-space loss of the image, G the feed's gain.
Complex reflectionCoefficient(Complex reaction, double feedPower);

// -20 log10 |gamma|, positive for a passive load.
double returnLossDb(Complex gamma);

}  // namespace rf::po

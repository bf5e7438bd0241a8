#pragma once

#include <optional>

#include "po/feed.hpp"

namespace rf::po {

// Phase centre of the feed's far field on its axis, in its own frame: the z
// whose phase k z cos(theta) plus a constant fits, by least squares, the
// unwrapped co-polar phases of the E and H planes wherever their level is
// above levelDb (negative) relative to the axis.
double fitPhaseCentre(const Feed& feed, double k, double levelDb = -10.0);

// Angle from the axis where the power pattern first falls to levelDb
// (negative) below the axis, radians, the mean of the E and H planes; empty
// when it never falls that far.
std::optional<double> halfBeamwidth(const Feed& feed, double levelDb);

// Directivity on the axis, dBi.
double axisDirectivityDbi(const Feed& feed);

}  // namespace rf::po

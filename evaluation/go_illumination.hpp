#pragma once

#include "analysis/apmap.hpp"
#include "analysis/feed.hpp"
#include "po/feed.hpp"

namespace rf::evaluation {

// The geometrical-optics losses of a feed given by its far field, formed as
// the dialog forms them for cos^q(psi/2): the spillover from the feed's power
// inside the subreflector's cone, the taper by TAPERL over the aperture
// amplitude weighted by the feed's amplitude, the root mean square of |E|
// round the azimuth, sqrt((|E_theta|^2 + |E_phi|^2)/2), which for cos^q is
// cos^q itself. Overwrites ap.AMPF, as the dialog's feed evaluation does.
Losses illuminateWith(const po::Feed& feed, float PSIE, APMAP& ap);

}  // namespace rf::evaluation

#pragma once

#include "geometry/aperture_map.hpp"

namespace rf {

// The feed last evaluated and its losses.
struct FEED {
  float FBW = 0.0f;      // beamwidth, degrees, as typed
  float FLEV = 0.0f;     // level at the beamwidth edge, dB, as typed
  float QEXP = 0.0f;     // exponent of the cos^q(psi/2) pattern
  float SPILL = 0.0f;    // spillover loss, dB
  float TAPLOSS = 0.0f;  // amplitude taper loss, dB
};

}  // namespace rf

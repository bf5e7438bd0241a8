#pragma once

#include "analysis/apmap.hpp"

namespace rf {

// One row of an illumination-loss sweep, losses in dB.
struct SweepRow {
  float value, spill, taper, total;
};

// Evaluates the feed of sweep value V: kind 1 sweeps the beamwidth at the
// fixed level, kind 2 the level at the fixed beamwidth; any other kind keeps
// feed.QEXP. Stores the exponent into feed.QEXP and refills ap.AMPF; the
// feed's SPILL and TAPLOSS are left alone.
SweepRow sweepRow(int kind, float fixed, float V, float PSIE, APMAP& ap, FEED& feed);

}  // namespace rf

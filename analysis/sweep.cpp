/*
 * Turns one swept beamwidth or level into an exponent, then has illuminate derive the losses,
 * whose dB values add up to the total.
 */
#include "analysis/sweep.hpp"

#include "analysis/feed.hpp"

namespace rf {

SweepRow sweepRow(int kind, float fixed, float V, float PSIE, APMAP& ap, FEED& feed) {
  if (kind == 1) feed.QEXP = PATEXP(V, fixed, 1);
  if (kind == 2) feed.QEXP = PATEXP(fixed, V, 1);
  const Losses losses = illuminate(feed.QEXP, PSIE, ap);
  return {V, losses.spill, losses.taper, losses.spill + losses.taper};
}

}  // namespace rf

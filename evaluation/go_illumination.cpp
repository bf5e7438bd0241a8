/*
 * Turns a feed's pattern into the spillover, taper and blockage losses of geometrical optics, in
 * dB. illuminateWith also leaves the weighted amplitude in the aperture map; the two blockage
 * functions differ only in how they find the power inside an angle.
 */
#include "evaluation/go_illumination.hpp"

#include <cmath>

namespace rf::evaluation {

Losses illuminateWith(const po::Feed& feed, float PSIE, APMAP& ap) {
  Losses losses{};
  losses.spill = static_cast<float>(10.0 * std::log10(feed.coneFraction(PSIE)));
  float largest = 0.0f;
  for (int i = 0; i < APMAP::kRows; ++i) {
    const po::FarField f = feed.farField(std::fabs(static_cast<double>(ap.PSI[i])));
    const double amplitude = std::sqrt(0.5 * (std::norm(f.eTheta) + std::norm(f.ePhi)));
    // AMP is only read, so the same map can be illuminated again with another feed.
    ap.AMPF[i] = static_cast<float>(amplitude * ap.AMP[i]);
    if (ap.AMPF[i] > largest) largest = ap.AMPF[i];
  }
  for (float& a : ap.AMPF) a /= largest;
  losses.taper = TAPERL(ap.RHO.data(), ap.AMPF.data(), APMAP::kRows);
  return losses;
}

double blockageLossDb(double powerInsideBlocked, double powerInsideSub) {
  return 10.0 * std::log10(1.0 - powerInsideBlocked / powerInsideSub);
}

float cosqBlockageDb(float QEXP, float PSIE, float blockedAngle) {
  if (blockedAngle == 0.0f) return 0.0f;
  const auto inside = [QEXP](double psi) { return 1.0 - std::pow(std::cos(psi / 2.0), 2.0 * (QEXP + 1.0)); };
  return static_cast<float>(blockageLossDb(inside(blockedAngle), inside(PSIE)));
}

float feedBlockageDb(const po::Feed& feed, float PSIE, float blockedAngle) {
  if (blockedAngle == 0.0f) return 0.0f;
  return static_cast<float>(blockageLossDb(feed.coneFraction(blockedAngle), feed.coneFraction(PSIE)));
}

}  // namespace rf::evaluation

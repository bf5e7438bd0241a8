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
    ap.AMPF[i] = static_cast<float>(amplitude * ap.AMP[i]);
    if (ap.AMPF[i] > largest) largest = ap.AMPF[i];
  }
  for (float& a : ap.AMPF) a /= largest;
  losses.taper = TAPERL(ap.RHO.data(), ap.AMPF.data(), APMAP::kRows);
  return losses;
}

}  // namespace rf::evaluation

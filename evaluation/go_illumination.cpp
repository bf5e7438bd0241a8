/*
 * Works out spillover, taper and blockage losses of an aperture lit by a feed, in decibels of 0 or
 * less. illuminateWith fills AMPF, which fieldShareInside and centralBlockageDb then integrate, so
 * it must run before them on the same table. blockedTaperDb joins the results into one taper
 * figure.
 */
#include "evaluation/go_illumination.hpp"

#include <algorithm>
#include <cmath>

namespace rf::evaluation {

Losses illuminateWith(const po::Feed& feed, float PSIE, APMAP& ap) {
  Losses losses{};
  losses.spill = static_cast<float>(10.0 * std::log10(feed.coneFraction(PSIE)));
  float largest = 0.0f;
  for (int i = 0; i < APMAP::kRows; ++i) {
    const po::FarField f = feed.farField(std::fabs(static_cast<double>(ap.PSI[i])));
    // Half the sum of the two squared components is their mean square round the azimuth.
    const double amplitude = std::sqrt(0.5 * (std::norm(f.eTheta) + std::norm(f.ePhi)));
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
  // With QEXP = 1 and psi = 90 degrees, cos(45 deg)^4 = 0.25, so 0.75 of the power lies inside.
  const auto inside = [QEXP](double psi) { return 1.0 - std::pow(std::cos(psi / 2.0), 2.0 * (QEXP + 1.0)); };
  return static_cast<float>(blockageLossDb(inside(blockedAngle), inside(PSIE)));
}

float feedBlockageDb(const po::Feed& feed, float PSIE, float blockedAngle) {
  if (blockedAngle == 0.0f) return 0.0f;
  return static_cast<float>(blockageLossDb(feed.coneFraction(blockedAngle), feed.coneFraction(PSIE)));
}

namespace {

// The integral of A rho over [r0, r1] for A linear from a0 to a1.
double linearFieldIntegral(double r0, double a0, double r1, double a1) {
  // Exact, as the integrand is quadratic: a constant amplitude 1 from 0 to 1 gives 3/6 = 0.5.
  return (r1 - r0) / 6.0 * (a0 * (2.0 * r0 + r1) + a1 * (r0 + 2.0 * r1));
}

}  // namespace

double fieldShareInside(const APMAP& a, double radius) {
  double inside = 0.0, all = 0.0;
  for (int i = 1; i < APMAP::kRows; ++i) {
    const double r0 = a.RHO[i - 1], r1 = a.RHO[i], a0 = a.AMPF[i - 1], a1 = a.AMPF[i];
    // Rows of equal radius add no area and would divide by zero in the interpolation below.
    if (!(r1 > r0)) continue;
    all += linearFieldIntegral(r0, a0, r1, a1);
    if (radius <= r0) continue;
    const double end = std::min<double>(radius, r1);
    inside += linearFieldIntegral(r0, a0, end, a0 + (a1 - a0) * (end - r0) / (r1 - r0));
  }
  return all > 0.0 ? inside / all : 0.0;
}

double centralBlockageDb(const APMAP& a, double radius) { return 20.0 * std::log10(1.0 - fieldShareInside(a, radius)); }

float blockedTaperDb(float unblockedTaperDb, double centralBlockageDb, float blockageDb) {
  // Taper -0.50, centre -0.20 and blockage -0.15 give -0.55; adding the blockage again in the
  // total restores -0.70.
  return static_cast<float>(unblockedTaperDb + centralBlockageDb - blockageDb);
}

}  // namespace rf::evaluation

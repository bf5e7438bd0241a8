/*
 * Turns a feed's beamwidth and level into a pattern exponent, and that exponent into spillover and
 * taper losses. The exponent weights the isotropic amplitudes of the aperture table, and the
 * weighted column is then integrated over the radius. PSI and AMP must therefore be filled before
 * a feed is evaluated, while AMPF is overwritten each time.
 */
#include "analysis/feed.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "numeric/constants.hpp"

namespace rf {
namespace {

float cube(float h) { return h * h * h; }

// The trapezoid sums over intervals (i, j) and (j, k) and over (i, k), whose
// difference gives the parabola's curvature factor e.
struct Pair {
  float h1, h2, t1, e;
};

Pair pairAt(const float* x, const float* y, int i) {
  const int j = i + 1;
  const int k = i + 2;
  const float h1 = x[j] - x[i];
  const float h2 = x[k] - x[j];
  const float h3 = x[k] - x[i];
  const float t1 = ((y[k] + y[j]) * h2 + (y[j] + y[i]) * h1) / 2.0f;
  const float t2 = (y[k] + y[i]) * h3 / 2.0f;
  // The trapezoid rule errs by the cube of the interval width times e, so two trapezoid sums
  // reveal e. For y = x*x at 0, 1, 2: t1 = 3, t2 = 4, e = (3 - 4) / (1 + 1 - 8) = 1/6, and STINT
  // gets 3 - 2/6 = 8/3, the exact integral.
  const float e = (t1 - t2) / (cube(h1) + cube(h2) - cube(h3));
  return {h1, h2, t1, e};
}

}  // namespace

float PATEXP(float BW, float LEV, int N) {
  const float cb = std::cos(static_cast<float>(N) * (DTR * BW * 0.25f));
  if (cb < 0.0f) return 0.0f;
  // The level's sign does not matter. BW = 100 and LEV = 10 give cos(25 degrees) = 0.906 and an
  // exponent of about 11.7.
  return -std::fabs(LEV) / (20.0f * std::log10(cb));
}

void STINT(const float* x, const float* y, int n, float& s) {
  s = 0.0f;
  const int pairs = (n - 1) / 2;
  if (pairs <= 0) {
    if (n == 2) s = (x[1] - x[0]) * (y[1] + y[0]) / 2.0f;
    return;
  }
  for (int p = 0; p < pairs; ++p) {
    const Pair q = pairAt(x, y, 2 * p);
    s = s + q.t1 - (cube(q.h1) + cube(q.h2)) * q.e;
  }
  if (n - (2 * pairs + 1) > 0) {
    // An even n leaves one interval over. The parabola through the last three points supplies its
    // curvature, but only the piece over h2 is added, as h1 is already counted.
    const Pair q = pairAt(x, y, n - 3);
    s = s + ((x[n - 1] - x[n - 2]) * (y[n - 1] + y[n - 2]) / 2.0f - cube(q.h2) * q.e);
  }
}

float TAPERL(const float* x, const float* y, int n) {
  std::array<float, kTaperMaxPoints> w{};
  float xmax = 0.0f;
  for (int i = 0; i < n; ++i) xmax = std::max(xmax, x[i]);
  for (int i = 0; i < n; ++i) w[i] = std::fabs(y[i]) * x[i];
  float s1 = 0.0f;
  STINT(x, w.data(), n, s1);
  // The factor 2 makes a uniform amplitude lossless: with y = 1 out to radius X, s1 and s2 both
  // become X^4/2, which is 0 dB.
  s1 = 2.0f * (s1 * s1);
  for (int i = 0; i < n; ++i) w[i] = y[i] * y[i] * x[i];
  float s2 = 0.0f;
  STINT(x, w.data(), n, s2);
  s2 = xmax * xmax * s2;
  return 10.0f * std::log10(std::fabs(s1 / s2));
}

Losses illuminate(float QEXP, float PSIE, APMAP& ap) {
  Losses losses{};
  losses.spill = 10.0f * std::log10(1.0f - std::pow(std::cos(PSIE / 2.0f), 2.0f * (QEXP + 1.0f)));
  float largest = 0.0f;
  for (int i = 0; i < APMAP::kRows; ++i) {
    ap.AMPF[i] = std::pow(std::cos(ap.PSI[i] / 2.0f), QEXP) * ap.AMP[i];
    if (ap.AMPF[i] > largest) largest = ap.AMPF[i];
  }
  // If every weighted amplitude is 0, this divides 0 by 0, and the NaN carries into the taper
  // loss, where lossesAreFinite detects it.
  for (float& a : ap.AMPF) a /= largest;
  losses.taper = TAPERL(ap.RHO.data(), ap.AMPF.data(), APMAP::kRows);
  return losses;
}

void evaluateFeed(FEED& feed, float PSIE, APMAP& ap) {
  feed.QEXP = PATEXP(feed.FBW, feed.FLEV, 1);
  const Losses losses = illuminate(feed.QEXP, PSIE, ap);
  feed.SPILL = losses.spill;
  feed.TAPLOSS = losses.taper;
}

bool lossesAreFinite(const FEED& feed) { return std::isfinite(feed.SPILL) && std::isfinite(feed.TAPLOSS); }

bool exponentIsFinite(float BW) { return std::isfinite(PATEXP(BW, 1.0f, 1)); }

}  // namespace rf

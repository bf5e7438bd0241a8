#pragma once

#include "analysis/apmap.hpp"

namespace rf {

// Exponent q of the feed pattern cos^q(psi/2) that lies |LEV| dB below its
// peak at the beamwidth edge psi = BW/2 (degrees; N = 1). 0 when the cosine of
// N*BW/4 is negative.
float PATEXP(float BW, float LEV, int N);

// Integral s from x(1) to x(n) of y tabulated at increasing, possibly unequal
// abscissae, by parabolas over pairs of intervals (a parabola's end piece for
// a last odd interval). n = 2: the trapezoid; n < 2: 0.
void STINT(const float* x, const float* y, int n, float& s);

// Amplitude taper loss in dB (0 or less) of the circular aperture amplitude
// y(1..n) at radii x(1..n), referred to a uniform disc out to the largest
// radius. n <= kTaperMaxPoints.
inline constexpr int kTaperMaxPoints = 1001;
float TAPERL(const float* x, const float* y, int n);

// The two illumination losses of a feed, in dB.
struct Losses {
  float spill;
  float taper;
};

// Puts the feed pattern cos^QEXP(psi/2) in front of a subreflector that fills
// the feed's half-angle PSIE: refills ap.AMPF (normalised to its largest entry)
// and returns the spillover and taper losses.
Losses illuminate(float QEXP, float PSIE, APMAP& ap);

// Evaluates the feed of beamwidth feed.FBW and level feed.FLEV: stores its
// exponent, spillover and taper loss into `feed` and its weighted amplitude
// into ap.AMPF.
void evaluateFeed(FEED& feed, float PSIE, APMAP& ap);

// Whether the feed evaluated has finite losses. A beamwidth of 0, or one so
// narrow that its pattern underflows over the whole subreflector, has none.
bool lossesAreFinite(const FEED& feed);

// Whether a feed of beamwidth BW has a finite exponent at every level other
// than 0 dB: false for a beamwidth so narrow that the cosine of BW/4 rounds to 1.
bool exponentIsFinite(float BW);

}  // namespace rf

#pragma once

#include <array>
#include <vector>

#include "analysis/apmap.hpp"

namespace rf {

// State of the radiation-pattern tables. PATX and PATV hold the last table,
// as many points as its range gives.
struct PATTERN {
  std::array<float, APMAP::kRows> INTEG{};  // integrand samples, one per aperture radius
  std::vector<float> PATX;                  // abscissae: U values or angles in degrees
  std::vector<float> PATV;                  // levels in dB
  float UPEAK = -5000.0f;                   // running peak magnitude of the U-space pattern
  float FGHZ = 0.0f;                        // frequency, GHz
  float WAVEL = 0.0f;                       // wavelength in the design's length unit
  float DIRDB = 0.0f;                       // directivity, dB, without diffraction loss
  float PNORM = 0.0f;                       // reciprocal of the on-axis pattern integral
};

// Every feed evaluated starts a new U-space reference.
inline void resetUSpacePeak(PATTERN& st) { st.UPEAK = -5000.0f; }

// Radiation integral of ap.AMPF over the normalised radius rho = RHO/RHO(201):
// Simpson's rule with step H of J0(K*rho)*AMPF*rho, K the Bessel argument at
// the rim.
float patternIntegral(const APMAP& ap, float K, float H, PATTERN& st);

// U-space table of n points start + (i-1)*step: levels in dB referred to the
// largest magnitude of every U-space table since the last feed (this table's
// points included), floored at -240 dB.
void uSpaceTable(const APMAP& ap, float start, float step, int n, PATTERN& st);

// Wavelength in the design's length unit, from GHz and metres per unit.
float wavelength(float fghz, float metresPerUnit);

// Directivity in dB of the full disc of diameter DIAM with the illumination
// losses added; the blocked centre is part of the taper loss.
float directivityDb(float DIAM, float WAVEL, float SPILL, float TAPLOSS);

// Angle table of n points start + (i-1)*step degrees, using st.WAVEL (and
// st.DIRDB when absolute): levels in dB normalised to the on-axis value,
// or with the directivity added when absolute. Sets st.PNORM.
void angleTable(const APMAP& ap, float DIAM, float start, float step, int n, bool absolute,
                PATTERN& st);

}  // namespace rf

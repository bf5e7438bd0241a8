#pragma once

#include <array>

#include "analysis/apmap.hpp"

namespace rf {

// The points of one pattern table: start + (i-1)*step for i = 1..points,
// counted here from i = 0.
struct TableAxis {
  float start = 0.0f;
  float step = 0.0f;
  int points = 0;

  // Abscissa of point i (from 0): the product first, then the sum.
  float at(int i) const { return static_cast<float>(i) * step + start; }
};

// State of the radiation-pattern tables. The tables are not stored: every row
// is computed when it is printed. Only a U-space table of at most kKeptPoints
// keeps its pattern integrals in PATV between finding its peak and printing;
// a longer one is computed twice.
struct PATTERN {
  static constexpr int kKeptPoints = 2001;
  std::array<float, APMAP::kRows> INTEG{};  // integrand samples, one per aperture radius
  std::array<float, APMAP::kRows> RHON{};   // normalised radii RHO/RHO(201) of the current table
  std::array<float, kKeptPoints> PATV{};    // U-space pattern integrals of the current table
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

// Integration step over the normalised radius: (RHO(2) - RHO(1))/RHO(201).
float normalisedStep(const APMAP& ap);

// Bessel argument at the rim for the U-space abscissa u: PI*|u|.
float uSpaceArgument(float u);

// First pass over a U-space table: sets RHON, computes the pattern integral
// of every point and raises UPEAK to the largest magnitude; a table of at
// most kKeptPoints keeps the integrals in PATV.
void uSpaceScan(const APMAP& ap, const TableAxis& axis, PATTERN& st);

// Level in dB of point i of the table just scanned (same ap and axis),
// referred to UPEAK and floored at -240 dB: from the kept integral, or
// computed again the same way (the same digits) for a longer table.
float uSpaceLevel(const APMAP& ap, const TableAxis& axis, int i, PATTERN& st);

// The speed of light in metres per nanosecond: a wavelength in metres is
// this over the frequency in GHz.
inline constexpr double kLightMetresPerNs = 0.2997925;

// Wavelength in the design's length unit, from GHz and metres per unit.
float wavelength(float fghz, float metresPerUnit);

// Directivity in dB of the full disc of diameter DIAM with the illumination
// losses added; the blocked centre is part of the taper loss.
float directivityDb(float DIAM, float WAVEL, float SPILL, float TAPLOSS);

// Bessel argument at the rim for the angle theta in degrees:
// DIAM*PI*sin(|DTR*theta|)/WAVEL.
float angleArgument(float DIAM, float WAVEL, float theta);

// Starts an angle table: sets RHON and st.PNORM, the reciprocal of the
// on-axis pattern integral, which the table's levels are referred to.
void angleReference(const APMAP& ap, PATTERN& st);

// Level in dB at the angle theta (degrees) after angleReference on the same
// ap, using st.WAVEL and st.PNORM: normalised to the on-axis value, or with
// st.DIRDB added when absolute.
float angleLevel(const APMAP& ap, float DIAM, float theta, bool absolute, PATTERN& st);

}  // namespace rf

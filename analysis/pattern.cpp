/*
 * Turns the weighted aperture amplitude into far-field levels by summing J0 times amplitude times
 * normalised radius with Simpson's rule. The passes share one PATTERN: RHON must match the current
 * aperture before a point is integrated, and each point overwrites INTEG. So uSpaceScan has to run
 * before uSpaceLevel, and angleReference before angleLevel.
 */
#include "analysis/pattern.hpp"

#include <cmath>

#include "geometry/design.hpp"
#include "numeric/bessel.hpp"
#include "numeric/simpson.hpp"

namespace rf {
namespace {

constexpr int kLast = APMAP::kRows - 1;

// The normalised radii, divided once per table rather than once per sample.
void normaliseRadii(const APMAP& ap, PATTERN& st) {
  for (int j = 0; j < APMAP::kRows; ++j) st.RHON[j] = ap.RHO[j] / ap.RHO[kLast];
}

// The pattern integral over the radii already in st.RHON.
float integrate(const APMAP& ap, float K, float H, PATTERN& st) {
  for (int j = 0; j < APMAP::kRows; ++j) {
    const float rho = st.RHON[j];
    // The factor rho weights each ring by its circumference, so a sample at radius 0 adds nothing.
    st.INTEG[j] = BESSJ0(K * rho) * ap.AMPF[j] * rho;
  }
  return SIMP(st.INTEG.data(), APMAP::kRows, H);
}

// The scan and the level lookup must share this test: a table of 2002 points leaves PATV
// unwritten.
bool keepsIntegrals(const TableAxis& axis) { return axis.points <= PATTERN::kKeptPoints; }

float uSpaceIntegral(const APMAP& ap, const TableAxis& axis, int i, PATTERN& st) {
  return integrate(ap, uSpaceArgument(axis.at(i)), normalisedStep(ap), st);
}

}  // namespace

float normalisedStep(const APMAP& ap) { return (ap.RHO[1] - ap.RHO[0]) / ap.RHO[kLast]; }

float patternIntegral(const APMAP& ap, float K, float H, PATTERN& st) {
  normaliseRadii(ap, st);
  return integrate(ap, K, H, st);
}

float uSpaceArgument(float u) { return PI * std::fabs(u); }

void uSpaceScan(const APMAP& ap, const TableAxis& axis, PATTERN& st) {
  normaliseRadii(ap, st);
  const bool keep = keepsIntegrals(axis);
  for (int i = 0; i < axis.points; ++i) {
    const float v = uSpaceIntegral(ap, axis, i, st);
    if (keep) st.PATV[i] = v;
    // UPEAK is only raised here, so without resetUSpacePeak an earlier table's larger peak stays
    // the reference.
    if (std::fabs(v) > st.UPEAK) st.UPEAK = std::fabs(v);
  }
}

float uSpaceLevel(const APMAP& ap, const TableAxis& axis, int i, PATTERN& st) {
  const float v = keepsIntegrals(axis) ? st.PATV[i] : uSpaceIntegral(ap, axis, i, st);
  const float ratio = std::fabs(v / st.UPEAK);
  // A ratio of 1e-12 is exactly -240 dB, so the floor joins without a step; 0/0 from an all-zero
  // table fails the comparison and also gives -240.
  return ratio > 1e-12f ? 20.0f * std::log10(ratio) : -240.0f;
}

float wavelength(float fghz, float metresPerUnit) {
  return static_cast<float>(kLightMetresPerNs) / (fghz * metresPerUnit);
}

float directivityDb(float DIAM, float WAVEL, float SPILL, float TAPLOSS) {
  const float k = PI / WAVEL;
  return 10.0f * std::log10(k * k * (DIAM * DIAM)) + SPILL + TAPLOSS;
}

float angleArgument(float DIAM, float WAVEL, float theta) {
  const float s = std::sin(std::fabs(DTR * theta));
  return DIAM * PI * s / WAVEL;
}

void angleReference(const APMAP& ap, PATTERN& st) {
  normaliseRadii(ap, st);
  // On axis J0(0) = 1, so the integrand needs no Bessel call.
  for (int j = 0; j < APMAP::kRows; ++j) st.INTEG[j] = st.RHON[j] * ap.AMPF[j];
  st.PNORM = 1.0f / SIMP(st.INTEG.data(), APMAP::kRows, normalisedStep(ap));
}

// The caller sets st.WAVEL beforehand, and st.DIRDB too for absolute levels.
float angleLevel(const APMAP& ap, float DIAM, float theta, bool absolute, PATTERN& st) {
  const float K = angleArgument(DIAM, st.WAVEL, theta);
  const float P = integrate(ap, K, normalisedStep(ap), st);
  const float level = 20.0f * std::log10(std::fabs(P * st.PNORM));
  return absolute ? st.DIRDB + level : level;
}

}  // namespace rf

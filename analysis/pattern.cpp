#include "analysis/pattern.hpp"

#include <cmath>

#include "geometry/design.hpp"
#include "numeric/bessel.hpp"
#include "numeric/simpson.hpp"

namespace rf {
namespace {

constexpr int kLast = APMAP::kRows - 1;

// Integration step over the normalised radius.
float normalisedStep(const APMAP& ap) { return (ap.RHO[1] - ap.RHO[0]) / ap.RHO[kLast]; }

float normalisedRadius(const APMAP& ap, int j) { return ap.RHO[j] / ap.RHO[kLast]; }

// Sizes the table for n points (none when n < 1).
void resizeTable(int n, PATTERN& st) {
  const auto points = static_cast<std::size_t>(n > 0 ? n : 0);
  st.PATX.resize(points);
  st.PATV.resize(points);
}

float tablePoint(int i, float start, float step) { return static_cast<float>(i) * step + start; }

}  // namespace

float patternIntegral(const APMAP& ap, float K, float H, PATTERN& st) {
  for (int j = 0; j < APMAP::kRows; ++j) {
    const float rho = normalisedRadius(ap, j);
    st.INTEG[j] = BESSJ0(K * rho) * ap.AMPF[j] * rho;
  }
  return SIMP(st.INTEG.data(), APMAP::kRows, H);
}

void uSpaceTable(const APMAP& ap, float start, float step, int n, PATTERN& st) {
  resizeTable(n, st);
  const float h = normalisedStep(ap);
  for (std::size_t i = 0; i < st.PATX.size(); ++i) {
    st.PATX[i] = tablePoint(static_cast<int>(i), start, step);
    const float u = std::fabs(st.PATX[i]);
    st.PATV[i] = patternIntegral(ap, PI * u, h, st);
    if (std::fabs(st.PATV[i]) > st.UPEAK) st.UPEAK = std::fabs(st.PATV[i]);
  }
  for (float& v : st.PATV) {
    const float ratio = std::fabs(v / st.UPEAK);
    v = ratio > 1e-12f ? 20.0f * std::log10(ratio) : -240.0f;
  }
}

float wavelength(float fghz, float metresPerUnit) { return 0.2997925f / (fghz * metresPerUnit); }

float directivityDb(float DIAM, float WAVEL, float SPILL, float TAPLOSS) {
  const float k = PI / WAVEL;
  return 10.0f * std::log10(k * k * (DIAM * DIAM)) + SPILL + TAPLOSS;
}

void angleTable(const APMAP& ap, float DIAM, float start, float step, int n, bool absolute,
                PATTERN& st) {
  resizeTable(n, st);
  const float h = normalisedStep(ap);
  for (int j = 0; j < APMAP::kRows; ++j) st.INTEG[j] = normalisedRadius(ap, j) * ap.AMPF[j];
  st.PNORM = 1.0f / SIMP(st.INTEG.data(), APMAP::kRows, h);
  for (std::size_t i = 0; i < st.PATX.size(); ++i) {
    st.PATX[i] = tablePoint(static_cast<int>(i), start, step);
    const float s = std::sin(std::fabs(DTR * st.PATX[i]));
    const float k = DIAM * PI * s / st.WAVEL;
    st.PATV[i] = 20.0f * std::log10(std::fabs(patternIntegral(ap, k, h, st) * st.PNORM));
    if (absolute) st.PATV[i] = st.DIRDB + st.PATV[i];
  }
}

}  // namespace rf

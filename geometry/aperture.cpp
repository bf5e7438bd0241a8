#include "geometry/aperture.hpp"

#include <array>
#include <cmath>

#include "numeric/sort3.hpp"
#include "numeric/spline.hpp"

namespace rf {
namespace {

// Traces the rays leaving the focus in equal steps of angle from the inner to
// the outer edge of the main reflector, then sorts and fits them.
void traceRays(float FOCAL, float AXOFF, float TILT, float ECC, float TWOC, float THIN, float THOUT, RAYMAP& map) {
  // The mapping forms the semi-latus rectum in its own order, not the
  // profile's: the two differ in the last bit, and each prints its own digits.
  const float c = TWOC / 2.0f;
  const float semiLatus = c * (ECC * ECC - 1.0f) / (ECC * ECC) * ECC;
  const float delta = (THOUT - THIN) / 200.0f;
  const float feedHeight = TWOC * std::cos(TILT);
  for (int k = 0; k < RAYMAP::kRays; ++k) {
    const float th = PI - THIN - static_cast<float>(k) * delta;
    const float cosTh = std::cos(th);
    const float sinTh = std::sin(th);
    const float toMain = 2.0f * FOCAL / (1.0f - cosTh);
    map.RHO[k] = toMain * sinTh - AXOFF;
    const float toSub = semiLatus / (1.0f - ECC * std::cos(th - TILT));
    const float z = feedHeight + toSub * cosTh;
    const float x = toSub * sinTh - AXOFF;
    map.PSI[k] = std::atan(x / z);
  }
  std::array<float, RAYMAP::kRays> work{};
  SORT3(RAYMAP::kRays, map.RHO.data(), map.PSI.data(), work.data());
  SPLIN(map.RHO.data(), map.PSI.data(), RAYMAP::kRays, map.B.data(), map.C.data(), map.D.data());
}

// Feed angle at aperture radius r and the amplitude by power conservation:
// sqrt(|dpsi/drho| * sin(psi) / rho).
void evaluate(const RAYMAP& map, float r, float& p, float& a) {
  float psi = 0.0f;
  float slope = 0.0f;
  float curvature = 0.0f;
  SPEVL(map.RHO.data(), map.PSI.data(), map.B.data(), map.C.data(), map.D.data(), RAYMAP::kRays, r, psi, slope,
        curvature);
  a = 0.0f;
  const float sinPsi = std::sin(psi);
  if (sinPsi > 0.0f && r > 0.0f) a = std::sqrt(std::fabs(slope) * sinPsi / r);
  p = psi;
}

}  // namespace

void DACRAD(int mode, float FOCAL, float AXOFF, float TILT, float ECC, float TWOC, float THIN, float THOUT, float& r,
            float& p, float& a, RAYMAP& map) {
  if (mode == 1) traceRays(FOCAL, AXOFF, TILT, ECC, TWOC, THIN, THOUT, map);
  if (mode == 2) evaluate(map, r, p, a);
}

void mapAperture(const DESIGN& d, RAYMAP& map, APMAP& ap) {
  float scratch = 0.0f;
  DACRAD(1, d.FOCAL, d.AXOFF, d.TILT, d.ECC, d.TWOC, d.THIN, d.THOUT, scratch, scratch, scratch, map);
  const float innerEdge = d.DSUB / 2.0f;
  float largest = -5000.0f;
  for (int i = 0; i < APMAP::kRows; ++i) {
    ap.RHO[i] = static_cast<float>(i) * d.DIAM / 400.0f;
    DACRAD(2, d.FOCAL, d.AXOFF, d.TILT, d.ECC, d.TWOC, d.THIN, d.THOUT, ap.RHO[i], ap.PSI[i], ap.AMP[i], map);
    // Behind the subreflector the main reflector has no surface.
    if (ap.RHO[i] < innerEdge) ap.AMP[i] = 0.0f;
    if (ap.AMP[i] > largest) largest = ap.AMP[i];
  }
  for (float& amp : ap.AMP) amp /= largest;
}

}  // namespace rf

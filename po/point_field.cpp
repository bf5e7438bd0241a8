/*
 * Sums the magnetic field of point currents at given points, many points at once or one alone.
 * pointSources first splits positions and complex currents into separate arrays of doubles.
 * magneticFields then picks a vector width and runs fieldsOf, which loads a block of points into
 * lanes, while magneticFieldAt takes a single point in plain doubles. Both pass every source to
 * addSource, which adds into six running sums, and both apply the constant factor 1/(4 pi) once,
 * after the sum.
 */
#include "po/point_field.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "po/simd.hpp"
#include "po/sincos.hpp"

namespace rf::po::detail {
namespace {

constexpr double kQuarterOverPi = 1.0 / (4.0 * std::numbers::pi);

// For a plain double these overloads win over the templates below, so addSource compiles unchanged
// for one point or for a vector of them.
inline double squareRootOf(double x) { return std::sqrt(x); }
inline SinCos phaseOf(double x) { return sinCos(x); }

template <class V>
[[gnu::always_inline]] inline V squareRootOf(V x) {
  return squareRoot(x);
}

template <class V>
[[gnu::always_inline]] inline SinCosOf<V> phaseOf(V x) {
  return sinCosOf(x);
}

// The kernel of one source at the field points (T a double or a vector of
// them), added to h: real and imaginary parts of x, y and z.
template <class T>
[[gnu::always_inline]] inline void addSource(const PointSources& s, std::size_t i, T px, T py, T pz, double k,
                                             T (&h)[6]) {
  const T dx = px - s.x[i], dy = py - s.y[i], dz = pz - s.z[i];
  // No field point may lie on a source: a zero range makes inv infinite and spoils the point's
  // sum.
  const T range = squareRootOf(dx * dx + dy * dy + dz * dz), inv = 1.0 / range;
  const auto phase = phaseOf(k * range);
  const T ar = inv * inv, ai = k * inv;
  // This is (ar + j ai)(c - j s), the product with exp(-jkR). The extra inv turns the unnormalised
  // offset (dx, dy, dz) used in the cross product below into the unit vector R_hat.
  const T gr = (ar * phase.c + ai * phase.s) * inv, gi = (ai * phase.c - ar * phase.s) * inv;
  const T cxr = s.jyr[i] * dz - s.jzr[i] * dy, cxi = s.jyi[i] * dz - s.jzi[i] * dy;
  const T cyr = s.jzr[i] * dx - s.jxr[i] * dz, cyi = s.jzi[i] * dx - s.jxi[i] * dz;
  const T czr = s.jxr[i] * dy - s.jyr[i] * dx, czi = s.jxi[i] * dy - s.jyi[i] * dx;
  // Complex product of the scalar factor and the cross product J x d, written out in real
  // arithmetic so that it works on lanes.
  h[0] += gr * cxr - gi * cxi;
  h[1] += gr * cxi + gi * cxr;
  h[2] += gr * cyr - gi * cyi;
  h[3] += gr * cyi + gi * cyr;
  h[4] += gr * czr - gi * czi;
  h[5] += gr * czi + gi * czr;
}

template <class V>
[[gnu::always_inline]] inline void fieldsOf(const PointSources& s, const Vec3* points, std::size_t count, double k,
                                            CVec3* out) {
  constexpr std::size_t kWidth = kLanesOf<V>;
  for (std::size_t first = 0; first < count; first += kWidth) {
    V px, py, pz;
    for (std::size_t l = 0; l < kWidth; ++l) {
      // A last block that is not full repeats the final point in its spare lanes: 10 points at
      // width 4 load points 8, 9, 9, 9 in the third block.
      const Vec3& p = points[std::min(first + l, count - 1)];
      px[l] = p.x;
      py[l] = p.y;
      pz[l] = p.z;
    }
    V h[6] = {};
    for (std::size_t i = 0; i < s.x.size(); ++i) addSource(s, i, px, py, pz, k, h);
    // Spare lanes are dropped here, so out needs room for exactly count results.
    for (std::size_t l = 0; l < kWidth && first + l < count; ++l)
      out[first + l] = {Complex(kQuarterOverPi * h[0][l], kQuarterOverPi * h[1][l]),
                        Complex(kQuarterOverPi * h[2][l], kQuarterOverPi * h[3][l]),
                        Complex(kQuarterOverPi * h[4][l], kQuarterOverPi * h[5][l])};
  }
}

RF_PO_TARGET("avx512f,avx512dq,avx512vl")
void fieldsEight(const PointSources& s, const Vec3* points, std::size_t count, double k, CVec3* out) {
  fieldsOf<Wide8>(s, points, count, k, out);
}

RF_PO_TARGET("avx2")
void fieldsFour(const PointSources& s, const Vec3* points, std::size_t count, double k, CVec3* out) {
  fieldsOf<Wide>(s, points, count, k, out);
}

void fieldsTwo(const PointSources& s, const Vec3* points, std::size_t count, double k, CVec3* out) {
  fieldsOf<Lanes>(s, points, count, k, out);
}

}  // namespace

// The two lists pair up by index, so current must be at least as long as at.
PointSources pointSources(const std::vector<Vec3>& at, const std::vector<CVec3>& current) {
  PointSources s;
  for (std::size_t i = 0; i < at.size(); ++i) {
    s.x.push_back(at[i].x);
    s.y.push_back(at[i].y);
    s.z.push_back(at[i].z);
    s.jxr.push_back(current[i].x.real());
    s.jxi.push_back(current[i].x.imag());
    s.jyr.push_back(current[i].y.real());
    s.jyi.push_back(current[i].y.imag());
    s.jzr.push_back(current[i].z.real());
    s.jzi.push_back(current[i].z.imag());
  }
  return s;
}

void magneticFields(const PointSources& s, const Vec3* points, std::size_t count, double k, CVec3* out,
                    Vectors vectors) {
  if (count == 0) return;
  forLanes(vectors, fieldsEight, fieldsFour, fieldsTwo)(s, points, count, k, out);
}

CVec3 magneticFieldAt(const PointSources& s, Vec3 at, double k) {
  double h[6] = {};
  for (std::size_t i = 0; i < s.x.size(); ++i) addSource(s, i, at.x, at.y, at.z, k, h);
  return {Complex(kQuarterOverPi * h[0], kQuarterOverPi * h[1]), Complex(kQuarterOverPi * h[2], kQuarterOverPi * h[3]),
          Complex(kQuarterOverPi * h[4], kQuarterOverPi * h[5])};
}

}  // namespace rf::po::detail

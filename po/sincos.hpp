#pragma once

#include <cmath>
#include <cstdint>

#include "po/simd.hpp"

namespace rf::po {

struct SinCos {
  double s, c;
};

struct SinCosLanes {
  Lanes s, c;
};

namespace detail {

// x reduced by the nearest multiple n of pi/2, and the sine and cosine of the
// remainder; T is double or Lanes, the same arithmetic lane by lane.
template <class T>
struct Reduced {
  T n, sinR, cosR;
};

template <class T>
[[gnu::always_inline]] inline Reduced<T> reduce(T x) {
  constexpr double kTwoOverPi = 6.36619772367581382433e-01;
  constexpr double kPio2a = 1.57079632673412561417e+00;
  constexpr double kPio2b = 6.07710050630396597660e-11;
  constexpr double kPio2c = 2.02226624871116645580e-21;
  constexpr double kPio2cTail = 8.47842766036889956997e-32;
  // Round to the nearest integer by adding and taking away 1.5 * 2^52: no
  // library call on processors without a rounding instruction.
  constexpr double kRound = 6755399441055744.0;
  const T n = (x * kTwoOverPi + kRound) - kRound;
  const T r = ((x - n * kPio2a) - n * kPio2b) - n * kPio2c - n * kPio2cTail;
  const T z = r * r;
  const T sinPoly =
      -1.66666666666666324348e-01 +
      z * (8.33333333332248946124e-03 +
           z * (-1.98412698298579493134e-04 +
                z * (2.75573137070700676789e-06 + z * (-2.50507602534068634195e-08 + z * 1.58969099521155010221e-10))));
  const T cosPoly =
      4.16666666666666019037e-02 +
      z * (-1.38888888888741095749e-03 +
           z * (2.48015872894767294178e-05 + z * (-2.75573143513906633035e-07 +
                                                  z * (2.08757232129817482790e-09 + z * -1.13596475577881948265e-11))));
  const T half = 0.5 * z;
  const T w = 1.0 - half;
  return {n, r + r * z * sinPoly, w + (((1.0 - w) - half) + z * z * cosPoly)};
}

}  // namespace detail

// sin and cos of x for |x| up to 1e6 to within a few units in the last
// place: Cody-Waite reduction by pi/2 in three parts, then fdlibm's kernel
// polynomials on [-pi/4, pi/4]. Inline and branch-light for the field kernels,
// where the library's sincos was a third of the time.
inline SinCos sinCos(double x) {
  const detail::Reduced<double> k = detail::reduce(x);
  const auto quadrant = static_cast<std::int64_t>(k.n) & 3;
  const double s = (quadrant & 1) ? k.cosR : k.sinR;
  const double c = (quadrant & 1) ? k.sinR : k.cosR;
  return {(quadrant & 2) ? -s : s, ((quadrant + 1) & 2) ? -c : c};
}

template <class V>
struct SinCosOf {
  V s, c;
};

// sinCos on every lane of a vector of doubles of any width: inlined into its
// caller, so that a caller built for wider registers gets them here too.
template <class V>
[[gnu::always_inline]] inline SinCosOf<V> sinCosOf(V x) {
  using Mask = decltype(x < x);
  const detail::Reduced<V> k = detail::reduce(x);
  const Mask quadrant = __builtin_convertvector(k.n, Mask) & 3;
  const Mask odd = (quadrant & 1) != 0;
  const V s = odd ? k.cosR : k.sinR;
  const V c = odd ? k.sinR : k.cosR;
  return {(quadrant & 2) != 0 ? -s : s, ((quadrant + 1) & 2) != 0 ? -c : c};
}

// sinCos on both lanes.
inline SinCosLanes sinCos(Lanes x) {
  const SinCosOf<Lanes> r = sinCosOf(x);
  return {r.s, r.c};
}

}  // namespace rf::po

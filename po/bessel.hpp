#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "po/sincos.hpp"

namespace rf::po {

struct Bessel012 {
  double j0, j1, j2;
};

// J0, J1 and J2 at x >= 0 to about 1e-14: the power series below 8, Miller's
// backward recurrence from 8 to 20, Hankel's asymptotic expansion from 20 up
// (the standard library's cyl_bessel_j takes up to 2 microseconds there).
Bessel012 bessel012(double x);

// J_0(x) ... J_{n-1}(x) into j, x >= 0: upwards from J0 and J1 of Hankel's
// expansion where x >= 20 and the order stays below x, otherwise Miller's
// backward recurrence normalised by J0 + 2 (J2 + J4 + ...) = 1 (below 20 that
// is cheaper than J0 and J1 alone). Inline, so that a kernel built for wider
// registers and fused multiply-add gets them here too.
[[gnu::always_inline]] inline void besselSequence(double x, int n, double* j) {
  if (x <= 0.0) {
    for (int m = 0; m < n; ++m) j[m] = m == 0 ? 1.0 : 0.0;
    return;
  }
  if ((n - 1 <= x && x >= 20.0) || n <= 2) {
    const Bessel012 b = bessel012(x);
    j[0] = b.j0;
    if (n > 1) j[1] = b.j1;
    const double twoOverX = 2.0 / x;
    for (int m = 2; m < n; ++m) j[m] = (m - 1) * twoOverX * j[m - 1] - j[m - 2];
    return;
  }
  // Where J_top(x) is below 1e-16 of J_{n-1}(x): past the turning point x by
  // 13 x^(1/3) (the Airy function's decay), and past n.
  const int top = 2 * ((std::max(n, static_cast<int>(x) + 1) + 10 + static_cast<int>(13.0 * std::cbrt(x))) / 2);
  const double twoOverX = 2.0 / x;
  double above = 0.0, f = 1e-30, norm = 0.0;
  // One step down from order m: f becomes J_{m-1}, not yet normalised.
  const auto step = [&](int m) {
    const double below = m * twoOverX * f - above;
    above = f;
    f = below;
  };
  // Scaled down before the values overflow, with those kept from `from` on.
  const auto keepInRange = [&](int from) {
    if (std::fabs(f) <= 1e250) return;
    above *= 1e-250;
    f *= 1e-250;
    norm *= 1e-250;
    for (int i = from; i < n; ++i) j[i] *= 1e-250;
  };
  // Above the orders kept, two steps at a time: f is then J_{m-2}, of even
  // order.
  int m = top;
  for (; m - 2 >= n; m -= 2) {
    step(m);
    step(m - 1);
    norm += 2.0 * f;
    keepInRange(n);
  }
  for (; m >= 1; --m) {
    step(m);
    keepInRange(m - 1);
    if (m - 1 < n) j[m - 1] = f;
    if ((m - 1) % 2 == 0 && m > 1) norm += 2.0 * f;
  }
  const double inverse = 1.0 / (norm + f);
  for (int m = 0; m < n; ++m) j[m] *= inverse;
}

namespace detail {

// Coefficients a_k = prod over j <= k of (4n^2 - (2j-1)^2)/(8j) of Hankel's
// expansion in 1/x, for n = 0 and 1, with the signs of P and Q folded in:
// terms k = 1, 2, 3, 4, ... go to +Q, -P, -Q, +P, ...
inline constexpr int kHankelTerms = 42;
struct HankelTable {
  std::array<double, kHankelTerms> order0{}, order1{};
};

constexpr HankelTable hankelTable() {
  HankelTable t;
  double a0 = 1.0, a1 = 1.0;
  for (int k = 1; k < kHankelTerms; ++k) {
    const double odd = (2.0 * k - 1.0) * (2.0 * k - 1.0);
    a0 *= (0.0 - odd) / (8.0 * k);
    a1 *= (4.0 - odd) / (8.0 * k);
    const double sign = (k % 4 == 1 || k % 4 == 0) ? 1.0 : -1.0;
    t.order0[static_cast<std::size_t>(k)] = sign * a0;
    t.order1[static_cast<std::size_t>(k)] = sign * a1;
  }
  return t;
}

inline constexpr HankelTable kHankel = hankelTable();

// Hankel's P and Q to the term in 1/x^13, below 1e-15 from x = 30 on, in
// powers of z = 1/x^2; T is double or a vector of doubles.
inline constexpr int kFixedPTerms = 7, kFixedQTerms = 7;

template <class T>
struct HankelFixed {
  T p0, q0, p1, q1;
  T inverse;  // 1/x
};

template <class T>
[[gnu::always_inline]] inline HankelFixed<T> hankelFixed(T x) {
  const T inverse = 1.0 / x, z = inverse * inverse;
  T p0 = T{} + kHankel.order0[2 * kFixedPTerms - 2], p1 = T{} + kHankel.order1[2 * kFixedPTerms - 2];
  for (int k = kFixedPTerms - 2; k >= 1; --k) {
    p0 = kHankel.order0[static_cast<std::size_t>(2 * k)] + z * p0;
    p1 = kHankel.order1[static_cast<std::size_t>(2 * k)] + z * p1;
  }
  T q0 = T{} + kHankel.order0[2 * kFixedQTerms - 1], q1 = T{} + kHankel.order1[2 * kFixedQTerms - 1];
  for (int k = kFixedQTerms - 2; k >= 0; --k) {
    q0 = kHankel.order0[static_cast<std::size_t>(2 * k + 1)] + z * q0;
    q1 = kHankel.order1[static_cast<std::size_t>(2 * k + 1)] + z * q1;
  }
  return {1.0 + z * p0, inverse * q0, 1.0 + z * p1, inverse * q1, inverse};
}

}  // namespace detail

// Arguments from which the fixed-order expansion holds.
inline constexpr double kLargeArgument = 30.0;

template <class V>
struct Bessel012Of {
  V j0, j1, j2;
};

// J0, J1 and J2 on every lane of a vector whose lanes are all kLargeArgument
// or more: inlined into its caller, built for that caller's registers.
template <class V>
[[gnu::always_inline]] inline Bessel012Of<V> bessel012Large(V x) {
  const detail::HankelFixed<V> h = detail::hankelFixed(x);
  const V scale = squareRoot((2.0 / std::numbers::pi) * h.inverse);
  const SinCosOf<V> phase = sinCosOf(x - std::numbers::pi / 4.0);
  // For J1, chi is a quarter turn less: cos -> sin, sin -> -cos.
  const V j0 = scale * (h.p0 * phase.c - h.q0 * phase.s);
  const V j1 = scale * (h.p1 * phase.s + h.q1 * phase.c);
  return {j0, j1, 2.0 * j1 * h.inverse - j0};
}

namespace detail {

// Below this argument the power series, from it to kLargeArgument Miller's
// recurrence.
inline constexpr double kMillerStart = 2.0;

// Coefficients of J_n(x) = (x/2)^n sum over k of (-1)^k (x^2/4)^k/(k! (k+n)!)
// in powers of x^2, n = 0, 1, 2: below 2 the terms fall under 1e-19 by the
// fourteenth.
inline constexpr int kSeriesTerms = 14;
struct SeriesTable {
  std::array<double, kSeriesTerms> order0{}, order1{}, order2{};
};

constexpr SeriesTable seriesTable() {
  SeriesTable t;
  double a0 = 1.0, a1 = 0.5, a2 = 0.125;
  for (std::size_t k = 0; k < kSeriesTerms; ++k) {
    t.order0[k] = a0;
    t.order1[k] = a1;
    t.order2[k] = a2;
    const double next = -0.25 / static_cast<double>(k + 1);
    a0 *= next / static_cast<double>(k + 1);
    a1 *= next / static_cast<double>(k + 2);
    a2 *= next / static_cast<double>(k + 3);
  }
  return t;
}

inline constexpr SeriesTable kSeries = seriesTable();

template <class V>
[[gnu::always_inline]] inline Bessel012Of<V> seriesOf(V x) {
  const V z = x * x;
  V s0 = V{} + kSeries.order0[kSeriesTerms - 1], s1 = V{} + kSeries.order1[kSeriesTerms - 1],
    s2 = V{} + kSeries.order2[kSeriesTerms - 1];
  for (int k = kSeriesTerms - 2; k >= 0; --k) {
    const auto at = static_cast<std::size_t>(k);
    s0 = kSeries.order0[at] + z * s0;
    s1 = kSeries.order1[at] + z * s1;
    s2 = kSeries.order2[at] + z * s2;
  }
  return {s0, x * s1, z * s2};
}

// Miller's backward recurrence for lanes in [kMillerStart, kLargeArgument),
// from an order 50 above the largest, normalised by J0 + 2 (J2 + J4 + ...) = 1.
template <class V>
[[gnu::always_inline]] inline Bessel012Of<V> millerOf(V x) {
  double largest = 0.0;
  for (std::size_t l = 0; l < kLanesOf<V>; ++l) largest = std::max(largest, x[l]);
  const V twoOverX = 2.0 / x;
  V above{}, f = V{} + 1e-30, norm{};
  const auto step = [&](int n) {
    const V below = (n * twoOverX) * f - above;
    above = f;
    f = below;
  };
  // After the steps from n and n - 1, f is J_{n-2}, of even order.
  for (int n = 2 * (static_cast<int>(largest) / 2) + 50; n > 2; n -= 2) {
    step(n);
    step(n - 1);
    norm += 2.0 * f;
  }
  const V j2 = f;
  step(2);
  const V j1 = f;
  step(1);
  const V inverse = 1.0 / (norm + f);
  return {f * inverse, j1 * inverse, j2 * inverse};
}

template <class V, class M>
[[gnu::always_inline]] inline Bessel012Of<V> select(M where, const Bessel012Of<V>& a, const Bessel012Of<V>& b) {
  return {where ? a.j0 : b.j0, where ? a.j1 : b.j1, where ? a.j2 : b.j2};
}

}  // namespace detail

// J0, J1 and J2 on every lane of a vector of arguments >= 0: the power series
// below 2, Miller's recurrence to 30, Hankel's expansion to a fixed order
// from 30 up, each taken where a lane needs it. Inlined into its caller,
// built for that caller's registers.
template <class V>
[[gnu::always_inline]] inline Bessel012Of<V> bessel012Of(V x) {
  const auto large = x >= kLargeArgument, small = x < detail::kMillerStart;
  if (allOf(large)) return bessel012Large(x);
  Bessel012Of<V> b{};
  if (anyOf((large | small) == 0))
    b = detail::millerOf(smallerOf(largerOf(x, V{} + detail::kMillerStart), V{} + kLargeArgument));
  if (anyOf(small)) b = detail::select(small, detail::seriesOf(smallerOf(x, V{} + detail::kMillerStart)), b);
  if (anyOf(large)) b = detail::select(large, bessel012Large(largerOf(x, V{} + kLargeArgument)), b);
  return b;
}

using Bessel012Lanes = Bessel012Of<Lanes>;

// The same on two lanes.
Bessel012Lanes bessel012(Lanes x);

}  // namespace rf::po

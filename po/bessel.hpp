#pragma once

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

// J_0(x) ... J_{n-1}(x) into j, x >= 0: upwards from J0 and J1 while the
// order stays below x, otherwise Miller's backward recurrence normalised by
// J0 + 2 (J2 + J4 + ...) = 1.
void besselSequence(double x, int n, double* j);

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
  return {1.0 + z * p0, inverse * q0, 1.0 + z * p1, inverse * q1};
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
  V scale{};
  for (std::size_t l = 0; l < sizeof(V) / sizeof(double); ++l) scale[l] = std::sqrt(2.0 / (std::numbers::pi * x[l]));
  const SinCosOf<V> phase = sinCosOf(x - std::numbers::pi / 4.0);
  const detail::HankelFixed<V> h = detail::hankelFixed(x);
  // For J1, chi is a quarter turn less: cos -> sin, sin -> -cos.
  const V j0 = scale * (h.p0 * phase.c - h.q0 * phase.s);
  const V j1 = scale * (h.p1 * phase.s + h.q1 * phase.c);
  return {j0, j1, 2.0 * j1 / x - j0};
}

using Bessel012Lanes = Bessel012Of<Lanes>;

// The same on two lanes: Hankel's expansion to a fixed order where both
// arguments are 30 or more, lane by lane otherwise.
Bessel012Lanes bessel012(Lanes x);

}  // namespace rf::po

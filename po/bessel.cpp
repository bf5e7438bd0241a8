#include "po/bessel.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "po/sincos.hpp"

namespace rf::po {
namespace {

constexpr double kSeriesEnd = 8.0;
constexpr double kAsymptoticStart = 20.0;

// (x/2)^n sum over k of (-x^2/4)^k / (k! (k+n)!).
double series(int n, double x) {
  const double y = -x * x / 4.0;
  double term = 1.0;
  for (int j = 1; j <= n; ++j) term *= x / (2.0 * j);
  double sum = term;
  for (int k = 1; k < 60 && std::fabs(term) > 1e-17 * std::fabs(sum); ++k) {
    term *= y / (k * static_cast<double>(k + n));
    sum += term;
  }
  return sum;
}

// P and Q of J_n = sqrt(2/(pi x)) (P cos(chi) - Q sin(chi)), chi = x - n pi/2 - pi/4.
struct Hankel {
  double p, q;
};

// Coefficients a_k = prod over j <= k of (4n^2 - (2j-1)^2)/(8j) of the
// expansion in 1/x, for n = 0 and 1, with the signs of P and Q folded in:
// terms k = 1, 2, 3, 4, ... go to +Q, -P, -Q, +P, ...
constexpr int kHankelTerms = 42;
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

constexpr HankelTable kHankel = hankelTable();

// P and Q of orders 0 and 1 together, summed while the terms fall (from
// x = 20 on they fall below 1e-16 before the series starts to diverge).
std::array<Hankel, 2> hankel01(double x) {
  std::array<Hankel, 2> h{Hankel{1.0, 0.0}, Hankel{1.0, 0.0}};
  const double inverse = 1.0 / x;
  double power = 1.0, previous = 2.0;
  for (std::size_t k = 1; k < kHankelTerms; ++k) {
    power *= inverse;
    const double t0 = kHankel.order0[k] * power, t1 = kHankel.order1[k] * power;
    const double size = std::max(std::fabs(t0), std::fabs(t1));
    if (size >= previous) break;
    previous = size;
    (k % 2 == 1 ? h[0].q : h[0].p) += t0;
    (k % 2 == 1 ? h[1].q : h[1].p) += t1;
    if (size < 1e-17) break;
  }
  return h;
}

// Miller's backward recurrence from an order far above x, normalised by
// J0 + 2 (J2 + J4 + ...) = 1.
Bessel012 backward(double x) {
  const int top = 2 * (static_cast<int>(x) / 2) + 50;
  double above = 0.0, f = 1e-30, norm = 0.0;
  Bessel012 b{};
  for (int n = top; n >= 1; --n) {
    const double below = 2.0 * n / x * f - above;
    above = f;
    f = below;
    if ((n - 1) % 2 == 0 && n > 1) norm += 2.0 * f;
    if (n == 3) b.j2 = f;
    if (n == 2) b.j1 = f;
  }
  norm += f;
  return {f / norm, b.j1 / norm, b.j2 / norm};
}

// Hankel's P and Q to the term in 1/x^13, below 1e-15 from x = 30 on, in
// powers of z = 1/x^2.
constexpr double kLanesAsymptoticStart = 30.0;
constexpr int kLanesPTerms = 7, kLanesQTerms = 7;

template <class T>
struct HankelFixed {
  T p0, q0, p1, q1;
};

template <class T>
HankelFixed<T> hankelFixed(T x) {
  const T inverse = 1.0 / x, z = inverse * inverse;
  T p0 = T{} + kHankel.order0[2 * kLanesPTerms - 2], p1 = T{} + kHankel.order1[2 * kLanesPTerms - 2];
  for (int k = kLanesPTerms - 2; k >= 1; --k) {
    p0 = kHankel.order0[static_cast<std::size_t>(2 * k)] + z * p0;
    p1 = kHankel.order1[static_cast<std::size_t>(2 * k)] + z * p1;
  }
  T q0 = T{} + kHankel.order0[2 * kLanesQTerms - 1], q1 = T{} + kHankel.order1[2 * kLanesQTerms - 1];
  for (int k = kLanesQTerms - 2; k >= 0; --k) {
    q0 = kHankel.order0[static_cast<std::size_t>(2 * k + 1)] + z * q0;
    q1 = kHankel.order1[static_cast<std::size_t>(2 * k + 1)] + z * q1;
  }
  return {1.0 + z * p0, inverse * q0, 1.0 + z * p1, inverse * q1};
}

Bessel012 asymptotic(double x) {
  const double scale = std::sqrt(2.0 / (std::numbers::pi * x));
  const SinCos phase = sinCos(x - std::numbers::pi / 4.0);
  const double c = phase.c, s = phase.s;
  double p0, q0, p1, q1;
  if (x >= kLanesAsymptoticStart) {
    const HankelFixed<double> h = hankelFixed(x);
    p0 = h.p0, q0 = h.q0, p1 = h.p1, q1 = h.q1;
  } else {
    const std::array<Hankel, 2> h = hankel01(x);
    p0 = h[0].p, q0 = h[0].q, p1 = h[1].p, q1 = h[1].q;
  }
  // For J1, chi is a quarter turn less: cos -> sin, sin -> -cos.
  const double j0 = scale * (p0 * c - q0 * s);
  const double j1 = scale * (p1 * s + q1 * c);
  return {j0, j1, 2.0 * j1 / x - j0};
}

}  // namespace

Bessel012Lanes bessel012(Lanes x) {
  if (x[0] < kLanesAsymptoticStart || x[1] < kLanesAsymptoticStart) {
    const Bessel012 a = bessel012(x[0]), b = bessel012(x[1]);
    return {Lanes{a.j0, b.j0}, Lanes{a.j1, b.j1}, Lanes{a.j2, b.j2}};
  }
  const Lanes scale = {std::sqrt(2.0 / (std::numbers::pi * x[0])), std::sqrt(2.0 / (std::numbers::pi * x[1]))};
  const SinCosLanes phase = sinCos(x - std::numbers::pi / 4.0);
  const HankelFixed<Lanes> h = hankelFixed(x);
  const Lanes j0 = scale * (h.p0 * phase.c - h.q0 * phase.s);
  const Lanes j1 = scale * (h.p1 * phase.s + h.q1 * phase.c);
  return {j0, j1, 2.0 * j1 / x - j0};
}

Bessel012 bessel012(double x) {
  if (x >= kAsymptoticStart) return asymptotic(x);
  if (x < kSeriesEnd) return {series(0, x), series(1, x), series(2, x)};
  return backward(x);
}

}  // namespace rf::po

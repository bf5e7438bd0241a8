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

// P and Q of orders 0 and 1 together, summed while the terms fall (from
// x = 20 on they fall below 1e-16 before the series starts to diverge).
std::array<Hankel, 2> hankel01(double x) {
  std::array<Hankel, 2> h{Hankel{1.0, 0.0}, Hankel{1.0, 0.0}};
  const double inverse = 1.0 / x;
  double power = 1.0, previous = 2.0;
  for (std::size_t k = 1; k < detail::kHankelTerms; ++k) {
    power *= inverse;
    const double t0 = detail::kHankel.order0[k] * power, t1 = detail::kHankel.order1[k] * power;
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

Bessel012 asymptotic(double x) {
  const double scale = std::sqrt(2.0 / (std::numbers::pi * x));
  const SinCos phase = sinCos(x - std::numbers::pi / 4.0);
  const double c = phase.c, s = phase.s;
  double p0, q0, p1, q1;
  if (x >= kLargeArgument) {
    const detail::HankelFixed<double> h = detail::hankelFixed(x);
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

Bessel012Lanes bessel012(Lanes x) { return bessel012Of(x); }

Bessel012 bessel012(double x) {
  if (x >= kAsymptoticStart) return asymptotic(x);
  if (x < kSeriesEnd) return {series(0, x), series(1, x), series(2, x)};
  return backward(x);
}

}  // namespace rf::po

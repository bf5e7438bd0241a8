#include "po/bessel.hpp"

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

// P and Q of J_n = sqrt(2/(pi x)) (P cos(chi) - Q sin(chi)), chi = x - n pi/2 - pi/4,
// summed while the terms fall.
struct Hankel {
  double p, q;
};

Hankel hankel(int n, double x) {
  const double mu = 4.0 * n * n;
  Hankel h{1.0, 0.0};
  double term = 1.0, previous = 2.0;
  for (int k = 1; k < 80; ++k) {
    term *= (mu - (2.0 * k - 1.0) * (2.0 * k - 1.0)) / (k * 8.0 * x);
    if (std::fabs(term) >= previous || std::fabs(term) < 1e-17) break;
    previous = std::fabs(term);
    // Terms k = 1, 2, 3, 4, ... go to +Q, -P, -Q, +P, ...
    const double sign = (k % 4 == 1 || k % 4 == 0) ? 1.0 : -1.0;
    (k % 2 == 1 ? h.q : h.p) += sign * term;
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
  const double chi = x - std::numbers::pi / 4.0;
  const SinCos phase = sinCos(chi);
  const double c = phase.c, s = phase.s;
  const Hankel h0 = hankel(0, x), h1 = hankel(1, x);
  // For J1, chi is a quarter turn less: cos -> sin, sin -> -cos.
  const double j0 = scale * (h0.p * c - h0.q * s);
  const double j1 = scale * (h1.p * s + h1.q * c);
  return {j0, j1, 2.0 * j1 / x - j0};
}

}  // namespace

Bessel012 bessel012(double x) {
  if (x >= kAsymptoticStart) return asymptotic(x);
  if (x < kSeriesEnd) return {series(0, x), series(1, x), series(2, x)};
  return backward(x);
}

}  // namespace rf::po

#include "po/gaussian_feed.hpp"

#include <cmath>
#include <numbers>

namespace rf::po {
namespace {

constexpr Complex kJ(0.0, 1.0);

}  // namespace

GaussianFeed::GaussianFeed(double waistRadius, double waistPosition, double k)
    : zw_(waistPosition), k_(k), b_(0.5 * k * waistRadius * waistRadius) {}

// Normalised so that the far field on the axis is exp(-jkr)/r: the dipole
// fields times 2 pi j exp(-kb)/k.
CartesianField GaussianFeed::cartesian(double x, double y, double z) const {
  const Complex dz = z - zw_ + kJ * b_;
  const Complex range = std::sqrt(x * x + y * y + dz * dz);
  const Complex rx = x / range, ry = y / range, rz = dz / range;
  const Complex u = 1.0 / (k_ * range);
  const Complex alpha = 1.0 - u * u - kJ * u, beta = -1.0 + 3.0 * u * u + 3.0 * kJ * u;
  const Complex g = std::exp(-kJ * k_ * range - k_ * b_) / range;
  const Complex e = 0.5 * g, m = kJ / (2.0 * k_) * g * (1.0 + kJ * k_ * range) / range;
  // Electric dipole x: E = e(alpha x + beta rx r), H = m (x cross r).
  // Magnetic dipole y: H = e(alpha y + beta ry r), E = -m (y cross r).
  return {e * (alpha + beta * rx * rx) - m * rz, e * beta * rx * ry,
          e * beta * rx * rz + m * rx,           e * beta * ry * rx,
          e * (alpha + beta * ry * ry) - m * rz, e * beta * ry * rz + m * ry};
}

BorField GaussianFeed::nearField(double rho, double z) const {
  return borField(cartesian(rho, 0.0, z), cartesian(0.0, rho, z));
}

FarField GaussianFeed::farField(double theta) const {
  const double c = std::cos(theta);
  const Complex a = 0.5 * (1.0 + c) * std::exp(k_ * b_ * (c - 1.0)) * std::polar(1.0, k_ * zw_ * c);
  return {a, -a};
}

// pi times the integral over t = 1 - cos(theta) from 0 to 2 of
// (1 - t/2)^2 exp(-beta t), beta = 2kb.
double GaussianFeed::power() const {
  const double beta = 2.0 * k_ * b_, tail = std::exp(-2.0 * beta);
  const double i0 = (1.0 - tail) / beta;
  const double i1 = (1.0 - tail * (1.0 + 2.0 * beta)) / (beta * beta);
  const double i2 = (2.0 - tail * (2.0 + 4.0 * beta + 4.0 * beta * beta)) / (beta * beta * beta);
  return std::numbers::pi * (i0 - i1 + 0.25 * i2);
}

std::optional<double> waistForTaper(double taperDb, double angle, double k) {
  const double c = std::cos(angle);
  const double kb = (taperDb - 20.0 * std::log10(0.5 * (1.0 + c))) / (20.0 * std::log10(std::numbers::e) * (c - 1.0));
  if (!(kb > 0.0) || !std::isfinite(kb)) return std::nullopt;
  const double waist = std::sqrt(2.0 * kb) / k;
  if (k * waist < GaussianFeed::kMinWaist) return std::nullopt;
  return waist;
}

}  // namespace rf::po

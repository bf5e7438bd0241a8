/*
 * Closed-form fields and power of a point-source feed. The free functions carry the formulas in q,
 * and CosqFeed forwards to them with its stored exponent and wavenumber.
 */
#include "po/feed_model.hpp"

#include <cmath>
#include <numbers>

namespace rf::po {

double feedAmplitude(double q, double psi) { return std::pow(std::cos(psi / 2.0), q); }

double feedPower(double q) { return 2.0 * std::numbers::pi / (q + 1.0); }

double coneFraction(double q, double edge) { return 1.0 - std::pow(std::cos(edge / 2.0), 2.0 * q + 2.0); }

// With amplitudeSquared = 1 this reduces to q + 1: q = 1 radiates pi and gives 2.
double directivity(double q, double amplitudeSquared) {
  return 4.0 * std::numbers::pi * amplitudeSquared / (2.0 * feedPower(q));
}

// The range divides, so rho and z must not both be zero.
BorField CosqFeed::nearField(double rho, double z) const {
  const double range = std::hypot(rho, z);
  const double cosPsi = z / range;
  const double sinPsi = rho / range;
  const double psi = std::atan2(sinPsi, cosPsi);
  const Complex g = feedAmplitude(q_, psi) * std::polar(1.0 / range, -k_ * range);
  return {g * cosPsi, -g, -g * sinPsi, g * cosPsi, g, -g * sinPsi};
}

FarField CosqFeed::farField(double theta) const {
  const double a = feedAmplitude(q_, theta);
  return {a, -a};
}

double CosqFeed::power() const { return feedPower(q_); }

double CosqFeed::coneFraction(double edge) const { return po::coneFraction(q_, edge); }

}  // namespace rf::po

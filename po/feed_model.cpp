#include "po/feed_model.hpp"

#include <cmath>
#include <numbers>

namespace rf::po {

double feedAmplitude(double q, double psi) { return std::pow(std::cos(psi / 2.0), q); }

double feedPower(double q) { return 2.0 * std::numbers::pi / (q + 1.0); }

double coneFraction(double q, double edge) { return 1.0 - std::pow(std::cos(edge / 2.0), 2.0 * q + 2.0); }

BorField feedField(const FeedModel& feed, double rho, double z) {
  const double s = feed.axis;
  const double range = std::hypot(rho, z - feed.z);
  const double cosPsi = s * (z - feed.z) / range;
  const double sinPsi = rho / range;
  const double psi = std::atan2(sinPsi, cosPsi);
  const Complex g = feedAmplitude(feed.q, psi) * std::polar(1.0 / range, -feed.k * range);
  return {g * cosPsi, -g, -s * g * sinPsi, s * g * cosPsi, s * g, -g * sinPsi};
}

FarField feedFarField(const FeedModel& feed, double theta) {
  const double psi = feed.axis > 0 ? theta : std::numbers::pi - theta;
  const Complex a = feedAmplitude(feed.q, psi) * std::polar(1.0, feed.k * feed.z * std::cos(theta));
  return {static_cast<double>(feed.axis) * a, -a};
}

double directivity(double q, double amplitudeSquared) {
  return 4.0 * std::numbers::pi * amplitudeSquared / (2.0 * feedPower(q));
}

}  // namespace rf::po

#include "po/feed.hpp"

#include <cmath>
#include <numbers>

#include "po/quadrature.hpp"

namespace rf::po {

double Feed::coneFraction(double edge) const { return farFieldPower(*this, edge) / power(); }

double farFieldPower(const Feed& feed, double edge) {
  constexpr int kPanels = 64, kOrder = 8;
  const Quadrature q = gaussPanels(0.0, edge, kPanels, kOrder);
  double sum = 0.0;
  for (std::size_t i = 0; i < q.x.size(); ++i) {
    const FarField f = feed.farField(q.x[i]);
    sum += (std::norm(f.eTheta) + std::norm(f.ePhi)) * std::sin(q.x[i]) * q.w[i];
  }
  return 0.5 * std::numbers::pi * sum;
}

// Turned half a turn about x for axis -1: (x, y, z) -> (x, -y, -z), which
// keeps the x polarisation.
BorField feedField(const PlacedFeed& feed, double rho, double z) {
  const BorField f = feed.feed.nearField(rho, feed.axis * (z - feed.z));
  if (feed.axis > 0) return f;
  return {f.er, f.ep, -f.ez, -f.hr, -f.hp, f.hz};
}

FarField feedFarField(const PlacedFeed& feed, double theta) {
  const double local = feed.axis > 0 ? theta : std::numbers::pi - theta;
  const FarField f = feed.feed.farField(local);
  const Complex shift = std::polar(1.0, feed.k * feed.z * std::cos(theta));
  return {static_cast<double>(feed.axis) * f.eTheta * shift, f.ePhi * shift};
}

double directivity(const Feed& feed, double amplitudeSquared) {
  return 4.0 * std::numbers::pi * amplitudeSquared / (2.0 * feed.power());
}

// At azimuth 0, rho_hat = x and phi_hat = y; at 90 degrees rho_hat = y and
// phi_hat = -x.
BorField borField(const CartesianField& atZero, const CartesianField& atQuarter) {
  return {atZero.ex, -atQuarter.ex, atZero.ez, atQuarter.hy, atZero.hy, atQuarter.hz};
}

}  // namespace rf::po

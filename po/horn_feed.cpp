#include "po/horn_feed.hpp"

#include <cmath>
#include <numbers>
#include <vector>

#include "po/bessel.hpp"
#include "po/far_field.hpp"
#include "po/near_field.hpp"

namespace rf::po {
namespace {

// J = z x H = -x f on the aperture: jt = jp = f with the disc's meridian
// direction m = -rho_hat.
RingCurrents apertureCurrents(double radius, double slant, double k, const Sampling& sampling) {
  const std::vector<Ring> rings = sampleRings(axialDisc(0.0), 0.0, radius, 2.0 * std::numbers::pi / k, sampling, 1.0);
  RingCurrents c{rings, {}, {}};
  for (const Ring& r : rings) {
    const double phase = slant > 0.0 ? -k * r.rho * r.rho / (2.0 * slant) : 0.0;
    const Complex f = bessel012(HornFeed::kHe11 * r.rho / radius).j0 * std::polar(1.0, phase);
    c.jt.push_back(f);
    c.jp.push_back(f);
  }
  return c;
}

}  // namespace

HornFeed::HornFeed(double radius, double slant, double k, const Sampling& sampling)
    : currents_(apertureCurrents(radius, slant, k, sampling)), sampling_(sampling), k_(k) {
  norm_ = 1.0 / rawFarField(0.0).eTheta;
  power_ = farFieldPower(*this, std::numbers::pi);
}

// M = -y f is J turned a quarter turn; by duality (impedance 1) its E is
// minus the H of the turned J, its H the E of the turned J, and turning a
// quarter turn swaps the cos and sin azimuthal forms.
BorField HornFeed::nearField(double rho, double z) const {
  Effort effort;
  const BorField f = radiate(currents_, {Ring{rho, z, 0.0, 0.0, 0.0}}, k_, sampling_, 1, effort)[0];
  const BorField sum{f.er + f.hr, f.ep - f.hp, f.ez + f.hz, f.hr + f.er, f.hp - f.ep, f.hz + f.ez};
  return {norm_ * sum.er, norm_ * sum.ep, norm_ * sum.ez, norm_ * sum.hr, norm_ * sum.hp, norm_ * sum.hz};
}

FarField HornFeed::rawFarField(double theta) const {
  std::vector<FarField> f(1);
  addFarField(currents_, k_, {theta}, 1, f);
  const Complex sum = f[0].eTheta - f[0].ePhi;
  return {sum, -sum};
}

FarField HornFeed::farField(double theta) const {
  const FarField f = rawFarField(theta);
  return {norm_ * f.eTheta, norm_ * f.ePhi};
}

}  // namespace rf::po

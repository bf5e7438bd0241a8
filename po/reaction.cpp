#include "po/reaction.hpp"

#include <cmath>
#include <numbers>

namespace rf::po {

// E = (er cos, ep sin, ez cos) and J = jt cos m + jp sin phi_hat with
// m = (-nz, nr) in (rho, z): cos^2 and sin^2 each give pi over a turn.
Complex reaction(const std::vector<BorField>& feedField, const RingCurrents& currents) {
  Complex sum = 0.0;
  for (std::size_t i = 0; i < currents.rings.size(); ++i) {
    const Ring& r = currents.rings[i];
    const BorField& e = feedField[i];
    sum += r.weight * (currents.jt[i] * (e.ez * r.nr - e.er * r.nz) + currents.jp[i] * e.ep);
  }
  return std::numbers::pi * sum;
}

Complex reflectionCoefficient(Complex reaction, double feedPower) {
  return Complex(0.0, -1.0) * reaction / (4.0 * feedPower);
}

double returnLossDb(Complex gamma) { return -20.0 * std::log10(std::abs(gamma)); }

}  // namespace rf::po

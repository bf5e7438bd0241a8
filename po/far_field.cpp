#include "po/far_field.hpp"

#include <cmath>
#include <numbers>

#include "po/bessel.hpp"
#include "po/parallel.hpp"
#include "po/sincos.hpp"

namespace rf::po {
namespace {

// E = -jk/(4 pi) N_perp with N = integral of J exp(jk r.r').
FarField ringFarField(const RingCurrents& c, std::size_t i, double k, double sinT, double cosT) {
  const Ring& r = c.rings[i];
  const double mr = -r.nz, mz = r.nr;
  const Bessel012 b = bessel012(k * r.rho * sinT);
  const Complex jt = c.jt[i], jp = c.jp[i];
  const double pi = std::numbers::pi;
  const Complex nTheta =
      cosT * pi * (jt * mr * (b.j0 - b.j2) - jp * (b.j0 + b.j2)) - sinT * 2.0 * pi * Complex(0.0, 1.0) * jt * mz * b.j1;
  const Complex nPhi = pi * (jp * (b.j0 - b.j2) - jt * mr * (b.j0 + b.j2));
  const SinCos phase = sinCos(k * r.z * cosT);
  const Complex factor = Complex(0.0, -k / (4.0 * pi)) * r.weight * Complex(phase.c, phase.s);
  return {factor * nTheta, factor * nPhi};
}

}  // namespace

std::uint64_t addFarField(const RingCurrents& currents, double k, const std::vector<double>& theta, int threads,
                          std::vector<FarField>& sum) {
  parallelFor(theta.size(), threads, [&](std::size_t first, std::size_t last, int) {
    for (std::size_t t = first; t < last; ++t) {
      const double sinT = std::sin(theta[t]), cosT = std::cos(theta[t]);
      FarField f{};
      for (std::size_t i = 0; i < currents.rings.size(); ++i) {
        const FarField ring = ringFarField(currents, i, k, sinT, cosT);
        f.eTheta += ring.eTheta;
        f.ePhi += ring.ePhi;
      }
      sum[t].eTheta += f.eTheta;
      sum[t].ePhi += f.ePhi;
    }
  });
  return static_cast<std::uint64_t>(theta.size()) * currents.rings.size();
}

void addFeedFarField(const PlacedFeed& feed, const std::vector<double>& theta, std::vector<FarField>& sum) {
  for (std::size_t t = 0; t < theta.size(); ++t) {
    const FarField f = feedFarField(feed, theta[t]);
    sum[t].eTheta += f.eTheta;
    sum[t].ePhi += f.ePhi;
  }
}

}  // namespace rf::po

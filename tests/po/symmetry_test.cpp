// The far field of currents with one cos/sin azimuthal dependence, summed by
// brute force over the azimuth as a full vector, against the closed-form
// Bessel reduction; and Ludwig's third definition of cross-polarisation
// vanishes in the E and H planes.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "po/far_field.hpp"
#include "tests/po/subreflector_currents.hpp"

namespace rf::po {
namespace {

constexpr double kPi = std::numbers::pi;
using Vector = std::array<Complex, 3>;

// N = integral of J exp(jk r.r') dS over the rings, 2000 azimuths a turn.
Vector radiationVector(const RingCurrents& c, double k, double theta, double phi) {
  constexpr int kAzimuths = 2000;
  const double dir[3] = {std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta)};
  Vector n{};
  for (std::size_t i = 0; i < c.rings.size(); ++i) {
    const Ring& r = c.rings[i];
    for (int a = 0; a < kAzimuths; ++a) {
      const double p = 2.0 * kPi * a / kAzimuths, cp = std::cos(p), sp = std::sin(p);
      const double meridian[3] = {-r.nz * cp, -r.nz * sp, r.nr};
      const double azimuthal[3] = {-sp, cp, 0.0};
      const Complex phase =
          std::polar(r.weight * 2.0 * kPi / kAzimuths, k * (dir[0] * r.rho * cp + dir[1] * r.rho * sp + dir[2] * r.z));
      for (int j = 0; j < 3; ++j) n[j] += (c.jt[i] * cp * meridian[j] + c.jp[i] * sp * azimuthal[j]) * phase;
    }
  }
  return n;
}

struct Ludwig3 {
  Complex co, cross;
};

Ludwig3 bruteForce(const RingCurrents& c, double k, double theta, double phi) {
  const Vector n = radiationVector(c, k, theta, phi);
  const double thetaHat[3] = {std::cos(theta) * std::cos(phi), std::cos(theta) * std::sin(phi), -std::sin(theta)};
  const double phiHat[3] = {-std::sin(phi), std::cos(phi), 0.0};
  Complex eTheta, ePhi;
  for (int j = 0; j < 3; ++j) {
    eTheta += n[j] * thetaHat[j];
    ePhi += n[j] * phiHat[j];
  }
  const Complex factor(0.0, -k / (4.0 * kPi));
  eTheta *= factor;
  ePhi *= factor;
  return {eTheta * std::cos(phi) - ePhi * std::sin(phi), eTheta * std::sin(phi) + ePhi * std::cos(phi)};
}

TEST(SymmetryTest, BesselReductionMatchesTheFullAzimuthSum) {
  const test::SubreflectorCurrents s = test::subreflectorCurrents();
  const std::vector<double> theta{0.1, 0.6, 1.5, 2.4};
  std::vector<FarField> bessel(theta.size());
  addFarField(s.currents, s.k, theta, 1, bessel);
  for (std::size_t i = 0; i < theta.size(); ++i) {
    const FarField& f = bessel[i];
    const double scale = std::abs(f.eTheta) + std::abs(f.ePhi);
    const Ludwig3 e = bruteForce(s.currents, s.k, theta[i], 0.0);
    const Ludwig3 h = bruteForce(s.currents, s.k, theta[i], kPi / 2);
    const Ludwig3 d = bruteForce(s.currents, s.k, theta[i], kPi / 4);
    EXPECT_LT(std::abs(e.co - f.eTheta), 1e-9 * scale) << theta[i];
    EXPECT_LT(std::abs(h.co + f.ePhi), 1e-9 * scale) << theta[i];
    EXPECT_LT(std::abs(d.cross - 0.5 * (f.eTheta + f.ePhi)), 1e-9 * scale) << theta[i];
    EXPECT_LT(std::abs(e.cross), 1e-9 * scale) << theta[i];
    EXPECT_LT(std::abs(h.cross), 1e-9 * scale) << theta[i];
    // Not a trivial zero: the 45-degree plane does carry cross-polarisation.
    EXPECT_GT(std::abs(d.cross), 1e-4 * scale) << theta[i];
  }
}

}  // namespace
}  // namespace rf::po

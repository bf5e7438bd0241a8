// A paraboloid fed at its focus: physical optics against aperture
// integration of the geometrical-optics aperture field.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "analysis/feed.hpp"
#include "po/analysis.hpp"

namespace rf::po {
namespace {

constexpr double kPi = std::numbers::pi;

// The feed fills the rim half-angle psi0 with a 10 dB edge: q as the dialog
// computes it for a beamwidth of 2 psi0.
struct Dish {
  double f, diameter, wavelength, q, rimAngle;
};

Dish dish(double diameterInWavelengths) {
  const double f = 0.4, diameter = 1.0;
  const double rim = 2.0 * std::atan(diameter / (4.0 * f));
  const float beamwidth = static_cast<float>(2.0 * rim * 180.0 / kPi);
  return {f, diameter, diameter / diameterInWavelengths, PATEXP(beamwidth, 10.0f, 1), rim};
}

// The aperture field of the reflected rays is A(psi)/r(psi), uniform in phase
// and polarisation; with rho = 2f tan(psi/2) its radiation integral, Huygens
// obliquity included, is 2kf (1 + cos t)/2 integral A tan(psi/2) J0(k rho sin t) dpsi.
// Composite Simpson over the feed angle, independent of the solver's rules.
double apertureAmplitude(const Dish& d, double theta) {
  const double k = 2.0 * kPi / d.wavelength;
  constexpr int kIntervals = 20000;
  const double h = d.rimAngle / kIntervals;
  double sum = 0.0;
  for (int i = 0; i <= kIntervals; ++i) {
    const double psi = i * h;
    const double rho = 2.0 * d.f * std::tan(psi / 2.0);
    const double y =
        std::pow(std::cos(psi / 2.0), d.q) * std::tan(psi / 2.0) * std::cyl_bessel_j(0.0, k * rho * std::sin(theta));
    sum += y * (i == 0 || i == kIntervals ? 1.0 : (i % 2 == 1 ? 4.0 : 2.0));
  }
  return 2.0 * k * d.f * (1.0 + std::cos(theta)) / 2.0 * sum * h / 3.0;
}

double dbi(const Dish& d, double amplitude) { return 10.0 * std::log10(directivity(d.q, amplitude * amplitude)); }

class ParaboloidTest : public ::testing::TestWithParam<double> {};

TEST_P(ParaboloidTest, PhysicalOpticsEqualsApertureIntegration) {
  const Dish d = dish(GetParam());
  // Main beam: angles out to where the level has fallen by 30 dB or more.
  std::vector<double> theta;
  const double beam = d.wavelength / d.diameter;
  for (int i = 0; i <= 60; ++i) theta.push_back(i * 1.5 * beam / 60.0);
  const std::vector<FarField> po = paraboloidFarField(d.f, d.diameter, d.q, d.wavelength, theta, PoSettings{});

  const double peak = dbi(d, apertureAmplitude(d, 0.0));
  EXPECT_NEAR(dbi(d, std::abs(po[0].eTheta)), peak, 0.002);
  int compared = 0;
  for (std::size_t i = 1; i < theta.size(); ++i) {
    const double reference = dbi(d, std::fabs(apertureAmplitude(d, theta[i])));
    if (reference < peak - 30.0) break;
    EXPECT_NEAR(dbi(d, std::abs(po[i].eTheta)), reference, 0.03) << "E plane at " << theta[i];
    EXPECT_NEAR(dbi(d, std::abs(po[i].ePhi)), reference, 0.03) << "H plane at " << theta[i];
    ++compared;
  }
  EXPECT_GT(compared, 20);
}

INSTANTIATE_TEST_SUITE_P(DiameterInWavelengths, ParaboloidTest, ::testing::Values(50.0, 100.0));

}  // namespace
}  // namespace rf::po

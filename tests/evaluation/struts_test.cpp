// Strut blockage by geometrical optics: the shadow's area against the
// thin-strut formula, the pattern of the shadowed aperture against a direct
// aperture integral, and the worked design's figures against each other.
#include "evaluation/struts.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

#include "analysis/feed.hpp"
#include "tests/support/test_designs.hpp"

namespace rf::evaluation {
namespace {

constexpr double kPi = std::numbers::pi;

// A flat annulus lit from straight below, struts in vertical planes.
ShadowedAperture flatAperture(double inner, double outer, std::function<double(double)> amplitude) {
  ShadowedAperture a;
  a.inner = inner;
  a.outer = outer;
  a.amplitude = std::move(amplitude);
  a.mainHeight = [](double) { return 0.0; };
  a.rayOrigin = [](double) { return Point3{0.0, 0.0, 30.0}; };
  a.top = 20.0;
  return a;
}

std::vector<Strut> slantedStruts(int n, double foot, double head) {
  std::vector<Strut> s;
  for (int i = 0; i < n; ++i) {
    const double phi = 2.0 * kPi * i / n + 0.3;
    s.push_back({{foot * std::cos(phi), foot * std::sin(phi), 0.0}, {head * std::cos(phi), head * std::sin(phi), 5.0}});
  }
  return s;
}

// The collimated rays' shadow of a strut of width w whose projection runs
// L along the radius: a strip w wide with round ends, w L + pi w^2/4, however
// the strut slants.
TEST(StrutsTest, PlaneWaveShadowIsTheThinStrutArea) {
  const ShadowedAperture a = flatAperture(5.0, 50.0, [](double) { return 1.0; });
  for (const double w : {0.5, 1.0, 2.0}) {
    const ShadowMap map = shadowMap(a, slantedStruts(3, 40.0, 8.0), w, w / 10.0, {true, false});
    const double expected = 3.0 * (w * 32.0 + kPi * w * w / 4.0);
    EXPECT_NEAR(map.blockedArea / expected, 1.0, 0.01) << w;
    EXPECT_NEAR(map.blockedIntegral / map.fieldIntegral, expected / (kPi * (50.0 * 50.0 - 5.0 * 5.0)), 2e-4) << w;
  }
}

// The unblocked body-of-revolution integral less the blocked cells' sum is
// the radiation integral of the shadowed aperture, here summed directly over
// a polar grid of its own with the strips (crossing the whole annulus) cut
// out exactly.
TEST(StrutsTest, ShadowedPatternIsTheDirectApertureIntegral) {
  const double inner = 2.0, outer = 10.0, w = 0.6, k = 2.0 * kPi;
  const auto amplitude = [](double rho) { return 1.0 - 0.8 * (rho / 10.0) * (rho / 10.0); };
  const ShadowedAperture a = flatAperture(inner, outer, amplitude);
  const std::vector<Strut> struts = slantedStruts(4, 12.0, 1.0);
  const ShadowMap map = shadowMap(a, struts, w, 0.02, {true, false});
  const ApertureRadiation rule = radialRule(a, 2000);
  const auto direct = [&](double theta, double phi) {
    constexpr int kRings = 400, kAzimuths = 4000;
    std::complex<double> sum = 0.0;
    for (int i = 0; i < kRings; ++i) {
      const double rho = inner + (i + 0.5) * (outer - inner) / kRings;
      for (int j = 0; j < kAzimuths; ++j) {
        const double p = (j + 0.5) * 2.0 * kPi / kAzimuths;
        bool blocked = false;
        for (int s = 0; s < 4; ++s) {
          const double off = p - 0.3 - s * kPi / 2.0;
          blocked = blocked || (std::fabs(rho * std::sin(off)) < w / 2.0 && std::cos(off) > 0.0);
        }
        if (blocked) continue;
        sum += amplitude(rho) * rho * (outer - inner) / kRings * 2.0 * kPi / kAzimuths *
               std::polar(1.0, k * rho * std::sin(theta) * std::cos(phi - p));
      }
    }
    return sum;
  };
  const double axis = unblockedField(rule, k, 0.0);
  for (const auto& [theta, phi] : {std::pair{0.0, 0.0}, {0.05, 0.0}, {0.12, 0.7}, {0.3, 1.4}}) {
    const std::complex<double> shadowed = unblockedField(rule, k, theta) - blockedField(map, k, theta, phi);
    EXPECT_LT(std::abs(shadowed - direct(theta, phi)) / axis, 2e-3) << theta << " " << phi;
  }
}

// The pattern's sum over projected bins is the sum over the blocked cells,
// to the bins' third-order remainder, in any plane and out to the widest
// angle the bins were made for.
TEST(StrutsTest, ProjectedShadowIsTheCellSum) {
  const double k = 2.0 * kPi, widest = 0.2;
  const ShadowedAperture a = flatAperture(2.0, 10.0, [](double rho) { return 1.0 - 0.05 * rho; });
  const ShadowMap map = shadowMap(a, slantedStruts(3, 9.0, 2.0), 0.8, 0.05);
  const double scale = map.blockedIntegral;
  for (const double phi : {0.0, 0.25 * kPi, 0.5 * kPi, 1.1}) {
    const ProjectedShadow p = projectedShadow(map, phi, 0.1 / (k * std::sin(widest)));
    for (const double theta : {0.0, 0.03, 0.11, widest}) {
      const std::complex<double> cells = blockedField(map, k, theta, phi);
      EXPECT_LT(std::abs(blockedField(p, k, theta) - cells) / scale, 2e-5) << phi << " " << theta;
    }
  }
}

// The worked design at 12 GHz (inches) with three 1-inch struts to a foot at
// 35: the spherical-wave shadow adds to the plane-wave one, the loss is the
// on-axis drop of the pattern, and the struts leave the pattern's far
// sidelobes unequal in the three planes.
TEST(StrutsTest, WorkedDesignWithThreeStruts) {
  auto s = test::solveAndMap(40.0f, 100.0f, 10.0f, 0.5f);
  ASSERT_TRUE(s);
  illuminate(PATEXP(100.0f, 10.0f, 1), s->design.PSIE, s->aperture);
  const double wavelength = 0.2997925 / (12.0 * 0.0254);
  const std::vector<double> angles{0.0, 0.5, 1.0, 3.0, 6.0};
  const StrutBlockage b = strutBlockage(s->design, s->aperture, {3, 1.0, 35.0, 90.0}, wavelength, 48.0, angles);
  EXPECT_GT(b.planeWaveFraction, 0.0);
  EXPECT_GT(b.sphericalFraction, 0.0);
  EXPECT_LE(b.blockedFraction, b.planeWaveFraction + b.sphericalFraction + 1e-12);
  EXPECT_GE(b.blockedFraction, std::max(b.planeWaveFraction, b.sphericalFraction));
  EXPECT_NEAR(b.lossDb, 20.0 * std::log10(1.0 - b.blockedFraction), 1e-12);
  EXPECT_NEAR(b.coE[0] - b.open[0], b.lossDb, 0.01);
  EXPECT_NEAR(b.open[0], 48.0, 1e-9);
  EXPECT_NE(b.coE[4], b.coH[4]);
}

}  // namespace
}  // namespace rf::evaluation

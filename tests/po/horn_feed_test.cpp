// The corrugated horn's aperture radiated by its equivalent currents, against
// the closed-form transform of its aperture field.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "po/feed_figures.hpp"
#include "po/horn_feed.hpp"

namespace rf::po {
namespace {

constexpr double kK = 2.0 * std::numbers::pi;  // wavelength 1

// Integral over the disc rho < a of J0(alpha rho) J0(beta rho) rho drho.
double besselOverlap(double a, double alpha, double beta) {
  const double j0a = std::cyl_bessel_j(0.0, alpha * a), j1a = std::cyl_bessel_j(1.0, alpha * a);
  if (beta < 1e-12) return a * j1a / alpha;
  const double j0b = std::cyl_bessel_j(0.0, beta * a), j1b = std::cyl_bessel_j(1.0, beta * a);
  return a * (beta * j0a * j1b - alpha * j1a * j0b) / (beta * beta - alpha * alpha);
}

// A Huygens aperture: (1 + cos theta)/2 times the aperture field's transform.
TEST(HornFeedTest, FarFieldIsTheTransformOfTheJ0Aperture) {
  const double a = 2.5, alpha = HornFeed::kHe11 / a;
  const HornFeed horn(a, 0.0, kK);
  for (const double theta : {0.05, 0.2, 0.4, 0.8, 1.5}) {
    const double expected =
        0.5 * (1.0 + std::cos(theta)) * besselOverlap(a, alpha, kK * std::sin(theta)) / besselOverlap(a, alpha, 0.0);
    const FarField f = horn.farField(theta);
    EXPECT_NEAR(f.eTheta.real(), expected, 1e-6) << theta;
    EXPECT_NEAR(f.eTheta.imag(), 0.0, 1e-6) << theta;
    EXPECT_NEAR(std::abs(f.ePhi + f.eTheta), 0.0, 1e-12) << theta;
  }
}

// The aperture efficiency of J0(x rho/a) is 4 J1(x)^2/(x^2 (J0(x)^2 + J1(x)^2)),
// which a wide aperture's Huygens pattern approaches.
TEST(HornFeedTest, ApertureEfficiencyIsThatOfTheJ0Distribution) {
  const double x = HornFeed::kHe11, j0 = std::cyl_bessel_j(0.0, x), j1 = std::cyl_bessel_j(1.0, x);
  const double expected = 4.0 * j1 * j1 / (x * x * (j0 * j0 + j1 * j1));
  for (const auto& [a, tolerance] : {std::pair{6.0, 1e-4}, {12.0, 1e-4}}) {
    const HornFeed horn(a, 0.0, kK);
    const double disc = kK * a;
    EXPECT_NEAR(std::pow(10.0, axisDirectivityDbi(horn) / 10.0) / (disc * disc), expected, tolerance) << a;
  }
}

TEST(HornFeedTest, NearFieldFarAwayIsTheFarField) {
  const HornFeed horn(2.0, 8.0, kK);
  const double range = 1.0e8;
  for (const double theta : {0.0, 0.3, 0.9, 1.4}) {
    const double c = std::cos(theta), s = std::sin(theta);
    const BorField near = horn.nearField(range * s, range * c);
    const Complex toFar = range * std::polar(1.0, kK * range);
    const FarField far = horn.farField(theta);
    const double scale = std::abs(far.eTheta) + 1e-9;
    EXPECT_LT(std::abs(toFar * (near.er * c - near.ez * s) - far.eTheta), 1e-4 * scale) << theta;
    EXPECT_LT(std::abs(toFar * near.ep - far.ePhi), 1e-4 * scale) << theta;
    EXPECT_LT(std::abs(toFar * near.hp - far.eTheta), 1e-4 * scale) << theta;
  }
}

// A few wavelengths out the field is still the near field: its power flux
// through a hemisphere is the power of the far field.
TEST(HornFeedTest, PowerThroughAHemisphereInFrontIsTheFarFieldPower) {
  const HornFeed horn(2.0, 8.0, kK);
  const double radius = 3.0;
  const Curve dome = [radius](double t) {
    return CurvePoint{radius * std::sin(t), radius * std::cos(t), radius * std::cos(t), -radius * std::sin(t)};
  };
  const std::vector<Ring> rings = sampleRings(dome, 0.0, 0.5 * std::numbers::pi, 1.0, Sampling{2.0}, -1.0);
  std::vector<BorField> fields;
  for (const Ring& r : rings) fields.push_back(horn.nearField(r.rho, r.z));
  // What goes backwards through the aperture plane outside the rim is small.
  EXPECT_NEAR(powerInto(rings, fields) / horn.power(), 1.0, 0.02);
}

TEST(HornFeedTest, PhaseCentreMovesBehindTheApertureWithFlare) {
  const double plane = fitPhaseCentre(HornFeed(2.0, 0.0, kK), kK);
  const double flared = fitPhaseCentre(HornFeed(2.0, 6.0, kK), kK);
  EXPECT_NEAR(plane, 0.0, 0.3);
  EXPECT_LT(flared, plane - 0.5);
  EXPECT_GT(flared, -6.0);
}

}  // namespace
}  // namespace rf::po

// The complex-source-point Gaussian beam against the paraxial beam, its own
// far field and the power it carries.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "po/gaussian_feed.hpp"

namespace rf::po {
namespace {

constexpr double kWavelength = 1.0;
constexpr double kK = 2.0 * std::numbers::pi / kWavelength;

double db(double amplitude) { return 20.0 * std::log10(amplitude); }

// The paraxial beam exp(-rho^2/w0^2), to the order 1/(k w0)^2 of the
// non-paraxial terms.
TEST(GaussianFeedTest, WaistPlaneFallsToOneOverEAtTheWaistRadius) {
  for (const double w0 : {2.0, 5.0, 12.0}) {
    const GaussianFeed feed(w0, 0.7, kK);
    const double centre = std::abs(feed.nearField(0.0, 0.7).er);
    const double paraxial = 2.0 / (kK * w0 * kK * w0);
    EXPECT_NEAR(std::abs(feed.nearField(w0, 0.7).er) / centre, std::exp(-1.0), paraxial) << w0;
    EXPECT_NEAR(std::abs(feed.nearField(0.5 * w0, 0.7).er) / centre, std::exp(-0.25), paraxial) << w0;
  }
}

TEST(GaussianFeedTest, FarFieldIsTheGaussianOfAngleNearTheAxis) {
  const double w0 = 3.0, theta0 = kWavelength / (std::numbers::pi * w0);
  const GaussianFeed feed(w0, 0.0, kK);
  for (const double t : {0.25, 0.5, 0.75, 1.0}) {
    const double theta = t * theta0;
    const FarField f = feed.farField(theta);
    EXPECT_NEAR(db(std::abs(f.eTheta)), db(std::exp(-t * t)), 0.03) << t;
    EXPECT_NEAR(std::abs(f.ePhi), std::abs(f.eTheta), 1e-15);
  }
}

TEST(GaussianFeedTest, NearFieldFarAwayIsTheFarField) {
  const GaussianFeed feed(1.5, -0.4, kK);
  const double range = 1.0e7;
  for (const double theta : {0.0, 0.3, 1.0, 2.0}) {
    const double c = std::cos(theta), s = std::sin(theta);
    const BorField near = feed.nearField(range * s, range * c);
    const Complex toFar = range * std::polar(1.0, kK * range);
    const FarField far = feed.farField(theta);
    const double scale = std::abs(far.eTheta) + 1e-12;
    EXPECT_LT(std::abs(toFar * (near.er * c - near.ez * s) - far.eTheta), 1e-4 * scale) << theta;
    EXPECT_LT(std::abs(toFar * near.ep - far.ePhi), 1e-4 * scale) << theta;
    EXPECT_LT(std::abs(toFar * near.hp - far.eTheta), 1e-4 * scale) << theta;
  }
}

// The power the closed form states, against the far field integrated over
// the sphere and the near field's Poynting flux through a sphere round the
// waist (wide enough to clear the branch-cut disc of radius b).
TEST(GaussianFeedTest, PowerIsWhatFlowsOut) {
  for (const double w0 : {0.3, 1.0, 2.5}) {
    const GaussianFeed feed(w0, 0.2, kK);
    EXPECT_NEAR(farFieldPower(feed, std::numbers::pi) / feed.power(), 1.0, 1e-9) << w0;
    const double radius = 1.5 * std::max(0.5 * kK * w0 * w0, 2.0);
    const Curve sphere = [radius](double t) {
      return CurvePoint{radius * std::sin(t), 0.2 + radius * std::cos(t), radius * std::cos(t), -radius * std::sin(t)};
    };
    const std::vector<Ring> rings = sampleRings(sphere, 0.0, std::numbers::pi, kWavelength, Sampling{}, -1.0);
    std::vector<BorField> fields;
    for (const Ring& r : rings) fields.push_back(feed.nearField(r.rho, r.z));
    EXPECT_NEAR(powerInto(rings, fields) / feed.power(), 1.0, 1e-6) << w0;
  }
}

TEST(GaussianFeedTest, WaistForTaperGivesThatTaper) {
  for (const auto& [taper, angleDeg] : {std::pair{-12.0, 20.0}, {-10.0, 50.0}, {-20.0, 8.0}}) {
    const double angle = angleDeg * std::numbers::pi / 180.0;
    const std::optional<double> w0 = waistForTaper(taper, angle, kK);
    ASSERT_TRUE(w0) << taper;
    EXPECT_NEAR(db(std::abs(GaussianFeed(*w0, 0.0, kK).farField(angle).eTheta)), taper, 1e-9);
  }
  EXPECT_FALSE(waistForTaper(-0.5, 30.0 * std::numbers::pi / 180.0, kK));  // the dipoles alone taper more
  EXPECT_FALSE(waistForTaper(-3.0, 170.0 * std::numbers::pi / 180.0, kK));
}

}  // namespace
}  // namespace rf::po

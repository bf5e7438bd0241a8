// The geometrical optics of the classical Cassegrain and Gregorian against
// the aperture integral the mapping rho = 2MF tan(psi/2) implies. A feed of
// radiation intensity cos^2q(psi/2) radiates 4 pi/(q+1); power conservation
// gives the aperture field A(rho) rho drho = 2MF tan(psi/2) cos^q(psi/2) dpsi,
// so the field integral from the blocked angle psi_b to the rim angle psi_e is
// 2 pi (4MF/q) (cos^q(psi_b/2) - cos^q(psi_e/2)) and the directivity
//   D = (q+1) (8 pi M F (cos^q(psi_b/2) - cos^q(psi_e/2)) / (q lambda))^2.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "analysis/feed.hpp"
#include "evaluation/design_evaluation.hpp"

namespace rf::evaluation {
namespace {

double closedFormDirectivityDbi(const ClassicalDesign& g, double q, double blockedRadius, double wavelength) {
  const double pi = std::numbers::pi;
  const double psiB = feedAngleAtRadius(g, blockedRadius);
  const double field = std::pow(std::cos(psiB / 2.0), q) - std::pow(std::cos(g.feedAngle / 2.0), q);
  const double root = 8.0 * pi * g.magnification * g.focal * field / (q * wavelength);
  return 10.0 * std::log10((q + 1.0) * root * root);
}

struct Case {
  Geometry geometry;
  float focal, diameter, subDiameter, fd, beamwidth;
  std::optional<float> holeRadius;
};

TEST(ClassicalGo, DirectivityIsTheApertureIntegralOfTheMapping) {
  const Case cases[] = {
      {Geometry::Cassegrain, 40, 100, 10, 1.0f, 30, {}}, {Geometry::Cassegrain, 40, 100, 10, 1.0f, 60, {}},
      {Geometry::Cassegrain, 30, 100, 16, 2.0f, 20, {}}, {Geometry::Cassegrain, 40, 100, 10, 1.0f, 30, 12.0f},
      {Geometry::Gregorian, 40, 100, 10, 1.0f, 30, {}},  {Geometry::Gregorian, 25, 60, 9, 1.6f, 25, 7.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(geometryName(c.geometry)) + " beamwidth " + std::to_string(c.beamwidth));
    EvaluationRequest r;
    r.inputs = {c.focal, c.diameter, c.subDiameter, c.fd, LengthUnit::Metre, c.geometry};
    r.feedBeamwidth = c.beamwidth;
    r.frequency = 3.0f;
    r.mainHoleRadius = c.holeRadius;
    auto e = std::make_unique<DesignEvaluation>();
    ASSERT_EQ(evaluateDesign(r, *e), DesignFault::None);
    ASSERT_TRUE(e->pattern);
    DesignFault fault = DesignFault::None;
    const std::optional<ClassicalDesign> g =
        solveClassical(c.geometry, c.focal, c.diameter, c.subDiameter, c.fd, fault);
    ASSERT_TRUE(g);
    const double blocked = std::max<double>(c.holeRadius.value_or(0.0f), c.subDiameter / 2.0);
    const double expected = closedFormDirectivityDbi(*g, e->feed.QEXP, blocked, e->pattern->wavelength);
    // Simpson's rule over 201 single-precision radii, the blocked centre's
    // edge between two of them.
    EXPECT_NEAR(e->pattern->directivityDbi, expected, 2e-4);
    EXPECT_LT(e->blockageDb, 0.0f);
    // The budget starts from the unblocked aperture and adds the blocked
    // centre's line: the same directivity.
    ASSERT_TRUE(e->budget);
    const double unblocked = closedFormDirectivityDbi(*g, e->feed.QEXP, 0.0, e->pattern->wavelength);
    EXPECT_NEAR(e->budget->goDirectivityDbi, unblocked, 2e-4);
    EXPECT_NEAR(e->budget->goDirectivityDbi + *e->budget->lines[1].db, e->pattern->directivityDbi, 1e-5);
    EXPECT_NEAR(e->budget->gainDbi, e->pattern->directivityDbi, 1e-5);
  }
}

// The blockage loss is the feed's power inside the blocked angle over its
// power on the subreflector: for cos^q, (1 - c_b^(2q+2)) / (1 - c_e^(2q+2)).
TEST(ClassicalGo, BlockageLossIsThePowerInsideTheBlockedAngle) {
  EvaluationRequest r;
  r.inputs = {40, 100, 10, 1.0f, LengthUnit::Metre, Geometry::Cassegrain};
  r.feedBeamwidth = 40.0f;
  auto e = std::make_unique<DesignEvaluation>();
  ASSERT_EQ(evaluateDesign(r, *e), DesignFault::None);
  const double q = e->feed.QEXP;
  // The blocked radius Ds/2 = 5 is reached at tan(psi_b/2) = 5/(2 M F) = 1/40.
  const double cb = std::cos(std::atan(1.0 / 40.0)), ce = std::cos(std::atan(0.25));
  const double fraction = (1.0 - std::pow(cb, 2 * q + 2)) / (1.0 - std::pow(ce, 2 * q + 2));
  EXPECT_NEAR(e->blockageDb, 10.0 * std::log10(1.0 - fraction), 1e-5);
  EXPECT_NEAR(e->blockedAngle, 2.0 * std::atan(1.0 / 40.0), 1e-7);
}

// The ring-focus design sends no feed power inside its subreflector's
// radius; only a wider hole blocks, the power inside the feed angle that
// reaches the hole's edge.
TEST(ClassicalGo, RingFocusBlocksOnlyAHoleWiderThanItsSubreflector) {
  EvaluationRequest r;
  r.inputs = {40, 100, 10, 0.5f, LengthUnit::Metre, Geometry::RingFocus};
  r.feedBeamwidth = 100.0f;
  auto plain = std::make_unique<DesignEvaluation>();
  ASSERT_EQ(evaluateDesign(r, *plain), DesignFault::None);
  EXPECT_EQ(plain->blockedAngle, 0.0f);
  EXPECT_EQ(totalLoss(*plain), plain->feed.SPILL + plain->feed.TAPLOSS);
  r.mainHoleRadius = 15.0f;
  auto holed = std::make_unique<DesignEvaluation>();
  ASSERT_EQ(evaluateDesign(r, *holed), DesignFault::None);
  ASSERT_GT(holed->blockedAngle, 0.0f);
  const double q = holed->feed.QEXP;
  const auto inside = [q](double psi) { return 1.0 - std::pow(std::cos(psi / 2.0), 2 * q + 2); };
  const double fraction = inside(holed->blockedAngle) / inside(holed->antenna.design.PSIE);
  EXPECT_NEAR(holed->blockageDb, 10.0 * std::log10(1.0 - fraction), 1e-5);
  EXPECT_EQ(holed->feed.SPILL, plain->feed.SPILL);
}

}  // namespace
}  // namespace rf::evaluation

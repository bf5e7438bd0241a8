// Power balance of the whole antenna: what the far field carries over the
// sphere against what the feed radiates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "po/analysis.hpp"
#include "po/far_field.hpp"
#include "po/quadrature.hpp"
#include "tests/po/antenna_runs.hpp"
#include "tests/po/subreflector_currents.hpp"

namespace rf::po {
namespace {

class PowerTest : public ::testing::TestWithParam<double> {};

TEST_P(PowerTest, FarFieldCarriesTheFeedPower) {
  const test::AntennaRun run = test::runWorkedDesign(GetParam());
  EXPECT_NEAR(run.po.powerRatio, 1.0, 0.01);
  // The subreflector takes the cone the dialog's spillover loss leaves, and
  // most of it reaches the main reflector; what misses it is a few percent.
  EXPECT_NEAR(run.po.subIntercept, 1.0 - std::pow(std::cos(26.565 * std::numbers::pi / 180.0), 2.0 * 12.69), 1e-3);
  EXPECT_GT(run.po.mainIntercept, 0.85);
  EXPECT_LT(run.po.mainIntercept, run.po.subIntercept);
  EXPECT_GT(run.po.spillIntoHole, 0.0);
  EXPECT_LT(run.po.spillIntoHole, run.po.spillPastMain);
}

INSTANTIATE_TEST_SUITE_P(DiameterInWavelengths, PowerTest, ::testing::Values(100.0, 200.0));

// Currents within r of a point on the axis radiate spherical waves about it
// of degree about kr at most, so |E|^2, which does not depend on the
// origin, is a polynomial in cos(theta) that the Gauss-Legendre rule of the
// power integral integrates exactly: three times its nodes give the same
// power, and much fewer do not.
double powerOver(const test::SubreflectorCurrents& s, int nodes) {
  const Quadrature u = gaussLegendre(nodes);
  std::vector<double> theta, weight;
  for (std::size_t i = 0; i < u.x.size(); ++i) {
    theta.push_back(std::acos(u.x[i]));
    weight.push_back(u.w[i] / std::sqrt(1.0 - u.x[i] * u.x[i]));
  }
  std::vector<FarField> field(theta.size());
  addFarField(s.currents, s.k, theta, 2, field);
  return sphericalPower(field, weight, theta);
}

TEST(PowerRuleTest, IntegratesTheCurrentsPowerExactly) {
  const test::SubreflectorCurrents s = test::subreflectorCurrents();
  const double kr = s.k * enclosingRadius(s.currents.rings);
  const int nodes = static_cast<int>(powerAngleCount(s.k, kr / s.k, Sampling{}));
  const double exact = powerOver(s, 3 * nodes);
  EXPECT_NEAR(powerOver(s, nodes), exact, 1e-10 * exact);
  EXPECT_GT(std::fabs(powerOver(s, static_cast<int>(0.5 * kr)) - exact), 1e-6 * exact);
}

}  // namespace
}  // namespace rf::po

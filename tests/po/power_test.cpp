// Power balance of the whole antenna: what the far field carries over the
// sphere against what the feed radiates.
#include <gtest/gtest.h>

#include "tests/po/antenna_runs.hpp"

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

}  // namespace
}  // namespace rf::po

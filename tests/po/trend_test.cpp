// The worked design scaled from 100 to 1000 wavelengths across: the
// diffraction loss PO - GO shrinks and the cross-polar peak falls.
#include <gtest/gtest.h>

#include "tests/po/antenna_runs.hpp"

namespace rf::po {
namespace {

TEST(TrendTest, DiffractionLossAndCrossPolarisationFallWithSize) {
  double lastLoss = -1e9, lastCross = 1e9;
  for (const float scale : {1.0f, 3.0f, 10.0f}) {
    const test::AntennaRun run = test::runWorkedDesign(100.0 * scale, 1.0, scale);
    const double loss = run.po.directivityDbi - run.goDirectivityDbi;
    EXPECT_LT(loss, 0.0) << scale;
    EXPECT_GT(loss, lastLoss) << scale;
    EXPECT_LT(run.crossPolarPeakDb, lastCross) << scale;
    lastLoss = loss;
    lastCross = run.crossPolarPeakDb;
  }
}

}  // namespace
}  // namespace rf::po

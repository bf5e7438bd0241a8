// Raising the sampling 1.5 times leaves the figures of the worked design at
// D/wavelength 100 within 0.01 dB.
#include <gtest/gtest.h>

#include "tests/po/antenna_runs.hpp"

namespace rf::po {
namespace {

TEST(ConvergenceTest, DenserSamplingMovesNothingByAHundredthOfADecibel) {
  const test::AntennaRun base = test::runWorkedDesign(100.0, 1.0);
  const test::AntennaRun dense = test::runWorkedDesign(100.0, 1.5);
  ASSERT_GT(dense.po.sampling.kernels, 2 * base.po.sampling.kernels);
  EXPECT_NEAR(dense.po.directivityDbi, base.po.directivityDbi, 0.01);
  ASSERT_TRUE(base.sidelobeE && base.sidelobeH && dense.sidelobeE && dense.sidelobeH);
  EXPECT_NEAR(*dense.sidelobeE, *base.sidelobeE, 0.01);
  EXPECT_NEAR(*dense.sidelobeH, *base.sidelobeH, 0.01);
  EXPECT_NEAR(dense.crossPolarPeakDb, base.crossPolarPeakDb, 0.01);
}

}  // namespace
}  // namespace rf::po

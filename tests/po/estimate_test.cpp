// The work an analysis is estimated to take before it starts is the work it
// then counts, for the designs the report's limits are meant to judge.
#include <gtest/gtest.h>

#include "po/estimate.hpp"
#include "tests/po/antenna_runs.hpp"
#include "tests/support/test_designs.hpp"

namespace rf::po {
namespace {

TEST(EstimateTest, CountsTheRingsAndKernelsTheAnalysisThenUses) {
  struct Case {
    double electricalSize, density;
  } cases[] = {{60.0, 1.0}, {150.0, 1.0}, {100.0, 2.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "D/wavelength " << c.electricalSize << ", density " << c.density);
    const test::AntennaRun run = test::runWorkedDesign(c.electricalSize, c.density);
    DesignFault fault = DesignFault::None;
    const DESIGN d = test::synthesized(test::kWorkedDesign, fault);
    ASSERT_EQ(fault, DesignFault::None);
    Sampling sampling;
    sampling.scale = c.density;
    const PoEstimate e = estimateRingFocus(d, 100.0 / c.electricalSize, run.po.patterns.angleDeg.size(), sampling);
    EXPECT_EQ(e.subNodes, static_cast<double>(run.po.sampling.subNodes));
    EXPECT_EQ(e.mainNodes, static_cast<double>(run.po.sampling.mainNodes));
    EXPECT_EQ(e.holeNodes, static_cast<double>(run.po.sampling.holeNodes));
    const double kernels = static_cast<double>(run.po.sampling.kernels);
    EXPECT_GT(e.kernels, 0.8 * kernels);
    EXPECT_LT(e.kernels, 1.25 * kernels);
    const double farTerms = static_cast<double>(run.po.sampling.farTerms);
    EXPECT_GT(e.farTerms, 0.8 * farTerms);
    EXPECT_LT(e.farTerms, 1.25 * farTerms);
  }
}

TEST(EstimateTest, AWavelengthFarTooShortGivesAFiniteHugeCountNotAnOverflow) {
  DesignFault fault = DesignFault::None;
  const DESIGN d = test::synthesized(test::kWorkedDesign, fault);
  ASSERT_EQ(fault, DesignFault::None);
  const PoEstimate e = estimateRingFocus(d, 1e-12, 601, Sampling{});
  EXPECT_TRUE(std::isfinite(e.kernels));
  EXPECT_GT(e.kernels, 1e40);  // rings grow as 1/wavelength, azimuths too: the cube of 1e14
}

}  // namespace
}  // namespace rf::po

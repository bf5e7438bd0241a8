// Sampling and its automatic choice: denser sampling moves nothing once
// converged, and the automatic levels stop only where the figures have
// settled, at the value dense sampling gives.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "analysis/feed.hpp"
#include "geometry/ring_focus_antenna.hpp"
#include "po/auto_sampling.hpp"
#include "tests/po/antenna_runs.hpp"
#include "tests/support/test_designs.hpp"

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

// The worked design's family in inches (focal 40, diameter 100,
// subreflector 10) at an f/D, fed by a cos^q feed of the beamwidth at 10 dB.
struct FedDesign {
  float fd, beamwidth;
  double ghz;
};

struct Analysed {
  ConvergedPo automatic;
  PoResult dense;
};

constexpr double kReferenceDensity = 2.0;

Analysed analyse(const FedDesign& c) {
  DesignFault fault = DesignFault::None;
  const DESIGN d = test::synthesized({40.0f, 100.0f, 10.0f, c.fd}, fault);
  EXPECT_EQ(fault, DesignFault::None);
  const double wavelength = 0.299792458 / c.ghz / 0.0254;
  const CosqFeed feed(PATEXP(c.beamwidth, 10.0f, 1), 2.0 * std::numbers::pi / wavelength);
  PoSettings dense;
  dense.sampling.scale = kReferenceDensity;
  return {analyseConverged(d, feed, wavelength, {0.0}, PoSettings{}),
          analyseRingFocus(d, feed, wavelength, {0.0}, dense)};
}

// Designs on which two levels once agreed while both were off: the
// subreflector, sampled evenly in feed angle, had its rim sampled several
// times more sparsely than its vertex. The first two were measured at 48.116
// and 50.0063 dBi with the old sampling at densities 3 and 4.
TEST(ConvergenceTest, AutomaticSamplingGivesTheDenseValue) {
  struct Case {
    FedDesign design;
    double measuredDbi;
  };
  const Case cases[] = {
      {{0.25f, 180.0f, 11.2}, 48.116}, {{0.35f, 140.0f, 14.0}, 50.0063}, {{0.35f, 120.0f, 14.0}, 0.0}};
  for (const Case& c : cases) {
    const Analysed a = analyse(c.design);
    ASSERT_TRUE(a.automatic.converged) << c.design.fd;
    EXPECT_NEAR(a.automatic.result.directivityDbi, a.dense.directivityDbi, 0.001) << c.design.fd;
    EXPECT_NEAR(a.automatic.result.powerRatio, a.dense.powerRatio, 0.001) << c.design.fd;
    if (c.measuredDbi > 0.0) {
      EXPECT_NEAR(a.automatic.result.directivityDbi, c.measuredDbi, 0.001) << c.design.fd;
    }
  }
}

// A band over the first of them: every frequency at its dense value, so the
// curve carries no step where the sampling changed.
TEST(ConvergenceTest, BandOverADifficultDesignIsSmooth) {
  for (double ghz = 11.0; ghz <= 14.0; ghz += 0.5) {
    const Analysed a = analyse({0.25f, 180.0f, ghz});
    EXPECT_TRUE(a.automatic.converged) << ghz;
    EXPECT_NEAR(a.automatic.result.directivityDbi, a.dense.directivityDbi, 0.001) << ghz;
  }
}

// The automatic sampling costs at most twice density 1 where density 1 is
// converged: the check levels' near-field work is less than the first level's.
TEST(ConvergenceTest, ChecksCostLessThanTheFirstLevel) {
  const Analysed a = analyse({0.5f, 100.0f, 12.0});
  ASSERT_TRUE(a.automatic.converged);
  ASSERT_EQ(a.automatic.density(), 1.0);
  std::uint64_t checks = 0;
  for (std::size_t i = 0; i + 1 < a.automatic.levels.size(); ++i) checks += a.automatic.levels[i].kernels;
  EXPECT_LT(checks, a.automatic.levels.back().kernels);
}

TEST(ConvergenceTest, CheckLevelsSampleBothReflectorsWithFewerPanels) {
  DesignFault fault = DesignFault::None;
  const DESIGN d = test::synthesized({40.0f, 100.0f, 10.0f, 0.35f}, fault);
  const DualReflector g = dualReflector(ringFocus(d));
  for (const double wavelength : {0.5, 0.7, 0.843, 1.3}) {
    const std::optional<double> check = checkDensity(g, wavelength, 1.0);
    ASSERT_TRUE(check) << wavelength;
    EXPECT_LE(*check, kCheckRatio);
    EXPECT_GE(*check, kLowestCheckDensity);
    Sampling coarse, fine;
    coarse.scale = *check;
    for (const double length : {curveLength(g.sub, 0.0, g.subRimAngle), curveLength(g.main, g.mainInner, g.mainOuter)})
      EXPECT_LT(panelCount(length, wavelength, coarse), panelCount(length, wavelength, fine)) << wavelength;
  }
  // A subreflector of one panel has no coarser sampling.
  EXPECT_FALSE(checkDensity(g, 20.0, 1.0));
}

TEST(ConvergenceTest, ComparedLevelsMustRefineEveryDimension) {
  const SamplingLevel coarse{0.84, 0.0, 0.0, 0.0, 0, 40, 392, 18};
  EXPECT_TRUE(refinesEveryDimension(coarse, {1.0, 0.0, 0.0, 0.0, 0, 48, 464, 22}));
  EXPECT_FALSE(refinesEveryDimension(coarse, {1.0, 0.0, 0.0, 0.0, 0, 40, 464, 22}));
  EXPECT_FALSE(refinesEveryDimension(coarse, {1.0, 0.0, 0.0, 0.0, 0, 48, 392, 22}));
  EXPECT_FALSE(refinesEveryDimension(coarse, {1.0, 0.0, 0.0, 0.0, 0, 48, 464, 18}));
  // A subreflector under a panel's reach keeps its one panel at every density.
  const SamplingLevel small{1.0, 0.0, 0.0, 0.0, 0, 8, 136, 18};
  EXPECT_TRUE(refinesEveryDimension(small, {1.5, 0.0, 0.0, 0.0, 0, 8, 200, 22}));
  EXPECT_FALSE(refinesEveryDimension(small, {1.5, 0.0, 0.0, 0.0, 0, 8, 136, 22}));
  EXPECT_FALSE(refinesEveryDimension({1.0, 0.0, 0.0, 0.0, 0, 16, 136, 18}, {1.5, 0.0, 0.0, 0.0, 0, 16, 200, 22}));
}

TEST(ConvergenceTest, FigureSettlesOnlyOverTwoShrinkingChanges) {
  struct Case {
    double first, last;
    bool settled;
  };
  const double tolerance = 0.005;
  const Case cases[] = {
      {0.0002, 0.0004, true},   // both within a tenth of the tolerance
      {0.002, 0.0003, true},    // ratio 0.15: 0.00035 from the limit
      {-0.006, 0.0014, false},  // the first comparison fails
      {0.003, 0.0025, false},   // ratio 0.83: 0.015 from the limit
      {0.001, 0.0012, false},   // growing
      {0.0003, 0.006, false},   // the last comparison fails
  };
  for (const Case& c : cases)
    EXPECT_EQ(figureSettled(c.first, c.last, tolerance), c.settled) << c.first << " " << c.last;
}

}  // namespace
}  // namespace rf::po

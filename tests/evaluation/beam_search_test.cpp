// The beamwidth of least total illumination loss.
#include "evaluation/beam_search.hpp"

#include <gtest/gtest.h>

#include "analysis/feed.hpp"
#include "tests/support/test_designs.hpp"

namespace {

using rf::FEED;
using rf::sweepRow;
using rf::evaluation::BeamwidthSearch;
using rf::evaluation::searchBeamwidth;

float totalAt(float beamwidth, float level, rf::test::SolvedDesign& s) {
  FEED feed;
  return sweepRow(1, level, beamwidth, s.design.PSIE, s.aperture, feed).total;
}

TEST(BeamSearch, OptimumLosesNoMoreThanItsNeighbours) {
  auto s = rf::test::solveAndMap(40.0f, 100.0f, 10.0f, 0.5f);
  ASSERT_TRUE(s);
  for (const float level : {3.0f, 10.0f, 20.0f}) {
    FEED scratch;
    const BeamwidthSearch b = searchBeamwidth(level, s->design.PSIE, s->aperture, scratch);
    ASSERT_FALSE(b.atRangeEnd) << level;
    const float best = b.least.value;
    // The optimum's own row, recomputed with the dialog's sweep row.
    EXPECT_EQ(totalAt(best, level, *s), b.least.total) << level;
    // Its neighbours on the fine grid and on the whole-degree grid lose at least as much.
    for (const float neighbour : {best - 0.1f, best + 0.1f, best - 1.0f, best + 1.0f}) {
      EXPECT_LE(totalAt(neighbour, level, *s), b.least.total) << level << " dB at " << neighbour;
    }
    const std::size_t g = b.gridBest;
    EXPECT_LE(b.grid[g - 1].total, b.grid[g].total);
    EXPECT_LE(b.grid[g + 1].total, b.grid[g].total);
    EXPECT_GE(b.least.total, b.grid[g].total);
    EXPECT_NEAR(best, b.grid[g].value, 1.0f);
  }
}

// The worked sweep at 10 dB prints 80, 100 and 120 degrees with totals of
// about -1.40, -0.94 and -1.01 dB: the optimum lies between 80 and 120
// degrees and loses less than the 100 degree feed.
TEST(BeamSearch, WorkedDesignOptimumLiesBetweenTheWorkedRows) {
  auto s = rf::test::solveAndMap(40.0f, 100.0f, 10.0f, 0.5f);
  ASSERT_TRUE(s);
  FEED scratch;
  const BeamwidthSearch b = searchBeamwidth(10.0f, s->design.PSIE, s->aperture, scratch);
  EXPECT_GT(b.least.value, 100.0f);
  EXPECT_LT(b.least.value, 120.0f);
  EXPECT_GT(b.least.total, -0.94f);
  EXPECT_NEAR(b.grid[99].total, -0.94f, 0.005f);  // 100 degrees
}

// The losses depend on the exponent q alone, so the optimum feed has the same
// q whatever level the beamwidth is quoted at; a higher level needs a wider
// beamwidth for it.
TEST(BeamSearch, OptimumExponentDoesNotDependOnTheLevel) {
  auto s = rf::test::solveAndMap(40.0f, 100.0f, 10.0f, 0.5f);
  ASSERT_TRUE(s);
  FEED scratch;
  const BeamwidthSearch at3 = searchBeamwidth(3.0f, s->design.PSIE, s->aperture, scratch);
  const BeamwidthSearch at10 = searchBeamwidth(10.0f, s->design.PSIE, s->aperture, scratch);
  const BeamwidthSearch at20 = searchBeamwidth(20.0f, s->design.PSIE, s->aperture, scratch);
  EXPECT_LT(at3.least.value, at10.least.value);
  EXPECT_LT(at10.least.value, at20.least.value);
  const float q10 = rf::PATEXP(at10.least.value, 10.0f, 1);
  EXPECT_NEAR(rf::PATEXP(at3.least.value, 3.0f, 1), q10, 0.03f * q10);
  EXPECT_NEAR(rf::PATEXP(at20.least.value, 20.0f, 1), q10, 0.03f * q10);
  EXPECT_NEAR(at3.least.total, at10.least.total, 1e-4f);
  EXPECT_NEAR(at20.least.total, at10.least.total, 1e-4f);
}

}  // namespace

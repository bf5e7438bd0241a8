#include "export/machining.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "tests/export/export_files.hpp"

namespace rf {
namespace {

struct RangeCase {
  float start, stop, step;
  std::vector<float> diameters;  // empty: no rows
};

TEST(Machining, RowsRunFromStartByStepUntilWithinThreeTenthsOfAStepPastStop) {
  const RangeCase cases[] = {
      {0.0f, 10.0f, 3.0f, {0.0f, 3.0f, 6.0f, 9.0f}},   // quotient 3.33
      {0.0f, 10.0f, 3.5f, {0.0f, 3.5f, 7.0f, 10.5f}},  // quotient 2.86: one row past stop
      {0.0f, 10.0f, 2.5f, {0.0f, 2.5f, 5.0f, 7.5f, 10.0f}},
      {10.0f, 0.0f, -4.0f, {10.0f, 6.0f, 2.0f}},  // quotient 2.5, counting down
      {5.0f, 5.0f, 2.0f, {5.0f}},                 // start = stop: one row
      {5.0f, 5.0f, -2.0f, {5.0f}},
      {0.0f, 1.0f, -5.0f, {0.0f}},  // wrong sign, quotient -0.2
      {0.0f, 10.0f, -3.0f, {}},     // wrong sign, quotient -3.33
      {0.0f, 10.0f, 0.0f, {}},      // zero step
      {5.0f, 5.0f, 0.0f, {}},
  };
  const SUBPROF& prof = test::straightSub();
  for (const RangeCase& c : cases) {
    const RANGEVARS range{c.start, c.stop, c.step, 0};
    const int n = machiningRowCount(range);
    SCOPED_TRACE(::testing::Message() << c.start << "," << c.stop << "," << c.step);
    if (c.diameters.empty()) {
      EXPECT_LT(n, 1);
      continue;
    }
    ASSERT_EQ(n, int(c.diameters.size()));
    for (int i = 1; i <= n; ++i) {
      EXPECT_EQ(machiningRow(i, range, prof, 2.0f).diameter, c.diameters[i - 1]) << "row " << i;
    }
  }
}

TEST(Machining, DepthIsTheProfileHeightAtHalfTheDiameterAboveTheLowestPoint) {
  // z = 2 + r/2, lowest at the vertex: the depth at diameter D is D/4.
  const SUBPROF& prof = test::straightSub();
  const RANGEVARS range{0.0f, 9.0f, 3.0f, 0};
  const float expected[] = {0.0f, 0.75f, 1.5f, 2.25f};
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(machiningRow(i, range, prof, 2.0f).depth, expected[i - 1]) << "row " << i;
  }
  // Measured from a lower point, every depth grows by the difference.
  EXPECT_EQ(machiningRow(1, range, prof, 1.5f).depth, 0.5f);
  EXPECT_EQ(machiningRow(3, range, prof, 1.5f).depth, 2.0f);
}

}  // namespace
}  // namespace rf

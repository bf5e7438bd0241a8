// Round numbers for the plots' axes.
#include "report/nice_numbers.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

using rf::report::niceCeil;
using rf::report::niceTicks;
using rf::report::tickLabel;

// The steps are 1, 2, 2.5 and 5 times a power of ten: 2.2 goes to 2.5 and 7 to 10. A value already
// on a step stays, so a rounding error in scaling 0.2 must not push it up to 0.25.
TEST(NiceNumbers, CeilingIsTheNextOneTwoTwoAndAHalfOrFive) {
  const struct {
    double x, nice;
  } cases[] = {{1.0, 1.0},   {1.01, 2.0}, {2.0, 2.0},    {2.2, 2.5}, {3.0, 5.0},    {7.0, 10.0},
               {20.0, 20.0}, {0.3, 0.5},  {0.045, 0.05}, {0.2, 0.2}, {240.0, 250.0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(niceCeil(c.x), c.nice) << c.x;
}

TEST(NiceNumbers, TicksCoverTheRange) {
  // A rounding error below 0 does not add a tick below 0.
  const auto t = niceTicks(-1e-7, 53.1, 5);
  // 53.1 / 5 is about 10.6, which rounds up to 20; the last tick is 60 because 40 would not cover
  // 53.1.
  EXPECT_DOUBLE_EQ(t.step, 20.0);
  EXPECT_EQ(t.values, (std::vector<double>{0.0, 20.0, 40.0, 60.0}));
  const auto n = niceTicks(-0.5, 53.1, 5);
  // Unlike -1e-7 above, -0.5 is real data below 0 and takes a whole step more.
  EXPECT_EQ(n.values.front(), -20.0);
  const auto u = niceTicks(36.78, 37.23, 6);
  EXPECT_DOUBLE_EQ(u.step, 0.1);
  // 0.45 / 6 = 0.075 gives the step 0.1, and 36.7 to 37.3 takes seven ticks.
  ASSERT_EQ(u.values.size(), 7u);
  EXPECT_NEAR(u.values.front(), 36.7, 1e-9);
  EXPECT_NEAR(u.values.back(), 37.2 + 0.1, 1e-9);
  // Data that are not finite leave nothing to scale to: the ticks of 0 to 1.
  for (const auto& [lo, hi] : {std::pair{std::nan(""), 1.0}, std::pair{0.0, HUGE_VAL}, std::pair{-HUGE_VAL, 0.0}}) {
    const auto z = niceTicks(lo, hi, 5);
    EXPECT_EQ(z.values.front(), 0.0);
    EXPECT_EQ(z.values.back(), 1.0);
  }
}

TEST(NiceNumbers, FixedShowsTheDigitsOfAValueTooWideForItsField) {
  EXPECT_EQ(rf::report::fixed(25.3333f, 9, 5), "25.33330");
  EXPECT_EQ(rf::report::fixed(-382.45956f, 9, 5), "-382.45956");  // the dialog prints nine asterisks
  EXPECT_EQ(rf::report::fixed(3600.25f, 8, 4), "3600.2500");
  // The result has 43 characters, far past the field of 9.
  EXPECT_EQ(rf::report::fixed(-3.4e38f, 9, 2), "-339999995214436424907732413799364296704.00");
}

TEST(NiceNumbers, LabelsShowTheDecimalsOfTheStep) {
  EXPECT_EQ(tickLabel(0.1 + 0.2, 0.1), "0.3");
  // A tiny negative left by rounding must not be labelled "-0.0".
  EXPECT_EQ(tickLabel(-1e-17, 0.5), "0.0");
  EXPECT_EQ(tickLabel(7.5, 2.5), "7.5");
  EXPECT_EQ(tickLabel(40.0, 20.0), "40");
  EXPECT_EQ(tickLabel(0.05, 0.05), "0.05");
  EXPECT_EQ(tickLabel(-5.0, 2.5), "-5.0");
}

}  // namespace

#include "numeric/table_count.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace rf {
namespace {

struct CountCase {
  float start, stop, step, extra;
  int rows;
};

TEST(TableCount, RowCountsOfTheTables) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const CountCase cases[] = {
      {0, 10, 3, 1.3f, 4},                                                // quotient 3.33
      {0, 10, 3.5f, 1.3f, 4},                                             // quotient 2.86: last row at 10.5, past stop
      {0, 10, 3.5f, 1.4f, 4},   {0, 10, 4, 1.3f, 3},                      // quotient 2.5: fraction below 0.7
      {0, 90, 0.5f, 1.4f, 181}, {0, 1, 0.3f, 1.4f, 4},                    // 0, 0.3, 0.6, 0.9
      {0, 1, 0.35f, 1.4f, 4},                                             // ends at 1.05
      {10, 0, -1, 1.4f, 11},                                              // descending
      {10, 40, 2, 1.4f, 16},    {5, 5, 2, 1.3f, 1},                       // start = stop: one row
      {5, 5, -7, 1.4f, 1},      {0, 2.7f, 1, 1.4f, 4},                    // span of 2.7 steps
      {0, 2.5f, 1, 1.4f, 3},                                              // span of 2.5 steps
      {10, 0, 1, 1.4f, 0},                                                // wrong direction
      {0, -0.2f, 1, 1.3f, 1},                                             // quotient above -0.3: one row at start
      {0, -0.35f, 1, 1.3f, 0},                                            // quotient below -0.3: none
      {0, 10, 0, 1.3f, 0},                                                // zero step: infinite quotient
      {5, 5, 0, 1.4f, 0},                                                 // 0/0
      {0, 1e10f, 1, 1.4f, 0},                                             // beyond the 32-bit range
      {0, -1e10f, 1, 1.4f, 0},  {0, 2147483000.0f, 1, 1.4f, 2147483009},  // just inside the range (2147483008 + 1.4)
      {0, inf, 1, 1.4f, 0},     {nan, 1, 1, 1.4f, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tableCount(c.start, c.stop, c.step, c.extra), c.rows)
        << c.start << " " << c.stop << " " << c.step << " " << c.extra;
  }
}

TEST(TableCount, SumIsFormedInDoubleNotSingle) {
  // 0.7f + 1.3f is 1.99999994 in double but rounds to 2 in single precision;
  // likewise 2.6f + 1.4f is 3.99999988. Single-precision sums would add a row.
  EXPECT_EQ(tableCount(0, 0.7f, 1, 1.3f), 1);
  EXPECT_EQ(tableCount(0, 6.7f, 1, 1.3f), 7);
  EXPECT_EQ(tableCount(0, 2.6f, 1, 1.4f), 3);
  EXPECT_EQ(tableCount(0, 7.6f, 1, 1.4f), 8);
}

}  // namespace
}  // namespace rf

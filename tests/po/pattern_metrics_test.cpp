#include "po/pattern_metrics.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace rf::po {
namespace {

// The uniformly lit disc, (2 J1(u)/u)^2: first null at u = 3.8317, first
// sidelobe at u = 5.1356, 17.57 dB down.
std::vector<double> uniformDisc(double uMax, int points) {
  std::vector<double> levels;
  for (int i = 0; i < points; ++i) {
    const double u = uMax * i / (points - 1);
    const double field = u == 0.0 ? 1.0 : 2.0 * std::cyl_bessel_j(1.0, u) / u;
    levels.push_back(20.0 * std::log10(std::fabs(field)) + 40.0);
  }
  return levels;
}

TEST(PatternMetricsTest, FirstSidelobeOfTheUniformDisc) {
  const std::optional<double> sidelobe = firstSidelobe(uniformDisc(9.0, 2001));
  ASSERT_TRUE(sidelobe);
  EXPECT_NEAR(*sidelobe, -17.57, 0.01);
}

TEST(PatternMetricsTest, NoSidelobeWithoutANullAndARise) {
  EXPECT_FALSE(firstSidelobe(uniformDisc(3.0, 301)));  // main beam only
  EXPECT_FALSE(firstSidelobe(uniformDisc(4.5, 451)));  // past the null, still rising at the end
  EXPECT_FALSE(firstSidelobe({}));
}

TEST(PatternMetricsTest, PeakWithinStopsAtTheLimit) {
  const std::vector<double> angles{0.0, 1.0, 2.0, 3.0};
  const std::vector<double> levels{-40.0, -30.0, -35.0, -10.0};
  EXPECT_DOUBLE_EQ(peakWithin(angles, levels, 2.5, 20.0), -50.0);
  EXPECT_DOUBLE_EQ(peakWithin(angles, levels, 3.0, 20.0), -30.0);
}

}  // namespace
}  // namespace rf::po

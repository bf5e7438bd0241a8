#include "po/bessel.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace rf::po {
namespace {

// Against the standard library's cyl_bessel_j across every branch and the
// joins at 8 and 20, up to the arguments of a reflector of 1000 wavelengths.
TEST(BesselTest, MatchesTheStandardLibrary) {
  for (double x = 0.0; x < 4000.0; x = x < 40.0 ? x + 0.0371 : x * 1.013) {
    const Bessel012 b = bessel012(x);
    const double tolerance = 2e-13 * std::max(1.0, x);
    EXPECT_NEAR(b.j0, std::cyl_bessel_j(0.0, x), tolerance) << x;
    EXPECT_NEAR(b.j1, std::cyl_bessel_j(1.0, x), tolerance) << x;
    EXPECT_NEAR(b.j2, std::cyl_bessel_j(2.0, x), tolerance) << x;
  }
}

TEST(BesselTest, ValuesAtZero) {
  const Bessel012 b = bessel012(0.0);
  EXPECT_EQ(b.j0, 1.0);
  EXPECT_EQ(b.j1, 0.0);
  EXPECT_EQ(b.j2, 0.0);
}

}  // namespace
}  // namespace rf::po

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

// Two lanes at once, on both sides of the fixed-order expansion's start at 30
// and with the lanes on different sides, equal the scalar routine.
TEST(BesselTest, LanesMatchTheScalarRoutine) {
  for (double x = 0.0; x < 4000.0; x = x < 60.0 ? x + 0.173 : x * 1.031) {
    for (const double other : {x, 29.9, 30.0, 0.5 * x + 31.0}) {
      const Bessel012Lanes b = bessel012(Lanes{x, other});
      for (int lane = 0; lane < 2; ++lane) {
        const Bessel012 s = bessel012(lane == 0 ? x : other);
        const double tolerance = 1e-14 * std::max(1.0, std::sqrt(lane == 0 ? x : other));
        EXPECT_NEAR(b.j0[lane], s.j0, tolerance) << x << " " << other;
        EXPECT_NEAR(b.j1[lane], s.j1, tolerance) << x << " " << other;
        EXPECT_NEAR(b.j2[lane], s.j2, tolerance) << x << " " << other;
      }
    }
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

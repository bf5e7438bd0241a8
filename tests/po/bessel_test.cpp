#include "po/bessel.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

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

// Runs of orders J_0 ... J_{n-1}: upwards from 20 while the orders stay below
// x, by Miller's recurrence otherwise (below 20, past x, and from tiny
// arguments, where it must rescale), against the standard library; at large
// x the phase x - pi/4 itself is rounded by a few 1e-16 x.
TEST(BesselTest, SequencesOfOrdersMatchTheStandardLibrary) {
  for (const double x : {1e-4, 0.3, 2.5, 7.9, 12.0, 19.9, 20.1, 35.0, 140.0, 900.0}) {
    for (const int n : {1, 2, 3, 9, 21, 60}) {
      std::vector<double> j(static_cast<std::size_t>(n));
      besselSequence(x, n, j.data());
      for (int m = 0; m < n; ++m) {
        EXPECT_NEAR(j[static_cast<std::size_t>(m)], std::cyl_bessel_j(static_cast<double>(m), x), 1e-13 + 5e-16 * x)
            << "J_" << m << "(" << x << ") of " << n;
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

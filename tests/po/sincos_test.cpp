#include "po/sincos.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace rf::po {
namespace {

// Against the library over the phases the kernels meet (kR up to a few
// thousand radians), both signs, and at the quadrant boundaries.
TEST(SinCosTest, MatchesTheLibrary) {
  for (double x = -7000.0; x < 7000.0; x += 0.0123457) {
    const SinCos r = sinCos(x);
    EXPECT_NEAR(r.s, std::sin(x), 4e-16) << x;
    EXPECT_NEAR(r.c, std::cos(x), 4e-16) << x;
  }
  // The two-lane version, lane by lane.
  for (double x = -7000.0; x < 7000.0; x += 0.0123457) {
    const SinCosLanes r = sinCos(Lanes{x, -0.5 * x});
    EXPECT_NEAR(r.s[0], std::sin(x), 4e-16) << x;
    EXPECT_NEAR(r.c[0], std::cos(x), 4e-16) << x;
    EXPECT_NEAR(r.s[1], std::sin(-0.5 * x), 4e-16) << x;
    EXPECT_NEAR(r.c[1], std::cos(-0.5 * x), 4e-16) << x;
  }
  for (int q = -8; q <= 8; ++q) {
    const double x = q * std::numbers::pi / 4.0;
    EXPECT_NEAR(sinCos(x).s, std::sin(x), 4e-16) << q;
    EXPECT_NEAR(sinCos(x).c, std::cos(x), 4e-16) << q;
  }
}

}  // namespace
}  // namespace rf::po

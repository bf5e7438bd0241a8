#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "numeric/bessel.hpp"
#include "numeric/simpson.hpp"

namespace rf {
namespace {

TEST(Simp, FewSamples) {
  const float y[] = {0.5f, 2.0f, 3.0f, 7.0f};
  EXPECT_EQ(SIMP(y, 1, 0.1f), 0.0f);
  EXPECT_EQ(SIMP(y, 0, 0.1f), 0.0f);
  EXPECT_EQ(SIMP(y, -3, 0.1f), 0.0f);
  EXPECT_FLOAT_EQ(SIMP(y, 2, 0.5f), 0.25f * (0.5f + 2.0f));            // trapezoid
  EXPECT_FLOAT_EQ(SIMP(y, 3, 0.3f), 0.1f * (0.5f + 4 * 2.0f + 3.0f));  // Simpson
  const float squares[] = {0, 1, 4, 9};
  EXPECT_FLOAT_EQ(SIMP(squares, 4, 1.0f), 9.5f);  // even count: trapezoid, not Simpson
}

TEST(Simp, ExactForCubicsOnOddCounts) {
  // Simpson's rule integrates polynomials up to degree 3 exactly.
  std::vector<float> sq(201), cube(201);
  for (int j = 0; j < 201; ++j) {
    const float x = j * 0.005f;
    sq[j] = x * x;
    cube[j] = x * x * x;
  }
  EXPECT_FLOAT_EQ(SIMP(sq.data(), 201, 0.005f), 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(SIMP(cube.data(), 201, 0.005f), 0.25f);
  // The 5-point rule on x^3 over [0, 2]: exactly 4.
  const float c5[] = {0, 0.125f, 1, 3.375f, 8};
  EXPECT_EQ(SIMP(c5, 5, 0.5f), 4.0f);
}

TEST(Besselj0, ValuesOnBothBranches) {
  struct Case {
    float x, j0;
  };
  // Seven decimals; the tolerance is half a unit of the last decimal.
  const Case cases[] = {{1, 0.7651977f},   {5, -0.1775968f},     {10, -0.2459357f}, {-10, -0.2459357f},
                        {100, 0.0199857f}, {7.999f, 0.1718854f}, {8, 0.1716508f}};
  for (const auto& c : cases) EXPECT_NEAR(BESSJ0(c.x), c.j0, 5e-8) << c.x;
  EXPECT_EQ(BESSJ0(0.0f), 1.0f);
  EXPECT_LT(std::fabs(BESSJ0(2.4048256f)), 1e-6f);
}

TEST(Besselj0, EvenAndCloseToTheIntegralRepresentation) {
  // J0(x) = (1/pi) * integral over [0, pi] of cos(x sin t) dt, by Simpson's
  // rule in double with many panels.
  const auto reference = [](double x) {
    const int n = 2000;
    const double h = std::numbers::pi / n;
    double s = 1.0 + std::cos(x * std::sin(std::numbers::pi));
    for (int i = 1; i < n; ++i) s += (i % 2 ? 4 : 2) * std::cos(x * std::sin(i * h));
    return s * h / 3 / std::numbers::pi;
  };
  for (int i = 0; i <= 200; ++i) {
    const float x = i * 0.173f;
    EXPECT_EQ(BESSJ0(x), BESSJ0(-x));
    EXPECT_NEAR(BESSJ0(x), reference(x), 3e-7) << x;
  }
}

}  // namespace
}  // namespace rf

#include "po/quadrature.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace rf::po {
namespace {

double integrate(const Quadrature& q, double (*f)(double)) {
  double sum = 0.0;
  for (std::size_t i = 0; i < q.x.size(); ++i) sum += q.w[i] * f(q.x[i]);
  return sum;
}

// The n-point rule is exact for every power up to 2n - 1: the integral of x^p
// over [-1, 1] is 2/(p + 1) for even p and 0 for odd p.
TEST(QuadratureTest, GaussLegendreIsExactUpToDegreeTwoNMinusOne) {
  for (const int n : {1, 2, 5, 8, 16}) {
    const Quadrature q = gaussLegendre(n);
    for (int p = 0; p <= 2 * n - 1; ++p) {
      double sum = 0.0;
      for (std::size_t i = 0; i < q.x.size(); ++i) sum += q.w[i] * std::pow(q.x[i], p);
      EXPECT_NEAR(sum, p % 2 == 0 ? 2.0 / (p + 1) : 0.0, 1e-14) << "n " << n << " power " << p;
    }
  }
}

TEST(QuadratureTest, PanelsCoverTheInterval) {
  const Quadrature q = gaussPanels(0.0, std::numbers::pi, 7, 8);
  ASSERT_EQ(q.x.size(), 56u);
  EXPECT_NEAR(integrate(q, [](double x) { return std::sin(x); }), 2.0, 1e-14);
  // An oscillating integrand, 20 periods over 7 panels: sin^2(20x) averages 1/2.
  EXPECT_NEAR(integrate(q, [](double x) { return std::sin(20.0 * x) * std::sin(20.0 * x); }), std::numbers::pi / 2,
              1e-6);
}

}  // namespace
}  // namespace rf::po

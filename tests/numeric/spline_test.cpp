/*
 * Checks the cubic spline fit of SPLIN and its evaluation by SPEVL. Fit runs SPLIN once on
 * construction and keeps the knots and coefficients that its evaluator later passes to SPEVL. The
 * coefficients are compared with an independent double-precision solution and tested for the
 * natural end conditions and for smooth joins. The evaluation tests cover interior points, knots,
 * points beyond both ends and NaN.
 */
#include "numeric/spline.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace rf {
namespace {

// A fitted spline with its five arrays, 0-based.
struct Fit {
  // On interval i, with t = xx - x[i], the spline is y[i] + t*(b[i] + t*(c[i] + t*d[i])).
  std::vector<float> x, y, b, c, d;

  Fit(std::vector<float> xs, std::vector<float> ys) : x(std::move(xs)), y(std::move(ys)) {
    // The -99 filler makes a coefficient that SPLIN leaves unset stand out instead of passing as a
    // plausible zero.
    b.assign(x.size(), -99.0f);
    c.assign(x.size(), -99.0f);
    d.assign(x.size(), -99.0f);
    SPLIN(x.data(), y.data(), n(), b.data(), c.data(), d.data());
  }
  int n() const { return static_cast<int>(x.size()); }

  struct Value {
    float s, s1, s2;
  };
  Value at(float xx) const {
    Value v{};
    SPEVL(x.data(), y.data(), b.data(), c.data(), d.data(), n(), xx, v.s, v.s1, v.s2);
    return v;
  }
};

// Reference: the natural spline by the second-derivative formulation, in
// double precision, returning the slope, c and d of every interval.
struct Reference {
  // The slope has one entry per knot, the other two one per interval, so they are one shorter.
  std::vector<double> slope, quad, cubic;
};

// Solves for the second derivatives m at the knots. It needs at least two knots, no two neighbours
// equal, because it divides by each h. The first and last rows keep diagonal 1 and right side 0,
// which forces m to zero at both ends.
Reference naturalSpline(const std::vector<float>& xf, const std::vector<float>& yf) {
  const std::size_t n = xf.size();
  std::vector<double> x(xf.begin(), xf.end()), y(yf.begin(), yf.end()), h(n - 1);
  for (std::size_t i = 0; i + 1 < n; ++i) h[i] = x[i + 1] - x[i];
  std::vector<double> diag(n, 1.0), upper(n, 0.0), lower(n, 0.0), rhs(n, 0.0), m(n, 0.0);
  for (std::size_t i = 1; i + 1 < n; ++i) {
    lower[i] = h[i - 1];
    diag[i] = 2.0 * (h[i - 1] + h[i]);
    upper[i] = h[i];
    rhs[i] = 6.0 * ((y[i + 1] - y[i]) / h[i] - (y[i] - y[i - 1]) / h[i - 1]);
  }
  // Forward elimination for a tridiagonal system: each row only has to remove the entry below the
  // previous diagonal.
  for (std::size_t i = 1; i < n; ++i) {
    const double w = lower[i] / diag[i - 1];
    diag[i] -= w * upper[i - 1];
    rhs[i] -= w * rhs[i - 1];
  }
  // Back substitution runs from the last row up. Testing i before decrementing it lets the
  // unsigned index reach 0 without wrapping in the loop body.
  for (std::size_t i = n; i-- > 0;) m[i] = (rhs[i] - (i + 1 < n ? upper[i] * m[i + 1] : 0.0)) / diag[i];
  Reference r;
  for (std::size_t i = 0; i + 1 < n; ++i) {
    r.slope.push_back((y[i + 1] - y[i]) / h[i] - h[i] * (2.0 * m[i] + m[i + 1]) / 6.0);
    r.quad.push_back(m[i] / 2.0);
    r.cubic.push_back((m[i + 1] - m[i]) / (6.0 * h[i]));
  }
  // No interval starts at the last knot, so its slope is the end slope of the interval before it,
  // which is why the m terms swap weights and change sign.
  r.slope.push_back((y[n - 1] - y[n - 2]) / h[n - 2] + h[n - 2] * (m[n - 2] + 2.0 * m[n - 1]) / 6.0);
  return r;
}

const std::vector<float> kSinKnots = {0.0f, 0.3f, 0.7f, 1.2f, 1.5f, 2.1f, 2.6f, 3.0f};

std::vector<float> sinOf(const std::vector<float>& x) {
  std::vector<float> y;
  for (float v : x) y.push_back(std::sin(v));
  return y;
}

// Irregular knots and bumpy values, to exercise every row of the system.
Fit bumpyFit() {
  return Fit({-2.0f, -1.5f, -0.2f, 0.1f, 0.9f, 2.4f, 2.5f, 4.0f, 7.0f},
             {1.0f, -0.5f, 2.0f, 2.2f, -1.0f, 0.3f, 0.4f, 3.0f, -2.0f});
}

TEST(Splin, TwoKnotsGiveTheChord) {
  // The chord rises 3 over a run of 2, a slope of 1.5, so halfway along the value is 2 + 1.5 =
  // 3.5.
  const Fit f({1.0f, 3.0f}, {2.0f, 5.0f});
  EXPECT_FLOAT_EQ(f.b[0], 1.5f);
  EXPECT_FLOAT_EQ(f.b[1], 1.5f);
  EXPECT_FLOAT_EQ(f.c[0], 0.0f);
  EXPECT_FLOAT_EQ(f.d[0], 0.0f);
  const auto mid = f.at(2.0f);
  EXPECT_FLOAT_EQ(mid.s, 3.5f);
  EXPECT_FLOAT_EQ(mid.s1, 1.5f);
  EXPECT_FLOAT_EQ(mid.s2, 0.0f);
}

TEST(Splin, MatchesDoublePrecisionNaturalSpline) {
  const Fit f = bumpyFit();
  const Reference r = naturalSpline(f.x, f.y);
  for (int i = 0; i < f.n(); ++i) EXPECT_NEAR(f.b[i], r.slope[i], 2e-5 * (1 + std::fabs(r.slope[i]))) << i;
  // Stops one short of the knots because the reference has no quadratic or cubic term for the last
  // one.
  for (int i = 0; i + 1 < f.n(); ++i) {
    EXPECT_NEAR(f.c[i], r.quad[i], 2e-5 * (1 + std::fabs(r.quad[i]))) << i;
    EXPECT_NEAR(f.d[i], r.cubic[i], 2e-5 * (1 + std::fabs(r.cubic[i]))) << i;
  }
}

TEST(Splin, NaturalEndsAndContinuousDerivatives) {
  const Fit f = bumpyFit();
  const int last = f.n() - 2;
  const double hLast = double(f.x[last + 1]) - f.x[last];
  EXPECT_NEAR(2.0 * f.c[0], 0.0, 1e-5);
  // The second derivative at the last knot comes from the last cubic taken at its far end, 2c +
  // 6dh.
  EXPECT_NEAR(2.0 * f.c[last] + 6.0 * f.d[last] * hLast, 0.0, 1e-4);
  // Carries each cubic to the end of its interval, where value, slope and second derivative must
  // meet those of the next one. The tolerances widen for the second derivative.
  for (int i = 1; i + 1 < f.n(); ++i) {
    const double h = double(f.x[i]) - f.x[i - 1];
    const double value = f.y[i - 1] + h * (f.b[i - 1] + h * (f.c[i - 1] + h * f.d[i - 1]));
    const double slope = f.b[i - 1] + h * (2.0 * f.c[i - 1] + 3.0 * h * f.d[i - 1]);
    const double second = 2.0 * f.c[i - 1] + 6.0 * f.d[i - 1] * h;
    EXPECT_NEAR(value, f.y[i], 1e-4) << i;
    EXPECT_NEAR(slope, f.b[i], 1e-4) << i;
    EXPECT_NEAR(second, 2.0 * f.c[i], 1e-3) << i;
  }
}

TEST(Spevl, SinFitAtEightKnots) {
  const Fit f(kSinKnots, sinOf(kSinKnots));
  const auto v = f.at(1.0f);
  EXPECT_NEAR(v.s, std::sin(1.0), 3e-4);
  EXPECT_NEAR(v.s1, std::cos(1.0), 1e-3);
  // Curvature of the natural spline itself (double-precision fit): -0.56438.
  EXPECT_NEAR(v.s2, -0.564380, 1e-4);
}

TEST(Spevl, EndKnots) {
  const Fit f(kSinKnots, sinOf(kSinKnots));
  const auto first = f.at(kSinKnots.front());
  EXPECT_EQ(first.s, f.y.front());
  EXPECT_EQ(first.s1, f.b.front());
  const auto lastKnot = f.at(kSinKnots.back());
  EXPECT_NEAR(lastKnot.s, f.y.back(), 1e-6);
  EXPECT_NEAR(lastKnot.s1, f.b.back(), 1e-5);
}

TEST(Spevl, KnotProbedFirstEndsTheSearchWithZeroOffset) {
  const Fit f(kSinKnots, sinOf(kSinKnots));
  // With 8 knots the bisection first probes knot 4 (index 3).
  for (int i : {3, 1, 5}) {
    const auto v = f.at(f.x[i]);
    // Equality can be exact because a zero offset removes every term but y[i] from the value and
    // b[i] from the slope.
    EXPECT_EQ(v.s, f.y[i]) << i;
    EXPECT_EQ(v.s1, f.b[i]) << i;
  }
}

TEST(Spevl, OutsideTheKnotsContinuesTheEndCubics) {
  const Fit f = bumpyFit();
  const auto cubic = [&](int i, double xx) {
    const double t = xx - f.x[i];
    return f.y[i] + t * (f.b[i] + t * (f.c[i] + t * f.d[i]));
  };
  // At -2.5 the first cubic is used with t = -0.5; at 8 the last one, starting at knot value 4, is
  // used with t = 4.
  EXPECT_NEAR(f.at(-2.5f).s, cubic(0, -2.5), 1e-5);
  EXPECT_NEAR(f.at(8.0f).s, cubic(f.n() - 2, 8.0), 1e-4);
}

TEST(Spevl, NotANumberGivesNotANumber) {
  const Fit f(kSinKnots, sinOf(kSinKnots));
  // Comparisons with NaN are false, so whichever interval the search ends on, the NaN has to reach
  // all three results through the arithmetic.
  const auto v = f.at(std::numeric_limits<float>::quiet_NaN());
  EXPECT_TRUE(std::isnan(v.s));
  EXPECT_TRUE(std::isnan(v.s1));
  EXPECT_TRUE(std::isnan(v.s2));
}

}  // namespace
}  // namespace rf

#include "analysis/feed.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace rf {
namespace {

float stint(const std::vector<float>& x, const std::vector<float>& y) {
  float s = -99.0f;
  STINT(x.data(), y.data(), static_cast<int>(x.size()), s);
  return s;
}

TEST(Stint, ParabolasOnUnequalSpacing) {
  EXPECT_NEAR(stint({0, 0.3f, 1}, {0, 0.09f, 1}), 1.0 / 3, 1e-6);             // exact for x^2
  EXPECT_NEAR(stint({0, 0.3f, 1, 1.5f}, {0, 0.09f, 1, 2.25f}), 1.125, 1e-6);  // with end piece
  // x^3 is not a parabola: the pieces integrate the parabolas through their
  // points, (0, 0.5, 2) over [0, 2] and (0.5, 2, 2.5) over [2, 2.5]: 335/32
  // against the true 625/64.
  EXPECT_NEAR(stint({0, 0.5f, 2}, {0, 0.125f, 8}), 14.0 / 3, 1e-5);
  EXPECT_NEAR(stint({0, 0.5f, 2, 2.5f}, {0, 0.125f, 8, 15.625f}), 335.0 / 32, 1e-5);
  EXPECT_FLOAT_EQ(stint({1, 3}, {2, 5}), 7.0f);  // two points: the trapezoid
  EXPECT_EQ(stint({1}, {2}), 0.0f);
  EXPECT_EQ(stint({}, {}), 0.0f);
}

TEST(Stint, DescendingAbscissaeGiveTheNegatedIntegral) {
  EXPECT_NEAR(stint({1, 0.3f, 0}, {1, 0.09f, 0}), -1.0 / 3, 1e-6);
}

// Radii 0 .. radius in 200 equal steps.
std::vector<float> radii(float radius) {
  std::vector<float> x(201);
  for (int i = 0; i < 201; ++i) x[i] = static_cast<float>(i) * radius / 200.0f;
  return x;
}

TEST(Taperl, KnownTaperEfficiencies) {
  const std::vector<float> x = radii(50);
  std::vector<float> uniform(201, 0.7f), parabolic(201), annulus(201), negated(201);
  for (int i = 0; i < 201; ++i) {
    const float r = x[i] / 50;
    parabolic[i] = 1 - r * r;
    negated[i] = -parabolic[i];
  }
  EXPECT_NEAR(TAPERL(x.data(), uniform.data(), 201), 0.0, 1e-5);
  // 1 - r^2 over a disc: efficiency (1/4)^2 / ((1/2)(1/6)) = 0.75.
  EXPECT_NEAR(TAPERL(x.data(), parabolic.data(), 201), 10 * std::log10(0.75), 1e-4);
  EXPECT_NEAR(TAPERL(x.data(), negated.data(), 201), 10 * std::log10(0.75), 1e-4);
  // Uniform over radii 25..50 only: the reference is still the disc out to 50,
  // so the efficiency is the area ratio 0.75.
  const std::vector<float> outer(x.begin() + 100, x.end());
  const std::vector<float> ones(outer.size(), 1.0f);
  EXPECT_NEAR(TAPERL(outer.data(), ones.data(), 101), 10 * std::log10(0.75), 1e-4);
}

TEST(Patexp, ExponentFromBeamwidthAndLevel) {
  // q = -|L| / (20 log10 cos(BW/4)), computed in double.
  const auto q = [](double bw, double lev) {
    return -std::fabs(lev) / (20 * std::log10(std::cos(bw / 4 * 3.14159265358979 / 180)));
  };
  for (float bw : {80.0f, 100.0f, 120.0f, 10.0f, 300.0f}) {
    EXPECT_NEAR(PATEXP(bw, 10, 1), q(bw, 10), 2e-4 * q(bw, 10)) << bw;
    EXPECT_EQ(PATEXP(bw, -10, 1), PATEXP(bw, 10, 1));
    EXPECT_EQ(PATEXP(-bw, 10, 1), PATEXP(bw, 10, 1));
    EXPECT_EQ(PATEXP(bw, 0, 1), 0.0f);
  }
  EXPECT_NEAR(PATEXP(100, 10, 1), 11.70, 0.01);
  EXPECT_NEAR(PATEXP(80, 10, 1), 18.51, 0.01);
  EXPECT_NEAR(PATEXP(120, 10, 1), 8.00, 0.01);
  EXPECT_GT(PATEXP(80, 10, 1), PATEXP(100, 10, 1));
}

TEST(Patexp, BeamwidthsWhoseQuarterHasANegativeCosine) {
  // The single-precision quarter angle of 360 degrees lies just short of 90.
  EXPECT_GT(PATEXP(360, 10, 1), 0.0f);
  for (float bw : {360.5f, 500.0f, 720.0f, 1000.0f, 1079.0f}) EXPECT_EQ(PATEXP(bw, 10, 1), 0.0f) << bw;
  EXPECT_GT(PATEXP(1100, 10, 1), 0.0f);
  EXPECT_TRUE(std::isinf(PATEXP(0, 10, 1)));  // no finite exponent at beamwidth 0
}

// A synthetic mapping: feed angle rising linearly from 0 at radius 10 to
// 0.9 rad at radius 50, amplitude 0 inside radius 10.
APMAP syntheticMap() {
  APMAP ap;
  for (int i = 0; i < APMAP::kRows; ++i) {
    ap.RHO[i] = static_cast<float>(i) * 100.0f / 400.0f;
    ap.PSI[i] = 0.9f * (ap.RHO[i] - 10.0f) / 40.0f;
    ap.AMP[i] = ap.PSI[i] > 0 ? std::sqrt(ap.PSI[i]) : 0.0f;
  }
  return ap;
}

TEST(Illuminate, IsotropicFeedKeepsTheIsotropicAmplitude) {
  APMAP ap = syntheticMap();
  const float psie = 0.9f;
  const Losses l = illuminate(0.0f, psie, ap);
  EXPECT_NEAR(l.spill, 20 * std::log10(std::sin(psie / 2)), 1e-5);
  const float peak = std::sqrt(0.9f);
  for (int i = 0; i < APMAP::kRows; ++i) EXPECT_FLOAT_EQ(ap.AMPF[i], ap.AMP[i] / peak) << i;
  EXPECT_FLOAT_EQ(l.taper, TAPERL(ap.RHO.data(), ap.AMPF.data(), APMAP::kRows));
}

TEST(Illuminate, FeedPatternWeightsAndNormalises) {
  APMAP ap = syntheticMap();
  const float q = 12.0f;
  const Losses l = illuminate(q, 0.9f, ap);
  // Spillover: the power fraction 1 - cos^(2(q+1))(psie/2) outside the cone.
  EXPECT_NEAR(l.spill, 10 * std::log10(1 - std::pow(std::cos(0.45), 2 * (q + 1))), 1e-4);
  // AMPF = cos^q(psi/2) * AMP, divided by its largest entry.
  std::vector<double> weighted(APMAP::kRows);
  double largest = 0;
  for (int i = 0; i < APMAP::kRows; ++i) {
    weighted[i] = std::pow(std::cos(ap.PSI[i] / 2.0), q) * ap.AMP[i];
    largest = std::max(largest, weighted[i]);
  }
  float largestAmpf = 0;
  for (int i = 0; i < APMAP::kRows; ++i) {
    EXPECT_NEAR(ap.AMPF[i], weighted[i] / largest, 2e-6) << i;
    largestAmpf = std::max(largestAmpf, ap.AMPF[i]);
  }
  EXPECT_EQ(largestAmpf, 1.0f);
  // A strongly tapered feed: spillover near 0, more taper loss than isotropic.
  APMAP iso = syntheticMap();
  EXPECT_LT(illuminate(0.0f, 0.9f, iso).taper, 0.0f);
  const Losses narrow = illuminate(400.0f, 0.9f, ap);
  EXPECT_GT(narrow.spill, -1e-6f);
  EXPECT_LT(narrow.taper, l.taper);
}

}  // namespace
}  // namespace rf

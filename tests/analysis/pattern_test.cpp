#include "analysis/pattern.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "analysis/feed.hpp"
#include "tests/analysis/designs.hpp"

namespace rf {
namespace {

// Aperture table over radii 0..diam/2 with amplitude f(normalised radius).
template <class F>
APMAP aperture(float diam, F f) {
  APMAP ap;
  for (int i = 0; i < APMAP::kRows; ++i) {
    ap.RHO[i] = static_cast<float>(i) * diam / 400.0f;
    ap.AMPF[i] = f(static_cast<double>(i) / 200.0);
  }
  return ap;
}

APMAP uniformDisc(float diam) {
  return aperture(diam, [](double) { return 1.0f; });
}

double j(int order, double x) { return std::cyl_bessel_j(order, x); }

// A U-space table as the dialog prints it: the scan, then each row's level.
std::vector<float> uSpaceLevels(const APMAP& ap, TableAxis axis, PATTERN& st) {
  uSpaceScan(ap, axis, st);
  std::vector<float> levels;
  for (int i = 0; i < axis.points; ++i) levels.push_back(uSpaceLevel(ap, axis, i, st));
  return levels;
}

// An angle table as the dialog prints it.
std::vector<float> angleLevels(const APMAP& ap, float diam, TableAxis axis, bool absolute, PATTERN& st) {
  angleReference(ap, st);
  std::vector<float> levels;
  for (int i = 0; i < axis.points; ++i) levels.push_back(angleLevel(ap, diam, axis.at(i), absolute, st));
  return levels;
}

TEST(PatternIntegral, UniformAndParabolicDiscs) {
  // Integral over [0, 1] of J0(K r) r dr is J1(K)/K; with the amplitude
  // 1 - r^2 it is 2 J2(K)/K^2.
  const APMAP uniform = uniformDisc(3.0f);
  const APMAP parabolic = aperture(100.0f, [](double r) { return static_cast<float>(1 - r * r); });
  PATTERN st;
  const float h = 1.0f / 200.0f;
  EXPECT_NEAR(patternIntegral(uniform, 0.0f, h, st), 0.5, 1e-6);
  EXPECT_NEAR(patternIntegral(parabolic, 0.0f, h, st), 0.25, 1e-6);
  for (float k : {0.5f, 1.0f, 3.8317f, 5.0f, 10.0f, 20.0f}) {
    EXPECT_NEAR(patternIntegral(uniform, k, h, st), j(1, k) / k, 2e-6) << k;
    EXPECT_NEAR(patternIntegral(parabolic, k, h, st), 2 * j(2, k) / (k * k), 2e-6) << k;
  }
}

TEST(USpaceTable, UniformDiscNullAndFirstSidelobe) {
  const APMAP ap = uniformDisc(100.0f);
  PATTERN st;
  const TableAxis axis{0.0f, 0.01f, 301};
  const std::vector<float> v = uSpaceLevels(ap, axis, st);
  EXPECT_FLOAT_EQ(st.UPEAK, 0.5f);
  EXPECT_EQ(v[0], 0.0f);
  // 2 J1(pi U)/(pi U): first null at U = 1.2197, first sidelobe -17.57 dB at 1.6347.
  const auto dip = std::min_element(v.begin(), v.begin() + 150);
  EXPECT_NEAR(axis.at(static_cast<int>(dip - v.begin())), 1.22, 0.005);
  const auto lobe = std::max_element(v.begin() + 130, v.begin() + 200);
  EXPECT_NEAR(axis.at(static_cast<int>(lobe - v.begin())), 1.635, 0.006);
  EXPECT_NEAR(*lobe, -17.57, 0.01);
  for (int i = 1; i < axis.points; i += 17) {
    const double x = std::numbers::pi * axis.at(i);
    const double level = 20 * std::log10(std::fabs(2 * j(1, x) / x));
    if (level > -40) {
      EXPECT_NEAR(v[i], level, 0.01) << axis.at(i);
    }
  }
}

TEST(USpaceTable, PeakIsSharedByTheTablesOfOneFeed) {
  test::MappedDesign m = test::workedDesign();
  illuminate(PATEXP(100, 10, 1), m.d.PSIE, m.ap);
  PATTERN st;
  const std::vector<float> first = uSpaceLevels(m.ap, {0.0f, 0.25f, 21}, st);  // 0 .. 5
  EXPECT_EQ(first[0], 0.0f);
  const float peak = st.UPEAK;
  // 3 .. 5, still referred to the peak at 0.
  std::vector<float> v = uSpaceLevels(m.ap, {3.0f, 0.25f, 9}, st);
  EXPECT_EQ(st.UPEAK, peak);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(v[i], first[12 + i]) << i;
  v = uSpaceLevels(m.ap, {-3.0f, -0.25f, 9}, st);  // -U gives the level of U
  for (int i = 0; i < 9; ++i) EXPECT_EQ(v[i], first[12 + i]) << i;
  // A new feed starts a new reference: the table's own largest point is 0 dB.
  resetUSpacePeak(st);
  v = uSpaceLevels(m.ap, {3.0f, 0.25f, 9}, st);
  EXPECT_EQ(*std::max_element(v.begin(), v.end()), 0.0f);
  EXPECT_LT(st.UPEAK, peak);
}

TEST(USpaceTable, LevelsAtMostOneInATrillionAreFloored) {
  const APMAP ap = uniformDisc(100.0f);
  PATTERN st;
  st.UPEAK = 1e12f;  // 0.5 / 1e12 lies below the threshold
  std::vector<float> v = uSpaceLevels(ap, {0.0f, 1.0f, 2}, st);
  EXPECT_EQ(v[0], -240.0f);
  EXPECT_EQ(v[1], -240.0f);
  st.UPEAK = 4e11f;  // 0.5 / 4e11 lies above it
  v = uSpaceLevels(ap, {0.0f, 1.0f, 1}, st);
  EXPECT_NEAR(v[0], 20 * std::log10(0.5 / 4e11), 1e-3);
}

TEST(USpaceTable, LongTablesAreComputedInFullAndEmptyOnesAreEmpty) {
  const APMAP ap = uniformDisc(100.0f);
  PATTERN st;
  const TableAxis axis{0.0f, 0.002f, 3000};
  const std::vector<float> v = uSpaceLevels(ap, axis, st);
  EXPECT_FLOAT_EQ(axis.at(2999), 5.998f);
  EXPECT_FLOAT_EQ(st.UPEAK, 0.5f);
  EXPECT_EQ(v[0], 0.0f);
  EXPECT_GT(v[2999], -60.0f);
  EXPECT_LT(v[2999], -20.0f);
  const float peak = st.UPEAK;
  uSpaceScan(ap, {0.0f, 1.0f, 0}, st);
  EXPECT_EQ(st.UPEAK, peak);
}

TEST(USpaceTable, TablesTooLongToKeepGiveTheSameDigits) {
  // One point past the kept size, beyond the peak: the table is computed twice
  // instead of kept, and its first points must not change by a bit.
  test::MappedDesign m = test::workedDesign();
  illuminate(PATEXP(100, 10, 1), m.d.PSIE, m.ap);
  const int kept = PATTERN::kKeptPoints;
  PATTERN st;
  const std::vector<float> shorter = uSpaceLevels(m.ap, {0.0f, 0.0025f, kept}, st);
  resetUSpacePeak(st);
  const std::vector<float> longer = uSpaceLevels(m.ap, {0.0f, 0.0025f, kept + 1}, st);
  ASSERT_EQ(longer.size(), static_cast<std::size_t>(kept + 1));
  for (int i = 0; i < kept; ++i) ASSERT_EQ(longer[i], shorter[i]) << i;
  EXPECT_LT(longer[kept], 0.0f);
}

TEST(Directivity, FullDiscWithLossesAdded) {
  // 24 inches at 10 GHz: wavelength 1.18028 in, (pi D / lambda)^2 = 63.88^2.
  const float lambda = wavelength(10.0f, 0.0254f);
  EXPECT_NEAR(lambda, 0.2997925 / 0.254, 1e-6);
  EXPECT_NEAR(directivityDb(24.0f, lambda, 0.0f, 0.0f), 36.107, 0.001);
  EXPECT_NEAR(directivityDb(24.0f, lambda, -0.26f, -0.67f), 36.107 - 0.93, 0.001);
}

TEST(Directivity, UniformAnnulusLosesItsBlockedArea) {
  // Amplitude 1 outside the normalised radius 0.2: the aperture is the
  // annulus, whose directivity is (pi D / lambda)^2 (1 - 0.2^2).
  const APMAP ap = aperture(100.0f, [](double r) { return r >= 0.2 - 1e-9 ? 1.0f : 0.0f; });
  const float lambda = 3.0f;
  const float taper = TAPERL(ap.RHO.data(), ap.AMPF.data(), APMAP::kRows);
  const double expected = 10 * std::log10(std::pow(std::numbers::pi * 100 / 3, 2) * (1 - 0.04));
  EXPECT_NEAR(directivityDb(100.0f, lambda, 0.0f, taper), expected, 0.02);
}

TEST(AngleTable, OnAxisLevelIsTheDirectivityOrZero) {
  test::MappedDesign m = test::workedDesign();
  const Losses l = illuminate(PATEXP(100, 10, 1), m.d.PSIE, m.ap);
  PATTERN st;
  st.WAVEL = wavelength(10.0f, 0.0254f);
  st.DIRDB = directivityDb(m.d.DIAM, st.WAVEL, l.spill, l.taper);
  std::vector<float> v = angleLevels(m.ap, m.d.DIAM, {0.0f, 0.5f, 3}, true, st);
  EXPECT_NEAR(v[0], st.DIRDB, 1e-5);
  EXPECT_NEAR(st.PNORM, 1.0f / patternIntegral(m.ap, 0.0f, 1.0f / 200.0f, st), 1e-6);
  v = angleLevels(m.ap, m.d.DIAM, {0.0f, 0.5f, 3}, false, st);
  EXPECT_NEAR(v[0], 0.0f, 1e-5);
  EXPECT_LT(v[1], 0.0f);
  EXPECT_LT(v[2], v[1]);
}

TEST(AngleTable, UniformDiscAgainstTheAiryPattern) {
  const APMAP ap = uniformDisc(24.0f);
  PATTERN st;
  st.WAVEL = wavelength(10.0f, 0.0254f);
  const TableAxis axis{0.0f, 0.25f, 81};  // 0 .. 20 degrees
  std::vector<float> v = angleLevels(ap, 24.0f, axis, false, st);
  for (int i = 1; i < axis.points; ++i) {
    const double x = std::numbers::pi * 24 * std::sin(axis.at(i) * std::numbers::pi / 180) / st.WAVEL;
    const double level = 20 * std::log10(std::fabs(2 * j(1, x) / x));
    if (level > -40) {
      EXPECT_NEAR(v[i], level, 0.01) << axis.at(i);
    }
  }
  // theta, -theta and 180 - theta give one level.
  const float at7 = v[28];
  v = angleLevels(ap, 24.0f, {-7.0f, -166.0f, 2}, false, st);  // -7 and -173
  EXPECT_NEAR(v[0], at7, 1e-4);
  EXPECT_NEAR(v[1], at7, 1e-3);
}

}  // namespace
}  // namespace rf

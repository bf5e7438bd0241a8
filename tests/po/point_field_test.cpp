// The point-current kernel of the misaligned antenna: the field of each point
// current, and the same figures digit for digit on every vector width.
#include "po/point_field.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace rf::po::detail {
namespace {

using C = std::complex<double>;

struct Cloud {
  std::vector<Vec3> at;
  std::vector<CVec3> current;
};

// Sources scattered over a few wavelengths, with currents of every phase.
Cloud sources(int n) {
  Cloud c;
  for (int i = 0; i < n; ++i) {
    const double t = 0.37 * i;
    c.at.push_back({std::cos(t) * (1.0 + 0.1 * i), std::sin(1.3 * t), 0.05 * i - 0.4});
    c.current.push_back({C(std::cos(2.0 * t), 0.3), C(-0.2, std::sin(t)), C(0.1 * i, -0.5)});
  }
  return c;
}

// Field points away from every source; 13 of them, no whole number of any
// vector's lanes.
std::vector<Vec3> fieldPoints() {
  std::vector<Vec3> p;
  for (int i = 0; i < 13; ++i) p.push_back({3.0 + 0.2 * i, -1.0 + 0.15 * i, 2.0 - 0.3 * i});
  return p;
}

// H = sum J x R_hat (1 + jkR) e^{-jkR} / (4 pi R^2), in complex arithmetic.
std::array<C, 3> fieldByFormula(const Cloud& c, Vec3 p, double k) {
  std::array<C, 3> h{};
  for (std::size_t i = 0; i < c.at.size(); ++i) {
    const double r[3] = {p.x - c.at[i].x, p.y - c.at[i].y, p.z - c.at[i].z};
    const double range = std::sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2]);
    const C j[3] = {c.current[i].x, c.current[i].y, c.current[i].z};
    const C g = (1.0 + C(0.0, k * range)) * std::exp(C(0.0, -k * range)) / (4.0 * std::numbers::pi * range * range);
    for (int a = 0; a < 3; ++a) h[a] += g * (j[(a + 1) % 3] * r[(a + 2) % 3] - j[(a + 2) % 3] * r[(a + 1) % 3]) / range;
  }
  return h;
}

TEST(PointField, IsTheFieldOfEveryPointCurrent) {
  const Cloud c = sources(40);
  const PointSources s = pointSources(c.at, c.current);
  const double k = 2.0 * std::numbers::pi / 0.7;
  for (const Vec3& p : fieldPoints()) {
    const CVec3 h = magneticFieldAt(s, p, k);
    const std::array<C, 3> expected = fieldByFormula(c, p, k);
    const double scale = std::abs(expected[0]) + std::abs(expected[1]) + std::abs(expected[2]);
    EXPECT_NEAR(std::abs(h.x - expected[0]), 0.0, 1e-12 * scale);
    EXPECT_NEAR(std::abs(h.y - expected[1]), 0.0, 1e-12 * scale);
    EXPECT_NEAR(std::abs(h.z - expected[2]), 0.0, 1e-12 * scale);
  }
}

TEST(PointField, EveryVectorWidthGivesTheOnePointSumDigitForDigit) {
  const Cloud c = sources(57);
  const PointSources s = pointSources(c.at, c.current);
  const std::vector<Vec3> points = fieldPoints();
  const double k = 2.0 * std::numbers::pi / 0.9;
  for (const Vectors v : {Vectors::Widest, Vectors::FourLanes, Vectors::TwoLanes}) {
    for (const std::size_t count : {std::size_t{1}, std::size_t{5}, points.size()}) {
      std::vector<CVec3> h(count);
      magneticFields(s, points.data(), count, k, h.data(), v);
      for (std::size_t i = 0; i < count; ++i) {
        const CVec3 one = magneticFieldAt(s, points[i], k);
        EXPECT_EQ(h[i].x, one.x) << static_cast<int>(v) << " point " << i;
        EXPECT_EQ(h[i].y, one.y) << static_cast<int>(v) << " point " << i;
        EXPECT_EQ(h[i].z, one.z) << static_cast<int>(v) << " point " << i;
      }
    }
  }
}

}  // namespace
}  // namespace rf::po::detail

// The traced rays of the cross-section obey the optics of the design.
#include "geometry/cross_section.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "geometry/main_reflector.hpp"
#include "tests/support/test_designs.hpp"

namespace {

using rf::Point2;
using rf::crossSection;
using rf::CrossSection;
using rf::mainReflectorHeight;

double distance(const Point2& a, const Point2& b) { return std::hypot(double(a[0]) - b[0], double(a[1]) - b[1]); }

double pathLength(const rf::TracedRay& ray) {
  return distance(ray[0], ray[1]) + distance(ray[1], ray[2]) + distance(ray[2], ray[3]);
}

struct Case {
  float focal, diam, dsub, fd;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.focal << " " << c.diam << " " << c.dsub << " " << c.fd; }

class CrossSectionOptics : public ::testing::TestWithParam<Case> {};

TEST_P(CrossSectionOptics, RaysMeetBothReflectorsWithEqualPaths) {
  const Case c = GetParam();
  auto s = rf::test::solveAndMap(c.focal, c.diam, c.dsub, c.fd);
  ASSERT_TRUE(s);
  const rf::DESIGN& d = s->design;
  const CrossSection x = crossSection(d, s->profile, 9);
  ASSERT_EQ(x.rays.size(), 9u);
  const double scale = d.DIAM;

  // The main reflector runs from the vertex plane at the inner edge to DEPTH at the rim.
  EXPECT_NEAR(x.mainReflector.front()[0], d.DSUB / 2, 1e-6 * scale);
  EXPECT_NEAR(x.mainReflector.front()[1], 0.0, 1e-5 * scale);
  EXPECT_NEAR(x.mainReflector.back()[0], d.DIAM / 2, 1e-6 * scale);
  EXPECT_NEAR(x.mainReflector.back()[1], d.DEPTH, 1e-5 * scale);

  // The axial ray goes by the vertex to the inner edge, the edge ray by the
  // subreflector's rim, at the feed angle PSIE, to the outer edge.
  const auto& axial = x.rays.front();
  const auto& edge = x.rays.back();
  EXPECT_NEAR(axial[1][0], 0.0, 1e-5 * scale);
  EXPECT_NEAR(axial[2][0], d.DSUB / 2, 1e-5 * scale);
  EXPECT_NEAR(edge[1][0], d.DSUB / 2, 1e-5 * scale);
  EXPECT_NEAR(edge[2][0], d.DIAM / 2, 1e-5 * scale);
  EXPECT_NEAR(std::atan2(edge[1][0], edge[1][1] - x.feed[1]), d.PSIE, 1e-4);

  // Every ray: subreflector point on the profile, main reflector point on the
  // paraboloid, then parallel to the axis; and the same optical path from the
  // feed to the aperture plane (the dual-reflector condition).
  const double reference = pathLength(axial);
  for (const auto& ray : x.rays) {
    EXPECT_NEAR(ray[1][1], s->profile.heightAt(ray[1][0]), 1e-5 * scale);
    EXPECT_NEAR(ray[2][1], mainReflectorHeight(d, ray[2][0]), 1e-5 * scale);
    EXPECT_EQ(ray[3][0], ray[2][0]);
    EXPECT_EQ(ray[3][1], x.apertureHeight);
    EXPECT_NEAR(pathLength(ray), reference, 2e-5 * scale);
  }
}

// The worked design, its f/D 0.3 and -120 degree variants, and another shape.
INSTANTIATE_TEST_SUITE_P(Designs, CrossSectionOptics,
                         ::testing::Values(Case{40, 100, 10, 0.5f}, Case{40, 100, 10, 0.3f}, Case{40, 100, 10, -120},
                                           Case{600, 1800, 180, 0.45f}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return "design" + std::to_string(info.index);
                         });

}  // namespace

// The exports of the design FOCAL 40, DIAM 100, DSUB 10, f/D 0.5 checked
// against the reflectors' defining properties, computed here in double
// precision from the design's foci: every subreflector point differs in its
// distances to the feed and to the focal-ring point by 2a, and every main
// reflector point is as far from the focal-ring point as from the directrix.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "export/machining.hpp"
#include "export/surface_table.hpp"
#include "export/tor_file.hpp"
#include "geometry/profile.hpp"
#include "geometry/synthesis.hpp"
#include "tests/export/export_files.hpp"

namespace rf {
namespace {

using Lines = std::vector<std::string>;

struct Geometry {
  DESIGN design;
  SUBPROF prof;
};

Geometry solve(float fd) {
  Geometry g;
  g.design.FOCAL = 40.0f;
  g.design.DIAM = 100.0f;
  g.design.DSUB = 10.0f;
  g.design.FD = fd;
  EXPECT_EQ(synthesize(g.design), DesignFault::None);
  EXPECT_EQ(buildProfile(g.design, g.prof), DesignFault::None);
  return g;
}

const Geometry& worked() {
  static const Geometry g = solve(0.5f);
  return g;
}

struct Point {
  double r, z;
};

// The (radius, height) pairs of a surface table's point lines.
std::vector<Point> tablePoints(const Lines& lines) {
  std::vector<Point> points;
  for (std::size_t i = 2; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].size(), 36u) << lines[i];
    points.push_back({std::stod(lines[i].substr(0, 18)), std::stod(lines[i].substr(18))});
  }
  return points;
}

// The heights of a TOR file's node variables.
std::vector<double> torHeights(const Lines& lines, int count) {
  std::vector<double> heights;
  for (int i = 1; i <= count; ++i) heights.push_back(std::stod(lines[5 * i + 2].substr(14)));
  return heights;
}

// Height of the focal ring above the vertex plane.
double focalPlane(const DESIGN& d) {
  const double w = 2.0 * d.AXOFF + d.DSUB;
  return d.FOCAL - w * w / (16.0 * d.FOCAL);
}

Lines surfaceTable(const test::ScratchDir& dir, Reflector which, RANGEVARS range) {
  return test::writeAndRead(dir.file("worked.tab"), [&](RecordSink& file) {
    writeSurfaceTable(file, which, worked().design, worked().prof, range);
  });
}

Lines torFile(const test::ScratchDir& dir, Reflector which, RANGEVARS range) {
  return test::writeAndRead(dir.file("worked.tor"), [&](RecordSink& file) {
    writeTorOffsetBlock(file);
    writeTorNodes(file, which, worked().design, worked().prof, range, " m ");
  });
}

TEST(WorkedDesign, SubreflectorTablePointsLieOnTheConicAboutFeedAndFocalRing) {
  test::ScratchDir dir;
  const DESIGN& d = worked().design;
  const std::vector<Point> points = tablePoints(surfaceTable(dir, Reflector::Sub, {0, 10, 0, 21}));
  ASSERT_EQ(points.size(), 21u);
  const double feedZ = d.VTXFEED, focusR = -d.AXOFF, focusZ = focalPlane(d);
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Point& p = points[i];
    EXPECT_DOUBLE_EQ(p.r, 0.25 * double(i));
    const double toFeed = std::hypot(p.r, p.z - feedZ);
    const double toFocus = std::hypot(p.r - focusR, p.z - focusZ);
    EXPECT_NEAR(toFeed - toFocus, d.TWOA, 3e-5) << "radius " << p.r;
  }
  // Vertex and rim heights from an independent double-precision synthesis.
  EXPECT_NEAR(points.front().z, 36.786764, 1e-4);
  EXPECT_NEAR(points.back().z, 37.227970, 1e-4);
}

TEST(WorkedDesign, MainTablePointsLieOnTheParaboloidFocusedOnTheRing) {
  test::ScratchDir dir;
  const DESIGN& d = worked().design;
  const Lines lines = surfaceTable(dir, Reflector::Main, {10, 100, 0, 10});
  const std::vector<Point> points = tablePoints(lines);
  ASSERT_EQ(points.size(), 10u);
  const double focusR = -d.AXOFF, focusZ = focalPlane(d), directrixZ = focusZ - 2.0 * d.FOCAL;
  for (const Point& p : points) {
    const double toFocus = std::hypot(p.r - focusR, p.z - focusZ);
    EXPECT_NEAR(toFocus, p.z - directrixZ, 1e-5) << "radius " << p.r;
  }
  EXPECT_EQ(lines[2], "  0.5000000000E+01  0.0000000000E+00");
  EXPECT_NEAR(points.back().z, 15.700420, 1e-4);
  EXPECT_NEAR(points.back().z, d.DEPTH, 1e-4);
}

TEST(WorkedDesign, SubreflectorTorNodeOnTheAxisIsTheVertex) {
  test::ScratchDir dir;
  const DESIGN& d = worked().design;
  const Lines lines = torFile(dir, Reflector::Sub, {0, 10, 0, 3});
  const std::vector<double> z = torHeights(lines, 3);
  EXPECT_NEAR(z[0], double(d.VTXFEED) + d.FEEDSUB, 2e-5);
  EXPECT_NEAR(z[0], 36.786764, 1e-4);
  EXPECT_NEAR(z[2], 37.227970, 1e-4);
}

TEST(WorkedDesign, MainTorNodesMatchTheMainSurfaceTable) {
  test::ScratchDir dir;
  const RANGEVARS range{10, 100, 0, 10};
  const std::vector<Point> table = tablePoints(surfaceTable(dir, Reflector::Main, range));
  const std::vector<double> nodes = torHeights(torFile(dir, Reflector::Main, range), 10);
  ASSERT_EQ(table.size(), nodes.size());
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    EXPECT_NEAR(nodes[i], table[i].z, 5e-7 * std::abs(table[i].z) + 1e-12) << "node " << i + 1;
  }
  EXPECT_EQ(nodes.front(), 0.0);
}

TEST(WorkedDesign, MachiningDepthIsMeasuredFromTheLowestProfilePoint) {
  // f/D 0.5: the vertex is the lowest point. f/D 0.3: the profile falls
  // beyond its peak, and its last knot, 1.2913 below the vertex, is lowest.
  const RANGEVARS range{0, 10, 5, 0};
  ASSERT_EQ(machiningRowCount(range), 3);
  const Geometry& g5 = worked();
  EXPECT_NEAR(machiningRow(1, range, g5.prof, g5.design.ZSUBMIN).depth, 0.0f, 1e-5f);
  EXPECT_NEAR(machiningRow(3, range, g5.prof, g5.design.ZSUBMIN).depth, 37.227970f - 36.786764f, 1e-4f);
  const Geometry g3 = solve(0.3f);
  EXPECT_NEAR(machiningRow(1, range, g3.prof, g3.design.ZSUBMIN).depth, 1.291271f, 2e-4f);
}

}  // namespace
}  // namespace rf

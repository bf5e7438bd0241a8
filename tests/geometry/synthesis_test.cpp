/*
 * Checks synthesize, which completes a design from a focal length, two diameters and a feed entry,
 * against independently computed geometry, and then its root finding separately. The axis offset
 * is a root of the path difference RAYTRAC: scanBracket looks for an upper bound where the sign
 * has changed, and the solver refines the root below it. Tests that call the solver directly run
 * synthesize first, since they pass on the feed angle PSIE it stores. The others pin the faults
 * and their texts.
 */
#include "geometry/synthesis.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "geometry/raytrac.hpp"

namespace rf {
namespace {

DESIGN entered(float focal, float diam, float dsub, float fd) {
  DESIGN d;
  d.FOCAL = focal;
  d.DIAM = diam;
  d.DSUB = dsub;
  // A positive fd is the feed's f/D; a negative one is the full feed angle in degrees, so -120
  // means a half angle of 60.
  d.FD = fd;
  return d;
}

// Expected geometry from an independent double-precision solve (bisection on
// the equal-path condition to full precision, then the closed forms).
struct Case {
  const char* name;
  float focal, diam, dsub, fd;
  // Angles are in radians. ECC is TWOC/TWOA and takes its sign: 3.468942 / -0.7757172 = -4.471916.
  double PSIE, FD, AXOFF, THIN, THOUT, FEEDSUB, TWOA, VTXFEED, TILT, TWOC, ECC, DEPTH;
};

const Case kCases[] = {
    {"f/D 0.5", 40, 100, 10, 0.5f, 0.9272952, 0.5, 0.411858, 0.1350906, 1.124586, 3.308794, 0.2507486, 33.47797,
     -0.0648811, 6.352344, 25.33352, 15.70042},
    {"f/D 0.3, feed nearer the vertex", 40, 100, 10, 0.3f, 1.389477, 0.3, 0.2793705, 0.1317932, 1.122213, 1.350197,
     -0.7757172, 36.36813, -0.0806221, 3.468942, -4.471916, 15.6259},
    {"feed angle 120 degrees", 40, 100, 10, -120, 1.047198, 0.4330127, 0.3804648, 0.1343094, 1.124024, 2.648732,
     -0.1925528, 34.35464, -0.06951355, 5.477657, -28.44756, 15.68276},
    {"deep main reflector", 20, 100, 10, 0.5f, 0.9272952, 0.5, 0.2157604, 0.2593249, 1.79631, 1.74015, 0.8987429,
     17.10653, -0.08429823, 2.562522, 2.85123, 31.18023},
    {"plain false position does not settle", 200, 100, 1, 0.2f, 1.792111, 0.2, 0.004297925, 0.002521488, 0.2487311,
     0.1684814, -1.53604, 198.1267, -0.002294674, 1.873002, -1.219371, 3.125219},
    {"wide subreflector, same", 40, 100, 50, 0.7f, 0.6860479, 0.7, 38.36995, 1.339841, 1.670138, 15.19689, -24.21965,
     -9.318096, -1.007741, 45.3745, -1.873458, 23.70936},
};

// Absolute below 1, relative above: 1e-4 for an expected 0.25, about 0.0033 for 33.478.
double tolerance(double expected) { return 1e-4 * std::max(1.0, std::fabs(expected)); }

TEST(Synthesize, WorkedDesigns) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    DESIGN d = entered(c.focal, c.diam, c.dsub, c.fd);
    ASSERT_EQ(synthesize(d), DesignFault::None);
    const std::array<std::pair<float, double>, 12> fields{{
        {d.PSIE, c.PSIE},
        {d.FD, c.FD},
        {d.AXOFF, c.AXOFF},
        {d.THIN, c.THIN},
        {d.THOUT, c.THOUT},
        {d.FEEDSUB, c.FEEDSUB},
        {d.TWOA, c.TWOA},
        {d.VTXFEED, c.VTXFEED},
        {d.TILT, c.TILT},
        {d.TWOC, c.TWOC},
        {d.ECC, c.ECC},
        {d.DEPTH, c.DEPTH},
    }};
    for (std::size_t i = 0; i < fields.size(); ++i) {
      EXPECT_NEAR(fields[i].first, fields[i].second, tolerance(fields[i].second)) << "field " << i;
    }
    // The entered lengths must come back unchanged. FD is not among them, because an angle entry
    // is overwritten by its ratio, -120 by 0.4330127.
    EXPECT_EQ(d.FOCAL, c.focal);
    EXPECT_EQ(d.DIAM, c.diam);
    EXPECT_EQ(d.DSUB, c.dsub);
  }
}

TEST(Synthesize, FeedAngleEntries) {
  DESIGN ratio = entered(40, 100, 10, 0.5f);
  synthesize(ratio);
  EXPECT_NEAR(ratio.PSIE / DTR, 53.1301, 1e-3);
  EXPECT_EQ(ratio.FD, 0.5f);

  DESIGN angle = entered(40, 100, 10, -120);
  synthesize(angle);
  EXPECT_NEAR(angle.PSIE / DTR, 60.0, 1e-4);
  // f/D is 0.25/tan(PSIE/2), so a half angle of 60 degrees gives 0.25/tan(30) = 0.4330127.
  EXPECT_NEAR(angle.FD, 0.25 / std::tan(30.0 * std::acos(-1.0) / 180.0), 1e-6);
}

TEST(Synthesize, DeepMainReflectorOuterEdgeBeyondNinetyDegrees) {
  DESIGN d = entered(20, 100, 10, 0.5f);
  ASSERT_EQ(synthesize(d), DesignFault::None);
  EXPECT_NEAR(d.THOUT / DTR, 102.92, 0.01);
  // The outer edge lies above the focal plane: its angle at the focus is
  // 2*atan(u/(4F)) on the far side of 90 degrees.
  const double u = 2.0 * d.AXOFF + d.DIAM;
  // u is twice the outer edge's distance from the parabola's axis, hence the 4F: 100.4315/80 =
  // 1.2554, and twice its arctangent is 1.7963 rad.
  EXPECT_NEAR(d.THOUT, 2.0 * std::atan(u / (4.0 * d.FOCAL)), 1e-5);
}

TEST(Rtflsp, PathDifferenceSolvedInSevenSteps) {
  DESIGN d = entered(40, 100, 10, 0.5f);
  synthesize(d);
  EXPECT_EQ(scanBracket(d), 2.0f);
  // Slot 0 holds the unknown offset, which the solver is told to vary as parameter 1, counted from
  // 1. The other slots must survive the solve.
  std::array<float, kRayParCount> p{0.0f, d.DIAM, d.DSUB, d.FOCAL, d.PSIE};
  const RootResult r = RTFLSP([](std::span<float> v) { return RAYTRAC(v); }, 0.0f, 2.0f, p, 1, 1e-5f);
  EXPECT_EQ(r.status, RootStatus::Found);
  // The exact count pins the iteration itself: a changed update or stopping test can move it while
  // the root still agrees.
  EXPECT_EQ(r.steps, 7);
  EXPECT_NEAR(r.root, 0.411858, 1e-5);
  EXPECT_EQ(p[1], d.DIAM);
  EXPECT_EQ(p[4], d.PSIE);
}

TEST(Synthesize, CreepingFalsePositionIsFinished) {
  // Plain false position leaves this root unsettled after 30 steps (its
  // fallback would be an axis offset of 0); the design still solves.
  DESIGN d = entered(200, 100, 1, 0.2f);
  ASSERT_EQ(synthesize(d), DesignFault::None);
  std::array<float, kRayParCount> p{0.0f, d.DIAM, d.DSUB, d.FOCAL, d.PSIE};
  const float x2 = scanBracket(d);
  // Plain RTFLSP and solveAxisOffset get the same upper bound x2, so the method alone decides the
  // outcome.
  const RootResult plain = RTFLSP([](std::span<float> v) { return RAYTRAC(v); }, 0.0f, x2, p, 1, 1e-5f);
  EXPECT_EQ(plain.status, RootStatus::NotConverged);
  EXPECT_EQ(plain.root, 0.0f);
  const RootResult finished = solveAxisOffset(d, x2);
  EXPECT_EQ(finished.status, RootStatus::Found);
  EXPECT_NEAR(finished.root, 0.004297925, 1e-6);
}

TEST(Synthesize, DesignsWithoutGeometryAreFaults) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct FaultCase {
    const char* name;
    DESIGN design;
    DesignFault fault;
  };
  // Equal diameters are refused as well as smaller ones, and an entered angle of exactly 180
  // degrees is already too wide. An f/D of 0.2 amounts to about 205 degrees, yet it gets as far as
  // the offset scan.
  const FaultCase cases[] = {
      {"equal diameters", entered(40, 10, 10, 0.5f), DesignFault::DiameterNotLarger},
      {"main smaller", entered(40, 8, 10, 0.5f), DesignFault::DiameterNotLarger},
      {"full angle 180", entered(40, 100, 10, -180), DesignFault::FeedAngleTooWide},
      {"full angle 200", entered(40, 100, 10, -200), DesignFault::FeedAngleTooWide},
      {"f/D zero", entered(40, 100, 10, 0), DesignFault::FeedAngleTooWide},
      // The path difference keeps its sign for every offset up to 2*DSUB.
      {"no sign change", entered(40, 100, 10, 0.2f), DesignFault::NoSignChange},
      // Main f/D exactly 0.25 with a 180-degree feed: the path difference
      // vanishes at offset 0 and the subreflector degenerates to a point.
      {"degenerate", entered(25, 100, 10, 0.25f), DesignFault::NotFinite},
      {"not a number", entered(nan, 100, 10, 0.5f), DesignFault::NotFinite},
  };
  for (const FaultCase& c : cases) {
    DESIGN d = c.design;
    EXPECT_EQ(synthesize(d), c.fault) << c.name;
  }
  DESIGN nearlyFlat = entered(40, 100, 10, -179.9f);
  EXPECT_NE(synthesize(nearlyFlat), DesignFault::FeedAngleTooWide);
}

TEST(Synthesize, NoSignChangeKeepsTheFallbackOffset) {
  DESIGN d = entered(40, 100, 10, 0.2f);
  ASSERT_EQ(synthesize(d), DesignFault::NoSignChange);
  // scanBracket returns its last offset, 2*DSUB = 20, even without a sign change, so its result
  // alone does not prove a bracket.
  EXPECT_EQ(scanBracket(d), 20.0f);
  EXPECT_NEAR(d.AXOFF, 30.0f, 1e-5);  // 1.5 times the last offset scanned
}

TEST(Synthesize, EveryFaultIsDescribed) {
  // The list is kept by hand: a new fault is checked only once it is added here.
  for (DesignFault f : {DesignFault::DiameterNotLarger, DesignFault::FeedAngleTooWide, DesignFault::NoSignChange,
                        DesignFault::RootNotFound, DesignFault::VertexNotAboveFeed, DesignFault::NotFinite,
                        DesignFault::RadiiNotIncreasing}) {
    EXPECT_GT(describeFault(f).size(), 20u);
    EXPECT_NE(describeFault(f), describeFault(DesignFault::None));
  }
  EXPECT_EQ(describeFault(DesignFault::DiameterNotLarger),
            "main diameter must be larger than the subreflector diameter");
}

}  // namespace
}  // namespace rf

/*
 * Checks the subreflector profile that buildProfile derives from a synthesised design: the number
 * of knots kept, their radii and heights, the extreme heights written to the design, and heightAt
 * between knots. The tests go through build, which runs synthesize first because buildProfile
 * works from the fields it fills in. In the full profiles of 233 knots, knot 201 sits at the
 * subreflector's edge, radius DSUB/2, and the rest extend the curve.
 */
#include "geometry/profile.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "geometry/synthesis.hpp"

namespace rf {
namespace {

struct Built {
  DESIGN design;
  SUBPROF prof;
  DesignFault fault = DesignFault::None;
};

Built build(float focal, float diam, float dsub, float fd) {
  Built b;
  b.design.FOCAL = focal;
  b.design.DIAM = diam;
  b.design.DSUB = dsub;
  b.design.FD = fd;
  // A function that returns a value cannot use gtest's ASSERT macros, so a failed synthesis is
  // reported here and the build goes on.
  EXPECT_EQ(synthesize(b.design), DesignFault::None);
  b.fault = buildProfile(b.design, b.prof);
  return b;
}

int knotOfHighest(const SUBPROF& p) {
  int best = 0;
  for (int i = 1; i < p.count; ++i) {
    if (p.PROFZ[i] > p.PROFZ[best]) best = i;
  }
  // Knots count from 1, so index 48 is knot 49; of equal heights the first wins.
  return best + 1;
}

// Expected values from an independent double-precision computation.
TEST(BuildProfile, RisesToTheLastKnotAtHalfFd) {
  const Built b = build(40, 100, 10, 0.5f);
  ASSERT_EQ(b.fault, DesignFault::None);
  EXPECT_EQ(b.prof.count, 233);
  EXPECT_NEAR(b.prof.PROFR[0], 0.0, 1e-5);
  EXPECT_NEAR(b.prof.PROFR[200], 5.0, 1e-4);
  EXPECT_NEAR(b.prof.PROFZ[200], 37.22797, 1e-3);
  EXPECT_NEAR(b.prof.PROFR[232], 7.486619, 1e-3);
  EXPECT_NEAR(b.design.VTXSUB, 37.47807, 1e-3);
  EXPECT_EQ(b.design.VTXSUB, b.prof.PROFZ[232]);
  EXPECT_NEAR(b.design.ZSUBMIN, 36.78676, 1e-3);
  EXPECT_EQ(b.design.ZSUBMIN, b.prof.PROFZ[0]);
}

TEST(BuildProfile, PeaksNearTheVertexAtFdPointThree) {
  const Built b = build(40, 100, 10, 0.3f);
  ASSERT_EQ(b.fault, DesignFault::None);
  EXPECT_EQ(b.prof.count, 233);
  EXPECT_NEAR(b.prof.PROFZ[0], 37.71832, 1e-3);
  // The curve peaks off the axis here, at radius 0.53, so neither end gives VTXSUB, and the lowest
  // point moves to the outermost knot.
  EXPECT_EQ(knotOfHighest(b.prof), 49);
  EXPECT_NEAR(b.prof.PROFR[48], 0.530306, 1e-4);
  EXPECT_NEAR(b.design.VTXSUB, 37.73513, 1e-3);
  EXPECT_NEAR(b.design.ZSUBMIN, 36.42705, 1e-3);
  EXPECT_EQ(b.design.ZSUBMIN, b.prof.PROFZ[232]);
}

TEST(BuildProfile, FeedAngle120) {
  const Built b = build(40, 100, 10, -120);
  ASSERT_EQ(b.fault, DesignFault::None);
  EXPECT_NEAR(b.design.VTXSUB, 37.35049, 1e-3);
  EXPECT_NEAR(b.design.ZSUBMIN, 37.00337, 1e-3);
}

TEST(BuildProfile, DeepDesignKeepsNoKnotWiderThanTheMainReflector) {
  // The extension runs towards the conic's asymptote (knot 229 would lie at
  // radius 555); knots past the rim stop at the main reflector's rim radius.
  const Built b = build(20, 100, 10, 0.5f);
  ASSERT_EQ(b.fault, DesignFault::None);
  ASSERT_GT(b.prof.count, 201);
  ASSERT_LT(b.prof.count, 229);
  EXPECT_LE(b.prof.PROFR[b.prof.count - 1], 50.0f);
  // Index count is the first knot dropped; its radius must be past DIAM/2 = 50.
  EXPECT_GT(b.prof.PROFR[b.prof.count], 50.0f);
  EXPECT_NEAR(b.prof.PROFZ[200], 20.85653, 1e-3);
  EXPECT_NEAR(b.design.ZSUBMIN, 18.84668, 1e-3);
  EXPECT_NEAR(b.design.VTXSUB, 39.0317, 1e-4);
  EXPECT_EQ(b.design.VTXSUB, b.prof.PROFZ[b.prof.count - 1]);
  for (int i = b.prof.count; i < SUBPROF::kKnots; ++i) {
    EXPECT_EQ(b.prof.B[i], 0.0f);
    EXPECT_EQ(b.prof.C[i], 0.0f);
    EXPECT_EQ(b.prof.D[i], 0.0f);
  }
}

TEST(BuildProfile, KnotOnTheAsymptoteEndsTheKeptKnots) {
  // One knot of this design's extension lies on, or next to, the asymptote.
  const Built b = build(5.67327404f, 100, 12.2573204f, 1.88466561f);
  ASSERT_EQ(b.fault, DesignFault::None);
  ASSERT_GE(b.prof.count, 201);
  EXPECT_LT(b.prof.count, 233);
  for (int i = 0; i < b.prof.count; ++i) {
    ASSERT_TRUE(std::isfinite(b.prof.PROFR[i]) && std::isfinite(b.prof.PROFZ[i])) << i;
    if (i > 0) {
      ASSERT_GT(b.prof.PROFR[i], b.prof.PROFR[i - 1]) << i;
    }
  }
  EXPECT_TRUE(std::isfinite(b.design.VTXSUB));
}

TEST(BuildProfile, RadiiRunningBackwardsAreAFault) {
  Built b = build(40, 100, 10, 0.5f);
  // The swap puts the outer angle, about 1.125 rad, before the inner one, 0.135.
  std::swap(b.design.THIN, b.design.THOUT);
  EXPECT_EQ(buildProfile(b.design, b.prof), DesignFault::RadiiNotIncreasing);
}

TEST(SubprofHeightAt, InterpolatesTheKnots) {
  const Built b = build(40, 100, 10, 0.3f);
  for (int i : {0, 48, 120, 200, 232}) {
    // Floats near 37 are about 3.8e-6 apart, so 1e-5 allows only two or three rounding steps.
    EXPECT_NEAR(b.prof.heightAt(b.prof.PROFR[i]), b.prof.PROFZ[i], 1e-5) << i;
  }
  EXPECT_NEAR(b.prof.heightAt(5.0f), 37.28479, 1e-3);
}

}  // namespace
}  // namespace rf

// The double-precision surfaces of the worked design against its dimension
// report and against the focusing property they exist for.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/ring_focus_antenna.hpp"
#include "geometry/synthesis.hpp"

namespace rf {
namespace {

DESIGN workedDesign(float fd) {
  DESIGN d;
  d.FOCAL = 40.0f;
  d.DIAM = 100.0f;
  d.DSUB = 10.0f;
  d.FD = fd;
  EXPECT_EQ(synthesize(d), DesignFault::None);
  return d;
}

// Unit vector from a to b in the meridian plane.
std::array<double, 2> towards(double ar, double az, double br, double bz) {
  const double l = std::hypot(br - ar, bz - az);
  return {(br - ar) / l, (bz - az) / l};
}

TEST(ReflectorGeometryTest, WorkedDesignDimensions) {
  const RingFocus g = ringFocus(workedDesign(0.5f));
  // Vertex about 36.8 and rim about 37.2 above the vertex plane, the rim at
  // radius DSUB/2; the main reflector from height 0 to DEPTH, about 15.7.
  const CurvePoint vertex = subreflectorPoint(g, 0.0), rim = subreflectorPoint(g, g.rimAngle);
  EXPECT_EQ(vertex.rho, 0.0);
  EXPECT_NEAR(vertex.z, 36.8, 0.05);
  EXPECT_NEAR(rim.rho, 5.0, 1e-4);
  EXPECT_NEAR(rim.z, 37.2, 0.05);
  EXPECT_NEAR(mainReflectorPoint(g, g.inner).z, 0.0, 1e-12);
  EXPECT_NEAR(mainReflectorPoint(g, g.outer).z, 15.7, 0.05);
  EXPECT_TRUE(subreflectorModelled(g));
}

// Every feed ray reflected by the subreflector heads away from the focal
// ring point across the axis, and the main reflector sends rays from that
// point parallel to the axis: the law of reflection with the surfaces'
// own tangents.
TEST(ReflectorGeometryTest, RaysFromTheFeedLeaveParallelToTheAxis) {
  for (const float fd : {0.5f, 0.3f}) {
    const RingFocus g = ringFocus(workedDesign(fd));
    ASSERT_TRUE(subreflectorModelled(g)) << fd;
    for (int i = 0; i <= 10; ++i) {
      const CurvePoint p = subreflectorPoint(g, g.rimAngle * i / 10.0);
      const auto in = towards(0.0, g.feedZ, p.rho, p.z);
      const double l = std::hypot(p.drho, p.dz);
      const double tr = p.drho / l, tz = p.dz / l;
      const double along = in[0] * tr + in[1] * tz;
      const std::array<double, 2> out{2.0 * along * tr - in[0], 2.0 * along * tz - in[1]};
      // The reflected ray lies on the line from the focus through p.
      const auto fromFocus = towards(-g.axoff, g.focusZ, p.rho, p.z);
      EXPECT_NEAR(out[0] * fromFocus[1] - out[1] * fromFocus[0], 0.0, 1e-9) << fd << " " << i;

      const double rho = g.inner + (g.outer - g.inner) * i / 10.0;
      const CurvePoint m = mainReflectorPoint(g, rho);
      const auto down = towards(-g.axoff, g.focusZ, m.rho, m.z);
      const double ml = std::hypot(m.drho, m.dz);
      const double mAlong = (down[0] * m.drho + down[1] * m.dz) / ml;
      EXPECT_NEAR(2.0 * mAlong * m.drho / ml - down[0], 0.0, 1e-12) << fd << " " << i;
    }
  }
}

// The model covers a hyperbola branch that every feed ray up to the rim
// meets ahead of the feed; an f/D of 0.25 puts the rim level with the feed.
TEST(ReflectorGeometryTest, WhichSubreflectorsAreModelled) {
  EXPECT_TRUE(subreflectorModelled(ringFocus(workedDesign(0.25f))));
  RingFocus g = ringFocus(workedDesign(0.5f));
  const double twoC = std::hypot(g.axoff, g.feedZ - g.focusZ);
  for (const double twoA : {twoC, 1.5 * twoC, -twoC}) {
    g.twoA = twoA;
    EXPECT_FALSE(subreflectorModelled(g)) << twoA;
  }
  g = ringFocus(workedDesign(0.5f));
  g.rimAngle = 0.0;
  EXPECT_FALSE(subreflectorModelled(g));
}

}  // namespace
}  // namespace rf

#include "geometry/aperture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "analysis/feed.hpp"
#include "tests/analysis/designs.hpp"

namespace rf {
namespace {

using test::mapDesign;
using test::MappedDesign;
using test::workedDesign;

constexpr float kDeg = 0.01745329f;

TEST(MapAperture, WorkedExample) {
  const MappedDesign m = workedDesign();
  const APMAP& ap = m.ap;
  EXPECT_EQ(ap.RHO[0], 0.0f);
  EXPECT_EQ(ap.RHO[20], 5.0f);
  EXPECT_EQ(ap.RHO[200], 50.0f);
  EXPECT_NEAR(ap.PSI[0] / kDeg, -6.3, 0.05);
  for (int i = 0; i < 20; ++i) {
    EXPECT_LT(ap.PSI[i], 0.0f) << i;
    EXPECT_EQ(ap.AMP[i], 0.0f) << i;
  }
  EXPECT_NEAR(ap.PSI[20], 0.0f, 1e-5);  // the inner edge, DSUB/2
  EXPECT_NEAR(ap.AMP[20], 0.0f, 0.005);
  EXPECT_NEAR(ap.AMP[21], 0.26, 0.005);
  EXPECT_EQ(std::max_element(ap.AMP.begin(), ap.AMP.end()) - ap.AMP.begin(), 94);
  EXPECT_EQ(ap.AMP[94], 1.0f);
  EXPECT_EQ(ap.RHO[94], 23.5f);
  EXPECT_NEAR(ap.PSI[94] / kDeg, 23.7, 0.05);
  EXPECT_NEAR(ap.AMP[200], 0.87, 0.005);
  EXPECT_NEAR(ap.PSI[200], m.d.PSIE, 1e-5);  // the rim ray passes the subreflector's rim
  EXPECT_NEAR(m.d.PSIE / kDeg, 53.1, 0.05);
}

TEST(Dacrad, RaysRunFromTheInnerEdgeToTheRim) {
  const MappedDesign m = workedDesign();
  EXPECT_NEAR(m.map.RHO[0], m.d.DSUB / 2, 1e-4);
  EXPECT_NEAR(m.map.PSI[0], 0.0f, 1e-6);
  EXPECT_NEAR(m.map.RHO[200], m.d.DIAM / 2, 1e-3);
  EXPECT_NEAR(m.map.PSI[200], m.d.PSIE, 1e-5);
  EXPECT_TRUE(std::is_sorted(m.map.RHO.begin(), m.map.RHO.end()));
}

// Power conservation: the isotropic feed's power in the cone 0..PSIE,
// proportional to 1 - cos(PSIE), lands on the aperture as A^2 rho drho.
double apertureOverConePower(MappedDesign& m) {
  std::vector<float> rho(201), power(201);
  for (int i = 0; i < 201; ++i) {
    float r = static_cast<float>(i) * m.d.DIAM / 400.0f, p = 0, a = 0;
    DACRAD(2, 0, 0, 0, 0, 0, 0, 0, r, p, a, m.map);
    if (r < m.d.DSUB / 2) a = 0;  // behind the subreflector
    rho[i] = r;
    power[i] = a * a * r;
  }
  float s = 0;
  STINT(rho.data(), power.data(), 201, s);
  return s / (1 - std::cos(static_cast<double>(m.d.PSIE)));
}

TEST(Dacrad, AmplitudeConservesTheFeedPower) {
  MappedDesign worked = workedDesign();
  EXPECT_NEAR(apertureOverConePower(worked), 1.0, 1e-4);
  MappedDesign wide = mapDesign(70, 100, 30, 0.6f);
  EXPECT_NEAR(apertureOverConePower(wide), 1.0, 1e-4);
}

TEST(MapAperture, NoAmplitudeBehindTheSubreflector) {
  // In this design the extended mapping spline gives positive feed angles at
  // radii inside DSUB/2, radius 0 included, where there is no main reflector.
  const MappedDesign m = mapDesign(70, 100, 30, 0.6f);
  const APMAP& ap = m.ap;
  EXPECT_GT(ap.PSI[0], 0.0f);
  EXPECT_GT(ap.PSI[1], 0.0f);
  for (int i = 0; i < 201; ++i) {
    EXPECT_TRUE(std::isfinite(ap.AMP[i])) << i;
    if (ap.RHO[i] < 15.0f) {
      EXPECT_EQ(ap.AMP[i], 0.0f) << i;
    }
  }
  EXPECT_EQ(*std::max_element(ap.AMP.begin(), ap.AMP.end()), 1.0f);
  // With the blocked centre dark, a 90 degree feed at 10 dB loses about
  // 0.77 dB to taper (0.91 dB if the extended spline's amplitudes counted).
  APMAP lit = ap;
  EXPECT_NEAR(illuminate(PATEXP(90, 10, 1), m.d.PSIE, lit).taper, -0.770, 0.001);
}

TEST(Dacrad, RadiusZeroWithPositiveAngleGivesZeroAmplitude) {
  MappedDesign m = mapDesign(70, 100, 30, 0.6f);
  float r = 0, p = 0, a = -1;
  DACRAD(2, 0, 0, 0, 0, 0, 0, 0, r, p, a, m.map);
  EXPECT_GT(p, 0.0f);
  EXPECT_EQ(a, 0.0f);
}

TEST(Dacrad, OtherModesDoNothing) {
  MappedDesign m = workedDesign();
  const RAYMAP before = m.map;
  float r = 20, p = 7, a = 8;
  for (int mode : {0, 3, -1}) {
    DACRAD(mode, 1, 2, 3, 4, 5, 6, 7, r, p, a, m.map);
    EXPECT_EQ(std::make_tuple(r, p, a), std::make_tuple(20.0f, 7.0f, 8.0f));
    EXPECT_EQ(m.map.RHO, before.RHO);
    EXPECT_EQ(m.map.PSI, before.PSI);
    EXPECT_EQ(m.map.B, before.B);
  }
}

}  // namespace
}  // namespace rf

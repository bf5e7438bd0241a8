#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "analysis/feed.hpp"
#include "geometry/ring_focus_antenna.hpp"
#include "geometry/synthesis.hpp"
#include "po/analysis.hpp"
#include "po/estimate.hpp"

namespace rf::po {
namespace {

// The worked design (FOCAL 40, DIAM 100, DSUB 10, f/D 0.5, feed 100 degrees
// at 10 dB) at D/wavelength `electricalSize`, with the whole sphere.
PoResult wholeSphereRun(double electricalSize) {
  DESIGN d;
  d.FOCAL = 40.0f;
  d.DIAM = 100.0f;
  d.DSUB = 10.0f;
  d.FD = 0.5f;
  EXPECT_EQ(synthesize(d), DesignFault::None);
  PoSettings settings;
  settings.wholeSphere = true;
  return analyseRingFocus(d, PATEXP(100.0f, 10.0f, 1), d.DIAM / electricalSize, {0.0}, settings);
}

// Each part of the sphere has a rule of the power integral's order, which
// integrates |E|^2 exactly: the parts add up to the power check.
TEST(WholeSphere, FractionsAddUpToThePowerCheck) {
  for (const double size : {40.0, 100.0}) {
    const PoResult r = wholeSphereRun(size);
    ASSERT_TRUE(r.sphere);
    EXPECT_NEAR(r.sphere->fractions.sum(), r.powerRatio, 1e-6 * r.powerRatio) << size;
    EXPECT_GT(r.sphere->fractions.rear, 0.0);
    EXPECT_GT(r.sphere->fractions.forward, 0.0);
  }
}

// A circular aperture puts 83.8 % of its power inside the first null when
// uniform (1 - J0^2 - J1^2 at the null, Rayleigh), more when tapered; that
// null lies between 1.22 wavelengths/D (uniform) and 2.03 (the (1 - r^2)^2
// taper), and the main reflector's intercepted power bounds the beam's.
TEST(WholeSphere, MainBeamIsThatOfATaperedAperture) {
  const double size = 100.0;
  const PoResult r = wholeSphereRun(size);
  const PowerFractions& f = r.sphere->fractions;
  const double beamwidthDeg = 180.0 / std::numbers::pi / size;
  EXPECT_GT(f.firstNullDeg, 1.22 * beamwidthDeg);
  EXPECT_LT(f.firstNullDeg, 2.03 * beamwidthDeg);
  EXPECT_GT(f.mainBeam, 0.838 * r.mainIntercept);
  EXPECT_LT(f.mainBeam, r.mainIntercept);
}

// Behind the rim plane goes what the subreflector sends past the main
// reflector, and the little the main reflector's rim diffracts there.
TEST(WholeSphere, RearPowerIsTheSubreflectorsSpillPastTheMain) {
  const PoResult r = wholeSphereRun(100.0);
  EXPECT_NEAR(r.sphere->fractions.rear, r.spillPastMain, 0.05 * r.spillPastMain);
}

// Along the axis, forwards and backwards, the field cannot depend on the
// azimuth: with E = eTheta cos(phi) theta_hat + ePhi sin(phi) phi_hat, where
// theta_hat and phi_hat turn with phi, eTheta = -ePhi at 0 and eTheta = ePhi at
// 180 degrees. On axis the cut is the directivity.
TEST(WholeSphere, FieldOnTheAxisHasNoAzimuthAtBothEnds) {
  const PoResult r = wholeSphereRun(40.0);
  const WholeSphere& w = *r.sphere;
  ASSERT_EQ(w.cutDeg.front(), 0.0);
  ASSERT_EQ(w.cutDeg.back(), 180.0);
  const FarField& forward = w.cutField.front();
  const FarField& backward = w.cutField.back();
  const double scale = std::abs(forward.eTheta);
  EXPECT_NEAR(std::abs(forward.eTheta + forward.ePhi), 0.0, 1e-9 * scale);
  EXPECT_NEAR(std::abs(backward.eTheta - backward.ePhi), 0.0, 1e-9 * scale);
  EXPECT_GT(std::abs(backward.eTheta), 1e-6 * scale);
  EXPECT_NEAR(w.coE.front(), r.directivityDbi, 1e-9);
}

// The work estimate counts the angles the whole sphere adds: the cut and the
// three parts' rules, as the analysis runs them.
TEST(WholeSphere, EstimateCountsItsAngles) {
  DESIGN d;
  d.FOCAL = 40.0f;
  d.DIAM = 100.0f;
  d.DSUB = 10.0f;
  d.FD = 0.5f;
  ASSERT_EQ(synthesize(d), DesignFault::None);
  const PoResult r = wholeSphereRun(100.0);
  const double counted = wholeSphereAngles(dualReflector(ringFocus(d)), d.DIAM / 100.0, Sampling{});
  const double ran = static_cast<double>(r.sphere->cutDeg.size() + 3 * r.sampling.powerAngles);
  EXPECT_NEAR(counted, ran, 0.02 * ran);
}

}  // namespace
}  // namespace rf::po

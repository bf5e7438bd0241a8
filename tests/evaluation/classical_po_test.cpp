// Physical optics of the classical geometries at D/wavelength 100 against
// their geometrical optics, and the blockage currents left out.
#include <gtest/gtest.h>

#include <memory>

#include "evaluation/design_evaluation.hpp"
#include "po/validity.hpp"

namespace rf::evaluation {
namespace {

// D 100 m at 0.2997925 GHz: one wavelength of 1 m. The subreflector is 14
// wavelengths across, the feed 10 dB down at its rim.
EvaluationRequest atHundredWavelengths(Geometry geometry) {
  EvaluationRequest r;
  r.inputs = {40, 100, 14, 1.0f, LengthUnit::Metre, geometry};
  r.feedBeamwidth = 2.0f * 28.072487f;  // the subtended angle, 2 atan(1/4)
  r.frequency = 0.2997925f;
  r.patternSpanDeg = 6.0f;
  r.po = true;
  r.poDensity = 1.0;
  return r;
}

std::unique_ptr<DesignEvaluation> evaluated(const EvaluationRequest& r) {
  auto e = std::make_unique<DesignEvaluation>();
  EXPECT_EQ(evaluateDesign(r, *e), DesignFault::None);
  return e;
}

// The diffraction loss of a subreflector 14 wavelengths across, 10 dB down
// at its rim, is the spill of its edge diffraction past the main reflector
// and into its hole: a few tenths of a dB, under 0.75 dB (a sixth of the
// power), and never a gain. The power over the sphere is the feed's within
// the analysis' own 2 % limits.
TEST(ClassicalPo, DirectivityLiesAFewTenthsOfADecibelBelowGo) {
  for (const Geometry g : {Geometry::Cassegrain, Geometry::Gregorian}) {
    SCOPED_TRACE(std::string(geometryName(g)));
    const auto e = evaluated(atHundredWavelengths(g));
    ASSERT_TRUE(e->po);
    EXPECT_LT(e->po->diffractionLossDb, 0.0);
    EXPECT_GT(e->po->diffractionLossDb, -0.75);
    EXPECT_GT(e->po->po.powerRatio, po::kPowerRatioLow);
    EXPECT_LT(e->po->po.powerRatio, po::kPowerRatioHigh);
    // The subreflector's cone: the feed's power there is the GO intercept.
    EXPECT_NEAR(e->po->po.subIntercept, std::pow(10.0, e->feed.SPILL / 10.0), 1e-4);
  }
}

// Without the blockage currents the analysis keeps the directivity with
// them, which is the full analysis' on the same sampling.
TEST(ClassicalPo, LeavingOutTheBlockageKeepsTheDirectivityWithIt) {
  EvaluationRequest r = atHundredWavelengths(Geometry::Cassegrain);
  const auto full = evaluated(r);
  r.poBlockage = false;
  const auto bare = evaluated(r);
  ASSERT_TRUE(full->po && bare->po);
  EXPECT_FALSE(full->po->po.directivityWithBlockageDbi);
  ASSERT_TRUE(bare->po->po.directivityWithBlockageDbi);
  EXPECT_NEAR(*bare->po->po.directivityWithBlockageDbi, full->po->po.directivityDbi, 1e-9);
  // The shadow takes power from the beam: without it the directivity is higher.
  EXPECT_GT(bare->po->po.directivityDbi, full->po->po.directivityDbi);
}

}  // namespace
}  // namespace rf::evaluation

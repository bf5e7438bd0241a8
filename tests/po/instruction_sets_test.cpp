// The analysis on every vector width this processor has (eight lanes with
// AVX-512, four with AVX2, two everywhere): the kernels fuse multiplies and
// adds and sum in a different order on each, but the figures must not move.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "analysis/feed.hpp"
#include "geometry/classical.hpp"
#include "geometry/classical_antenna.hpp"
#include "geometry/ring_focus_antenna.hpp"
#include "geometry/synthesis.hpp"
#include "po/analysis.hpp"
#include "po/feed_model.hpp"
#include "po/gaussian_feed.hpp"
#include "tests/support/test_designs.hpp"

namespace rf::po {
namespace {

struct Case {
  const char* name;
  DualReflector geometry;
  double wavelength;
};

DualReflector workedDesign() {
  DesignFault fault = DesignFault::None;
  const DESIGN d = test::synthesized(test::kWorkedDesign, fault);
  EXPECT_EQ(fault, DesignFault::None);
  return dualReflector(ringFocus(d));
}

// The 6 m classical Cassegrain of the telescope benchmark, smaller in
// wavelengths.
DualReflector telescope() {
  DesignFault fault = DesignFault::None;
  const auto design = solveClassical(Geometry::Cassegrain, 2.52, 6.0, 0.35, 8.0, fault);
  EXPECT_TRUE(design.has_value());
  return dualReflector(*design, design->subDiameter / 2.0);
}

PoResult analysed(const Case& c, Vectors vectors) {
  const double k = 2.0 * std::numbers::pi / c.wavelength;
  const CosqFeed feed(PATEXP(100.0f, 10.0f, 1), k);
  // Out to 12 beamwidths, past the far field's join of Bessel expansions.
  const double diameter = 2.0 * c.geometry.mainOuter;
  std::vector<double> angles;
  for (int i = 0; i <= 120; ++i) angles.push_back(0.1 * i * c.wavelength / diameter * 180.0 / std::numbers::pi);
  PoSettings settings;
  settings.vectors = vectors;
  settings.feedApertureRadius = c.wavelength;
  return analyseDualReflector(c.geometry, feed, c.wavelength, angles, settings);
}

double largestField(const PoResult& r) {
  double largest = 0.0;
  for (const FarField& f : r.farField) largest = std::max(largest, std::abs(f.eTheta) + std::abs(f.ePhi));
  return largest;
}

TEST(InstructionSetsTest, EveryVectorWidthGivesTheSameFigures) {
  const std::vector<Case> cases{{"worked design, D/wavelength 100", workedDesign(), 1.0},
                                {"telescope, D/wavelength 300", telescope(), 0.02}};
  for (const Case& c : cases) {
    const PoResult two = analysed(c, Vectors::TwoLanes);
    for (const Vectors wide : {Vectors::FourLanes, Vectors::Widest}) {
      const PoResult r = analysed(c, wide);
      SCOPED_TRACE(testing::Message() << c.name << ", " << vectorLanes(wide) << " lanes");
      EXPECT_EQ(r.sampling.kernels, two.sampling.kernels);
      EXPECT_NEAR(r.directivityDbi, two.directivityDbi, 1e-9);
      EXPECT_NEAR(r.powerRatio, two.powerRatio, 1e-11);
      EXPECT_NEAR(r.mainIntercept, two.mainIntercept, 1e-11);
      EXPECT_NEAR(r.spillIntoHole, two.spillIntoHole, 1e-11);
      EXPECT_NEAR(r.feedApertureInterception, two.feedApertureInterception, 1e-11);
      EXPECT_NEAR(std::abs(r.reflectionSub - two.reflectionSub), 0.0, 1e-11);
      EXPECT_NEAR(std::abs(r.reflectionMain - two.reflectionMain), 0.0, 1e-11);
      const double scale = largestField(two);
      for (std::size_t i = 0; i < two.farField.size(); ++i) {
        EXPECT_LT(std::abs(r.farField[i].eTheta - two.farField[i].eTheta), 1e-10 * scale) << i;
        EXPECT_LT(std::abs(r.farField[i].ePhi - two.farField[i].ePhi), 1e-10 * scale) << i;
      }
    }
  }
}

}  // namespace
}  // namespace rf::po

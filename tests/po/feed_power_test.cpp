// The whole antenna fed by the Gaussian beam and the corrugated horn: power
// balance, and the automatic sampling on the default feed.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "analysis/feed.hpp"
#include "geometry/synthesis.hpp"
#include "po/auto_sampling.hpp"
#include "po/feed_figures.hpp"
#include "po/feed_model.hpp"
#include "po/gaussian_feed.hpp"
#include "po/horn_feed.hpp"
#include "tests/support/test_designs.hpp"

namespace rf::po {
namespace {

DESIGN workedDesign() {
  DesignFault fault = DesignFault::None;
  const DESIGN d = test::synthesized(test::kWorkedDesign, fault);
  EXPECT_EQ(fault, DesignFault::None);
  return d;
}

const std::vector<double> kAngles{0.0, 1.0, 2.0};

// Feeds of about the worked design's 100 degrees at 10 dB, at D/wavelength
// 100 and 200: the Gaussian beam 10 dB down at 50 degrees, and horns of
// 0.75 and 0.8 wavelengths radius (about 90 and 85 degrees).
TEST(FeedPowerTest, FarFieldCarriesTheFeedPower) {
  const DESIGN d = workedDesign();
  for (const double size : {100.0, 200.0}) {
    const double wavelength = d.DIAM / size, k = 2.0 * std::numbers::pi / wavelength;
    const GaussianFeed gaussian(*waistForTaper(-10.0, 50.0 * std::numbers::pi / 180.0, k), 0.0, k);
    const HornFeed horn((size < 150.0 ? 0.75 : 0.8) * wavelength, 0.0, k);
    for (const Feed* feed : {static_cast<const Feed*>(&gaussian), static_cast<const Feed*>(&horn)}) {
      PoSettings settings;
      settings.feedOffset = -fitPhaseCentre(*feed, k);
      const PoResult r = analyseRingFocus(d, *feed, wavelength, kAngles, settings);
      EXPECT_GT(r.powerRatio, 0.98) << size;
      EXPECT_LT(r.powerRatio, 1.02) << size;
      EXPECT_GT(r.mainIntercept, 0.85) << size;
    }
  }
}

// The worked design is converged at density 1: the automatic sampling runs
// its two check levels below it and stops there, with the figures of the
// fixed density 1.
TEST(FeedPowerTest, AutomaticSamplingStopsAtTheFirstLevelOnceTheChecksAgree) {
  const DESIGN d = workedDesign();
  const double wavelength = 1.0, k = 2.0 * std::numbers::pi;
  const CosqFeed feed(PATEXP(100.0f, 10.0f, 1), k);
  const ConvergedPo c = analyseConverged(d, feed, wavelength, kAngles, PoSettings{});
  ASSERT_TRUE(c.converged);
  ASSERT_EQ(c.levels.size(), 3u);
  EXPECT_LE(c.levels[1].density, kCheckRatio);
  EXPECT_LE(c.levels[0].density, kCheckRatio * c.levels[1].density);
  EXPECT_EQ(c.density(), 1.0);
  const PoResult fixed = analyseRingFocus(d, feed, wavelength, kAngles, PoSettings{});
  EXPECT_EQ(c.result.directivityDbi, fixed.directivityDbi);
  EXPECT_EQ(c.result.powerRatio, fixed.powerRatio);
  EXPECT_NEAR(c.directivityChangeDb, std::fabs(c.levels[2].directivityDbi - c.levels[1].directivityDbi), 1e-15);
  EXPECT_LT(c.directivityChangeDb, 0.005);
  EXPECT_LT(c.powerRatioChange, 0.002);
}

// Tolerances no levels meet: every level is tried, the last one's figures
// kept and the result marked not converged.
TEST(FeedPowerTest, AutomaticSamplingWithoutAgreementTriesEveryLevel) {
  const DESIGN d = workedDesign();
  const double wavelength = d.DIAM / 20.0, k = 2.0 * std::numbers::pi / wavelength;
  const CosqFeed feed(PATEXP(100.0f, 10.0f, 1), k);
  const ConvergedPo c = analyseConverged(d, feed, wavelength, kAngles, PoSettings{}, {0.0, 0.0, 0.0});
  EXPECT_FALSE(c.converged);
  ASSERT_GE(c.levels.size(), kDensityLevels.size());
  EXPECT_EQ(c.density(), kDensityLevels.back());
  EXPECT_EQ(c.result.directivityDbi, c.levels.back().directivityDbi);
  const std::size_t last = c.levels.size() - 1;
  EXPECT_NEAR(c.powerRatioChange, std::fabs(c.levels[last].powerRatio - c.levels[last - 1].powerRatio), 1e-15);
}

}  // namespace
}  // namespace rf::po

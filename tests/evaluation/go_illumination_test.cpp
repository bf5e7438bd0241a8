// A feed given by its far field lights the aperture as the dialog's cos^q
// feed does: for the cos^q feed itself, whose root-mean-square amplitude is
// cos^q(psi/2) and whose power inside the cone is 1 - cos^(2q+2)(edge/2),
// the general path gives the dialog's losses and aperture weights.
#include "evaluation/go_illumination.hpp"

#include <gtest/gtest.h>

#include <numbers>

#include "po/feed_model.hpp"
#include "tests/support/test_designs.hpp"

namespace {

TEST(GoIllumination, TheCosqFeedAsAFarFieldGivesTheDialogsLosses) {
  const auto s = rf::test::solveAndMap(40.0f, 100.0f, 10.0f, 0.5f);
  ASSERT_TRUE(s);
  for (const float beamwidth : {60.0f, 100.0f, 140.0f}) {
    const float q = rf::PATEXP(beamwidth, 10.0f, 1);
    rf::APMAP dialog = s->aperture, general = s->aperture;
    const rf::Losses expected = rf::illuminate(q, s->design.PSIE, dialog);
    const rf::po::CosqFeed feed(q, 2.0 * std::numbers::pi);
    const rf::Losses got = rf::evaluation::illuminateWith(feed, s->design.PSIE, general);
    EXPECT_NEAR(got.spill, expected.spill, 1e-4) << beamwidth;
    EXPECT_NEAR(got.taper, expected.taper, 1e-4) << beamwidth;
    for (int i = 0; i < rf::APMAP::kRows; ++i) ASSERT_NEAR(general.AMPF[i], dialog.AMPF[i], 1e-5) << i;
  }
}

}  // namespace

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

// A uniform aperture of radius R with the disc of radius b blocked: the
// field share is b^2/R^2, the gain factor (1 - b^2/R^2)^2, the power lost
// the same share, and the blocked annulus's taper efficiency 1 - b^2/R^2.
TEST(GoIllumination, UniformApertureWithABlockedDisc) {
  rf::APMAP uniform;
  const double outer = 50.0;
  for (int i = 0; i < rf::APMAP::kRows; ++i) {
    uniform.RHO[i] = static_cast<float>(outer * i / (rf::APMAP::kRows - 1));
    uniform.AMPF[i] = 1.0f;
  }
  for (const double blocked : {0.0, 5.0, 7.3, 20.1, 49.9}) {
    const double share = blocked * blocked / (outer * outer);
    EXPECT_NEAR(rf::evaluation::fieldShareInside(uniform, blocked), share, 1e-6) << blocked;
    const double lineDb = rf::evaluation::centralBlockageDb(uniform, blocked);
    EXPECT_NEAR(lineDb, 20.0 * std::log10(1.0 - share), 1e-4) << blocked;
    const float powerDb = static_cast<float>(10.0 * std::log10(1.0 - share));
    EXPECT_NEAR(rf::evaluation::blockedTaperDb(0.0f, lineDb, powerDb), 10.0 * std::log10(1.0 - share), 1e-4) << blocked;
  }
}

}  // namespace

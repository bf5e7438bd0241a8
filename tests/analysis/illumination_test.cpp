/*
 * Checks the chain from a feed's beamwidth and level to its exponent, then to spillover and taper
 * loss, on the worked design. The first test calls PATEXP and illuminate directly; the sweep tests
 * reach the same figures through sweepRow, which also reads or updates the exponent held in the
 * feed. Calls within a test share one aperture mapping, whose AMPF is rewritten for each feed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/feed.hpp"
#include "analysis/sweep.hpp"
#include "tests/analysis/designs.hpp"

namespace rf {
namespace {

using test::workedDesign;

// Beamwidth in degrees and level in dB go in; the other three are expected results. At level 0 the
// exponent is 0 for beamwidths 100 and 37 alike.
struct FeedCase {
  float beamwidth, level, qexp, spill, taper;
};

// Worked example: the three 10 dB feeds and the isotropic feed.
constexpr FeedCase kFeeds[] = {
    {100, 10, 11.7f, -0.26f, -0.67f}, {80, 10, 18.5f, -0.06f, -1.34f}, {120, 10, 8.0f, -0.63f, -0.38f},
    {100, 0, 0.0f, -6.99f, -0.07f},   {37, 0, 0.0f, -6.99f, -0.07f},
};

TEST(Illumination, WorkedExampleFeeds) {
  test::MappedDesign m = workedDesign();
  for (const FeedCase& f : kFeeds) {
    const float q = PATEXP(f.beamwidth, f.level, 1);
    const Losses l = illuminate(q, m.d.PSIE, m.ap);
    EXPECT_NEAR(q, f.qexp, 0.05) << f.beamwidth << " " << f.level;
    EXPECT_NEAR(l.spill, f.spill, 0.005) << f.beamwidth << " " << f.level;
    EXPECT_NEAR(l.taper, f.taper, 0.005) << f.beamwidth << " " << f.level;
  }
  // The isotropic spillover is 20 log10 sin(PSIE/2), PSIE/2 about 26.6 degrees.
  const Losses iso = illuminate(0.0f, m.d.PSIE, m.ap);
  EXPECT_NEAR(iso.spill, 20 * std::log10(std::sin(m.d.PSIE / 2.0)), 1e-4);
  // Exact equality holds because exponent 0 weights each entry by 1 and the largest AMP is already
  // 1.
  for (int i = 0; i < APMAP::kRows; ++i) EXPECT_EQ(m.ap.AMPF[i], m.ap.AMP[i]) << i;
}

TEST(Sweep, BeamwidthAtTenDecibels) {
  test::MappedDesign m = workedDesign();
  FEED feed;
  // Marker values that match no expected row, so a write to the feed's losses would show.
  feed.SPILL = -1.5f;
  feed.TAPLOSS = -2.5f;
  // Totals come from unrounded losses: at 100 degrees the rounded parts add to -0.93, yet the
  // total rounds to -0.94.
  const struct {
    float v, spill, taper, total;
  } rows[] = {{80, -0.06f, -1.34f, -1.40f}, {100, -0.26f, -0.67f, -0.94f}, {120, -0.63f, -0.38f, -1.01f}};
  for (const auto& r : rows) {
    const SweepRow row = sweepRow(1, 10, r.v, m.d.PSIE, m.ap, feed);
    EXPECT_EQ(row.value, r.v);
    EXPECT_NEAR(row.spill, r.spill, 0.005) << r.v;
    EXPECT_NEAR(row.taper, r.taper, 0.005) << r.v;
    EXPECT_NEAR(row.total, r.total, 0.005) << r.v;
    EXPECT_EQ(row.total, row.spill + row.taper);
    EXPECT_EQ(feed.QEXP, PATEXP(r.v, 10, 1));
  }
  // The sweep reports its losses; the feed's own losses stay as they were.
  EXPECT_EQ(feed.SPILL, -1.5f);
  EXPECT_EQ(feed.TAPLOSS, -2.5f);
  // The row leaves AMPF as the 120 degree feed makes it.
  APMAP fresh = workedDesign().ap;
  // A fresh mapping lit only by the last feed must match exactly, so the 80 and 100 degree rows
  // leave no trace.
  illuminate(PATEXP(120, 10, 1), m.d.PSIE, fresh);
  EXPECT_EQ(m.ap.AMPF, fresh.AMPF);
}

TEST(Sweep, IsotropicRowsDoNotDependOnTheBeamwidth) {
  test::MappedDesign m = workedDesign();
  FEED feed;
  // Kind 2 takes the beamwidth second and sweeps the level; kind 1 swaps the two.
  const SweepRow levelZeroA = sweepRow(2, 100, 0, m.d.PSIE, m.ap, feed);
  EXPECT_EQ(feed.QEXP, 0.0f);
  const SweepRow levelZeroB = sweepRow(2, 60, 0, m.d.PSIE, m.ap, feed);
  const SweepRow pastQuarterTurn = sweepRow(1, 10, 500, m.d.PSIE, m.ap, feed);  // cos(125 deg) < 0
  EXPECT_EQ(feed.QEXP, 0.0f);
  for (const SweepRow& r : {levelZeroB, pastQuarterTurn}) {
    EXPECT_EQ(r.spill, levelZeroA.spill);
    EXPECT_EQ(r.taper, levelZeroA.taper);
  }
  EXPECT_NEAR(levelZeroA.spill, -6.99, 0.005);
}

TEST(Sweep, OtherKindsKeepTheLastExponent) {
  test::MappedDesign m = workedDesign();
  FEED feed;
  // Kinds 3 and 0 use the exponent already in the feed, so it must be set first; 40 and 250 do not
  // affect the losses.
  feed.QEXP = PATEXP(100, 10, 1);
  const SweepRow a = sweepRow(3, 10, 40, m.d.PSIE, m.ap, feed);
  const SweepRow b = sweepRow(0, 10, 250, m.d.PSIE, m.ap, feed);
  EXPECT_EQ(feed.QEXP, PATEXP(100, 10, 1));
  EXPECT_NEAR(a.spill, -0.26, 0.005);
  EXPECT_EQ(a.spill, b.spill);
  EXPECT_EQ(a.taper, b.taper);
  EXPECT_EQ(b.value, 250.0f);
}

}  // namespace
}  // namespace rf

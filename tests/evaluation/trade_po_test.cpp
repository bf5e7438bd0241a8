// Physical optics in a trade study: which designs it analyses, that a
// design's figures do not depend on the company it is analysed in or on the
// threads, and that a design outside the model is noted, not ranked.
#include "evaluation/trade_po.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "evaluation/trade_study.hpp"
#include "geometry/ring_focus_antenna.hpp"

namespace {

using rf::evaluation::PoChoice;
using rf::evaluation::TradeRequest;
using rf::evaluation::TradeSettings;
using rf::evaluation::TradeStudy;

// Sixteen designs of the worked design's family at 12 GHz, in inches.
TradeRequest family(PoChoice po, std::size_t best = 0) {
  TradeRequest r;
  r.focal = 40;
  r.diameter = 100;
  r.subDiameters = {8, 9, 10, 11};
  r.fdEntries = {0.4f, 0.45f, 0.5f, 0.55f};
  r.feedLevel = 10;
  r.frequency = 12;
  r.unit = rf::LengthUnit::Inch;
  r.po = po;
  r.poBest = best;
  return r;
}

TradeStudy run(const TradeRequest& r, int threads) {
  TradeStudy s;
  EXPECT_FALSE(rf::evaluation::runTradeStudy(r, s, TradeSettings{threads, true}));
  return s;
}

TEST(TradeStudyPo, BestByGoAnalysesTheFirstRankedAsTheWholePoStudyDoes) {
  const TradeStudy all = run(family(PoChoice::All), 2);
  const TradeStudy oneThread = run(family(PoChoice::All), 1);
  const TradeStudy best = run(family(PoChoice::BestByGo, 5), 2);
  const std::vector<std::size_t> byLoss = rf::evaluation::byTotalLoss(best);
  for (std::size_t k = 0; k < byLoss.size(); ++k) {
    const std::size_t i = byLoss[k];
    ASSERT_TRUE(all.designs[i].po) << i;
    EXPECT_EQ(all.designs[i].po->directivityDbi, oneThread.designs[i].po->directivityDbi) << i;
    EXPECT_EQ(all.designs[i].po->powerRatio, oneThread.designs[i].po->powerRatio) << i;
    EXPECT_EQ(best.designs[i].po.has_value(), k < 5) << "rank " << k + 1 << " by total loss";
    if (best.designs[i].po) {
      EXPECT_EQ(best.designs[i].po->directivityDbi, all.designs[i].po->directivityDbi) << i;
    }
  }
  // Ranked by PO directivity, highest first; the best is the first.
  const std::vector<std::size_t> byPo = rf::evaluation::byPoDirectivity(best);
  ASSERT_EQ(byPo.size(), 5u);
  for (std::size_t k = 1; k < byPo.size(); ++k)
    EXPECT_GE(best.designs[byPo[k - 1]].po->directivityDbi, best.designs[byPo[k]].po->directivityDbi);
  EXPECT_EQ(best.best, byPo.front());
}

// PO directivity is GO directivity less the diffraction loss, which physical
// optics adds and geometrical optics leaves out: a fraction of a dB at D/wavelength 100.
TEST(TradeStudyPo, FiguresAreConsistentWithTheGoFigures) {
  const TradeStudy s = run(family(PoChoice::All), 0);
  for (const auto& t : s.designs) {
    ASSERT_TRUE(t.po) << t.subDiameter << " " << t.fdEntry;
    EXPECT_NEAR(t.po->directivityDbi - *t.directivityDbi, t.po->diffractionLossDb, 1e-4);
    EXPECT_LT(t.po->diffractionLossDb, 0.0f);
    EXPECT_GT(t.po->diffractionLossDb, -1.0f);
    const double disc = 20.0 * std::log10(M_PI * 100.0 / *s.wavelength);
    EXPECT_NEAR(10.0 * std::log10(t.po->apertureEfficiency) + disc, t.po->directivityDbi, 1e-3);
    EXPECT_GE(t.po->density, 1.0f);
  }
}

TEST(TradeStudyPo, DesignOutsideTheModelIsNotedAndNotRankedByPo) {
  TradeStudy s = run(family(PoChoice::None), 0);
  s.po = PoChoice::All;
  rf::evaluation::TradeDesign& t = s.designs[5];
  ASSERT_TRUE(t.ranked());
  rf::DESIGN ellipse = t.design;
  ellipse.TWOA = -2.0f * ellipse.TWOC;  // an ellipse's 2a: no hyperbola branch
  rf::evaluation::analyseTradeDesign(s, rf::ringFocusAntenna(ellipse, rf::SUBPROF{}), t);
  EXPECT_FALSE(t.po.has_value());
  EXPECT_EQ(t.poProblem, rf::evaluation::TradePoProblem::Unsupported);
  rf::evaluation::rankStudy(s);
  EXPECT_TRUE(rf::evaluation::byPoDirectivity(s).empty());
  EXPECT_FALSE(s.best.has_value()) << "a study ranked by PO has no best without PO figures";
}

}  // namespace

// The caller's stop flag at the evaluation's interface: raised before the
// call, an evaluation asking for every kind of physical optics (the worked
// design in inches at 120 GHz, D/wavelength 1000) runs no near-field kernel
// and keeps no figure; raised while it runs, it stops the analysis before any
// convergence is judged, and the band or the tolerance sweep at the item
// running (which the progress count then leaves out); never raised, it
// changes no figure. A trade study's physical optics stops the same way.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "evaluation/design_evaluation.hpp"
#include "evaluation/trade_po.hpp"
#include "evaluation/trade_study.hpp"

namespace rf::evaluation {
namespace {

// The worked design (100 degrees at 10 dB) with physical optics at `ghz`,
// a budget with surfaces and struts, the antenna as built (the feed moved
// along the axis), a lateral sweep and a band, on two threads.
EvaluationRequest everything(float ghz) {
  EvaluationRequest r;
  r.inputs = {40, 100, 10, 0.5f, LengthUnit::Inch, Geometry::RingFocus};
  r.feedBeamwidth = 100.0f;
  r.frequency = ghz;
  r.po = true;
  r.surfaceRms = SurfaceRms{0.001, 0.001};
  r.struts = StrutRequest{3, 1.0, 35.0, 0.0};
  r.alignment = Alignment{0.05, 0.0, 0.0, 0.0, 0.0};
  r.tolerance = ToleranceRequest{ToleranceKind::FeedLateral, {0.2f}};
  r.band = {ghz, 1.05f * ghz};
  r.threads = 2;
  return r;
}

std::unique_ptr<DesignEvaluation> evaluated(const EvaluationRequest& r) {
  auto e = std::make_unique<DesignEvaluation>();
  EXPECT_EQ(evaluateDesign(r, *e), DesignFault::None);
  return e;
}

// Only the record of the design's analysis is kept: no level finished, no
// kernel run, nothing judged, and nothing built on it. The geometrical
// optics is whole.
TEST(EvaluationCancelTest, RaisedBeforeTheCallRunsNoKernelAndKeepsNoFigure) {
  const std::atomic<bool> raised{true};
  EvaluationRequest r = everything(120.0f);
  r.cancel = StopFlag{&raised};
  const auto e = evaluated(r);
  EXPECT_TRUE(e->cancelled);
  ASSERT_TRUE(e->po);
  EXPECT_TRUE(e->po->convergence.cancelled);
  EXPECT_TRUE(e->po->po.cancelled);
  EXPECT_TRUE(e->po->convergence.levels.empty());
  EXPECT_EQ(e->po->po.sampling.kernels, 0u);
  EXPECT_TRUE(e->po->warnings.empty());
  EXPECT_FALSE(e->budget || e->struts || e->alignment || e->tolerance || e->band);
  ASSERT_TRUE(e->pattern);
  EXPECT_GT(e->pattern->directivityDbi, 50.0f);
}

// Raised 20 ms in, long before the analysis's first three levels end (about
// a second on two threads in an optimised build): fewer are finished than
// any converged run takes, and no later step begins.
TEST(EvaluationCancelTest, RaisedDuringTheAnalysisStopsItBeforeItConverges) {
  std::atomic<bool> raised{false};
  EvaluationRequest r = everything(120.0f);
  r.cancel = StopFlag{&raised};
  std::unique_ptr<DesignEvaluation> e;
  {
    const std::jthread raiser([&raised] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      raised = true;
    });
    e = evaluated(r);
  }
  EXPECT_TRUE(e->cancelled);
  ASSERT_TRUE(e->po);
  EXPECT_TRUE(e->po->convergence.cancelled);
  EXPECT_FALSE(e->po->convergence.converged);
  EXPECT_LT(e->po->convergence.levels.size(), 3u);
  EXPECT_EQ(e->po->po.directivityDbi, 0.0);
  EXPECT_FALSE(e->budget || e->struts || e->alignment || e->tolerance || e->band);
}

// A front end's cancel pressed as soon as the first item of the band or the
// sweep is counted done.
std::jthread raiseWhenOneIsDone(const WorkCount& count, std::atomic<bool>& flag) {
  return std::jthread([&count, &flag](const std::stop_token& stop) {
    while (count.done == 0 && !stop.stop_requested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    flag = true;
  });
}

// One item after another on one thread: a quick first, then a longer one,
// which the flag cuts short; left to run, it would have been counted.
std::unique_ptr<DesignEvaluation> cutAfterTheFirstItem(EvaluationRequest r, WorkCount& count) {
  std::atomic<bool> raised{false};
  r.cancel = StopFlag{&raised};
  r.progress = &count;
  r.threads = 1;
  const std::jthread raiser = raiseWhenOneIsDone(count, raised);
  return evaluated(r);
}

TEST(EvaluationCancelTest, RaisedDuringTheBandStopsTheFrequencyRunning) {
  EvaluationRequest r;
  r.inputs = {40, 100, 10, 0.5f, LengthUnit::Inch, Geometry::RingFocus};
  r.feedBeamwidth = 100.0f;
  r.band = {3.0f, 120.0f, 121.0f};
  WorkCount count;
  const auto e = cutAfterTheFirstItem(r, count);
  EXPECT_TRUE(e->cancelled);
  EXPECT_FALSE(e->band);
  EXPECT_EQ(count.done, 1u);
}

// A lateral sweep at 3 GHz: a modal analysis at each offset, the second
// needing twice the first's modes.
TEST(EvaluationCancelTest, RaisedDuringTheToleranceSweepStopsTheOffsetRunning) {
  EvaluationRequest r = everything(3.0f);
  r.poDensity = 1.0;
  r.alignment.reset();
  r.band.clear();
  r.tolerance = ToleranceRequest{ToleranceKind::FeedLateral, {0.01f, 3.0f, 3.5f}};
  WorkCount count;
  const auto e = cutAfterTheFirstItem(r, count);
  EXPECT_TRUE(e->cancelled);
  ASSERT_TRUE(e->po);
  EXPECT_FALSE(e->po->convergence.cancelled) << "the design's own analysis ran before";
  EXPECT_FALSE(e->tolerance);
  EXPECT_EQ(count.done, 1u);
}

// The figures of physical optics two evaluations give, compared exactly.
void expectSameFigures(const DesignEvaluation& a, const DesignEvaluation& b) {
  ASSERT_TRUE(a.po && b.po && a.budget && b.budget && a.band && b.band);
  const po::PoResult& x = a.po->po;
  const po::PoResult& y = b.po->po;
  EXPECT_FALSE(y.cancelled);
  EXPECT_EQ(x.directivityDbi, y.directivityDbi);
  EXPECT_EQ(x.mainIntercept, y.mainIntercept);
  EXPECT_EQ(x.powerRatio, y.powerRatio);
  EXPECT_EQ(x.feedApertureInterception, y.feedApertureInterception);
  EXPECT_EQ(x.reflectionSub, y.reflectionSub);
  EXPECT_EQ(x.reflectionMain, y.reflectionMain);
  EXPECT_EQ(x.patterns.coE, y.patterns.coE);
  EXPECT_EQ(x.patterns.coH, y.patterns.coH);
  EXPECT_EQ(x.patterns.cross45, y.patterns.cross45);
  EXPECT_EQ(x.sampling.kernels, y.sampling.kernels);
  EXPECT_EQ(a.po->convergence.levels.size(), b.po->convergence.levels.size());
  EXPECT_EQ(a.po->density, b.po->density);
  EXPECT_EQ(a.budget->gainDbi, b.budget->gainDbi);
  ASSERT_EQ(a.band->points.size(), b.band->points.size());
  for (std::size_t i = 0; i < a.band->points.size(); ++i) {
    EXPECT_EQ(a.band->points[i].poDirectivityDbi, b.band->points[i].poDirectivityDbi) << i;
    EXPECT_EQ(a.band->points[i].reflection, b.band->points[i].reflection) << i;
  }
  ASSERT_EQ(a.alignment.has_value(), b.alignment.has_value());
  if (a.alignment) {
    EXPECT_EQ(a.alignment->lossDb, b.alignment->lossDb);
  }
  ASSERT_EQ(a.tolerance.has_value(), b.tolerance.has_value());
  if (!a.tolerance) return;
  EXPECT_EQ(a.tolerance->gainDbi, b.tolerance->gainDbi);
  EXPECT_EQ(a.tolerance->squintDeg, b.tolerance->squintDeg);
  EXPECT_EQ(a.tolerance->modes, b.tolerance->modes);
}

// At 3 GHz (D/wavelength 25) to be quick: everything at density 1, and the
// analysis and band alone with the automatic levels.
TEST(EvaluationCancelTest, FlagNeverRaisedChangesNoFigure) {
  EvaluationRequest fixed = everything(3.0f);
  fixed.poDensity = 1.0;
  EvaluationRequest automatic = everything(3.0f);
  automatic.alignment.reset();
  automatic.tolerance.reset();
  const std::atomic<bool> lowered{false};
  for (const EvaluationRequest& plain : {fixed, automatic}) {
    SCOPED_TRACE(plain.poDensity ? "density 1" : "automatic");
    EvaluationRequest watched = plain;
    watched.cancel = StopFlag{&lowered};
    const auto a = evaluated(plain);
    const auto b = evaluated(watched);
    EXPECT_FALSE(b->cancelled);
    expectSameFigures(*a, *b);
  }
}

// Four designs of the worked design's family at 12 GHz, every one by
// physical optics.
TradeRequest family() {
  TradeRequest r;
  r.focal = 40;
  r.diameter = 100;
  r.subDiameters = {9, 10};
  r.fdEntries = {0.45f, 0.5f};
  r.feedLevel = 10;
  r.frequency = 12;
  r.unit = LengthUnit::Inch;
  r.po = PoChoice::All;
  return r;
}

// A cancelled study keeps no design's physical optics and ranks none; one
// design's analysis stops on its own, leaving neither figures nor a problem,
// which it has with the flag down.
TEST(EvaluationCancelTest, RaisedBeforeATradeStudyItsPhysicalOpticsKeepsNothing) {
  const std::atomic<bool> raised{true};
  TradeSettings settings;
  settings.threads = 2;
  settings.cancel = StopFlag{&raised};
  TradeStudy study;
  EXPECT_FALSE(runTradeStudy(family(), study, settings));
  EXPECT_TRUE(study.cancelled);
  EXPECT_FALSE(study.best);
  ASSERT_EQ(study.designs.size(), 4u);
  for (const TradeDesign& t : study.designs) {
    EXPECT_TRUE(t.ranked());
    EXPECT_FALSE(t.po || t.poProblem);
  }
  TradeDesign& t = study.designs[3];
  analyseTradeDesign(study, t, StopFlag{&raised});
  EXPECT_FALSE(t.po || t.poProblem);
  const std::atomic<bool> lowered{false};
  analyseTradeDesign(study, t, StopFlag{&lowered});
  EXPECT_TRUE(t.po);
}

}  // namespace
}  // namespace rf::evaluation

// A raised stop flag ends an analysis early, with `cancelled` set and no
// figure: before the call no near-field kernel runs, and raised while the
// automatic levels run it stops them before any convergence is judged. The
// worked design in inches, fed by 100 degrees at 10 dB, mostly at 120 GHz
// (D/wavelength 1000).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <numbers>
#include <thread>
#include <vector>

#include "analysis/feed.hpp"
#include "geometry/ring_focus_antenna.hpp"
#include "po/auto_sampling.hpp"
#include "po/feed_model.hpp"
#include "po/misaligned.hpp"
#include "tests/support/test_designs.hpp"

namespace rf::po {
namespace {

constexpr double kGhz = 120.0;
constexpr double kWavelength = 0.299792458 / kGhz / 0.0254;  // inches
constexpr double kK = 2.0 * std::numbers::pi / kWavelength;

DualReflector workedDesign() {
  DesignFault fault = DesignFault::None;
  const DESIGN d = test::synthesized(test::kWorkedDesign, fault);
  EXPECT_EQ(fault, DesignFault::None);
  return dualReflector(ringFocus(d));
}

PoSettings stoppedBy(const std::atomic<bool>& flag) {
  PoSettings s;
  s.threads = 2;
  s.cancel = StopFlag{&flag};
  return s;
}

TEST(CancelTest, RaisedBeforeTheCallNoKernelRunsAndNoFigureIsKept) {
  const DualReflector g = workedDesign();
  const CosqFeed feed(PATEXP(100.0f, 10.0f, 1), kK);
  const std::atomic<bool> raised{true};
  const PoSettings settings = stoppedBy(raised);
  const PoResult r = analyseDualReflector(g, feed, kWavelength, {0.0, 0.1, 0.2}, settings);
  EXPECT_TRUE(r.cancelled);
  EXPECT_EQ(r.sampling.kernels, 0u);
  EXPECT_EQ(r.sampling.farTerms, 0u);
  EXPECT_GT(r.sampling.mainNodes, 0u) << "the sampling done is recorded";
  EXPECT_EQ(r.directivityDbi, 0.0);
  EXPECT_EQ(r.powerRatio, 0.0);
  EXPECT_TRUE(r.patterns.coE.empty());
  EXPECT_TRUE(r.farField.empty());

  const ConvergedPo c = analyseConverged(g, feed, kWavelength, {0.0}, settings);
  EXPECT_TRUE(c.cancelled);
  EXPECT_FALSE(c.converged);
  EXPECT_TRUE(c.levels.empty());
  EXPECT_EQ(c.result.sampling.kernels, 0u);
}

// Raised 20 ms in, long before the first three levels end (about a second
// on two threads in an optimised build, far longer under the sanitizers):
// fewer levels are finished than the three any converged run takes, and the
// one cut short keeps no figure.
TEST(CancelTest, RaisedWhileTheLevelsRunStopsThemBeforeConvergenceIsJudged) {
  const DualReflector g = workedDesign();
  const CosqFeed feed(PATEXP(100.0f, 10.0f, 1), kK);
  std::atomic<bool> raised{false};
  ConvergedPo c;
  {
    const std::jthread raiser([&raised] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      raised = true;
    });
    c = analyseConverged(g, feed, kWavelength, {0.0}, stoppedBy(raised));
  }
  EXPECT_TRUE(c.cancelled);
  EXPECT_TRUE(c.result.cancelled);
  EXPECT_FALSE(c.converged);
  EXPECT_LT(c.levels.size(), 3u);
  EXPECT_EQ(c.result.directivityDbi, 0.0);
}

// The modal analysis of a lateral feed offset, at 12 GHz where it would
// take a moment: the main reflector's rings get no modes, nothing is built
// on them, and the search stops at its first mode count with no beam found.
TEST(CancelTest, RaisedBeforeTheCallTheModalAnalysisExpandsNoRing) {
  const DualReflector g = workedDesign();
  const double wavelength = 10.0 * kWavelength, k = 0.1 * kK;
  const CosqFeed feed(PATEXP(100.0f, 10.0f, 1), k);
  const std::atomic<bool> raised{true};
  const Offset offset{Misalignment::FeedLateral, 0.1};
  const int first = startingOrder(g, offset, k);
  const ModalAntenna a = misalignedDualReflector(g, feed, wavelength, offset, first, stoppedBy(raised));
  ASSERT_FALSE(a.main.rings.empty());
  for (const std::vector<Complex>& modes : a.main.jt) EXPECT_TRUE(modes.empty());
  EXPECT_TRUE(a.sheets.empty());
  const MisalignedResult m = analyseMisaligned(g, feed, wavelength, offset, stoppedBy(raised));
  EXPECT_TRUE(m.cancelled);
  EXPECT_FALSE(m.converged);
  EXPECT_EQ(m.maxOrder, first);
  EXPECT_EQ(m.peak.directivityDbi, 0.0);
}

}  // namespace
}  // namespace rf::po

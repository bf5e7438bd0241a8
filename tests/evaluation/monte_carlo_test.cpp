// The Monte-Carlo budget: its deviates, order statistics and normal
// quantiles against closed forms, and the worked design's draws against the
// single-offset sweep of the same error.
#include "evaluation/monte_carlo.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "evaluation/design_evaluation.hpp"
#include "evaluation/work_limits.hpp"
#include "po/misaligned.hpp"

namespace rf::evaluation {
namespace {

// The draws of the request's run in two parts, joined in order.
std::vector<MonteCarloDraw> drawsOfTwoParts(EvaluationRequest r) {
  std::vector<MonteCarloDraw> joined;
  for (std::size_t k = 1; k <= 2; ++k) {
    r.monteCarlo->part = StudyPart{k, 2};
    auto part = std::make_unique<DesignEvaluation>();
    EXPECT_EQ(evaluateDesign(r, *part), DesignFault::None);
    if (!part->monteCarlo) return {};
    joined.insert(joined.end(), part->monteCarlo->draws.begin(), part->monteCarlo->draws.end());
  }
  return joined;
}

TEST(MonteCarlo, NormalQuantileAgainstTables) {
  const struct {
    double p, z;
  } cases[] = {{0.5, 0.0},
               {0.9, 1.2815515655},
               {0.95, 1.6448536270},
               {0.99, 2.3263478740},
               {0.01, -2.3263478740},
               {0.001, -3.0902323062},
               {0.999, 3.0902323062},
               {0.3, -0.5244005127}};
  for (const auto& c : cases) EXPECT_NEAR(normalQuantile(c.p), c.z, 1e-8) << c.p;
}

// The value reached or exceeded by a share of the values: the median at
// 50 %, the least at 100 %, between order statistics linearly.
TEST(MonteCarlo, ExceededWithIsAnOrderStatistic) {
  const std::vector<double> v{1.0, 2.0, 3.0, 4.0, 5.0};
  const struct { double confidence, value; } cases[] = {{0.5, 3.0}, {1.0, 1.0}, {0.0, 5.0}, {0.9, 1.4}, {0.95, 1.2}};
  for (const auto& c : cases) EXPECT_NEAR(exceededWith(v, c.confidence), c.value, 1e-12) << c.confidence;
}

// Each error's deviate is standard normal, independent of the others and of
// the sigmas: the same index gives the same antenna whatever else is drawn.
TEST(MonteCarlo, DrawsAreRepeatableIndependentNormals) {
  const ToleranceSigmas sigmas{1.0, 2.0, 3.0, 4.0, 5.0, 0.0, 0.0};
  ToleranceSigmas onlyLateral;
  onlyLateral.feedLateral = 2.0;
  const int n = 20000;
  double sum[5] = {}, squares[5] = {}, cross = 0.0;
  for (int i = 0; i < n; ++i) {
    const Alignment a = drawnAlignment(sigmas, 7, static_cast<std::size_t>(i));
    const double x[5] = {a.feedAxial / 1.0, a.feedLateral / 2.0, a.subAxial / 3.0, a.subLateral / 4.0,
                         a.subTiltDeg / 5.0};
    for (int k = 0; k < 5; ++k) {
      sum[k] += x[k];
      squares[k] += x[k] * x[k];
    }
    cross += x[0] * x[2];
    const Alignment b = drawnAlignment(onlyLateral, 7, static_cast<std::size_t>(i));
    EXPECT_EQ(b.feedLateral, a.feedLateral);
    EXPECT_EQ(b.feedAxial, 0.0);
  }
  const double tolerance = 4.0 / std::sqrt(n);
  for (int k = 0; k < 5; ++k) {
    EXPECT_NEAR(sum[k] / n, 0.0, tolerance) << k;
    EXPECT_NEAR(squares[k] / n, 1.0, 4.0 * std::sqrt(2.0 / n)) << k;
  }
  EXPECT_NEAR(cross / n, 0.0, tolerance);
  EXPECT_EQ(drawnAlignment(sigmas, 7, 3).subTiltDeg, drawnAlignment(sigmas, 7, 3).subTiltDeg);
  EXPECT_NE(drawnAlignment(sigmas, 7, 3).subTiltDeg, drawnAlignment(sigmas, 8, 3).subTiltDeg);
}

EvaluationRequest workedDesign() {
  EvaluationRequest r;
  r.inputs = {40, 100, 10, 0.5f, LengthUnit::Inch, Geometry::RingFocus};
  r.feedBeamwidth = 100.0f;
  r.frequency = 12.0f;
  r.po = true;
  r.poDensity = 1.0;
  return r;
}

// With the feed's axial position the one error, the loss is a x + c x^2 to
// leading order, whose mean over x ~ N(0, sigma^2) is c sigma^2: c fitted by
// least squares to a sweep of five offsets out to 2 sigma, the draws' mean
// loss within three of its standard errors (and the higher orders' share).
TEST(MonteCarlo, MeanLossOfOneErrorIsTheSweepsQuadraticTimesSigmaSquared) {
  const float sigma = 0.1f;  // 0.1 wavelength at 12 GHz
  EvaluationRequest sweep = workedDesign();
  const std::vector<float> offsets{-2 * sigma, -sigma, 0.0f, sigma, 2 * sigma};
  sweep.tolerance = ToleranceRequest{ToleranceKind::FeedAxial, offsets};
  auto swept = std::make_unique<DesignEvaluation>();
  ASSERT_EQ(evaluateDesign(sweep, *swept), DesignFault::None);
  ASSERT_TRUE(swept->tolerance);
  // Least squares of loss = a x + c x^2 over offsets symmetric about zero:
  // the even part alone gives c, sum x^2 L / sum x^4.
  double num = 0.0, den = 0.0;
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    const double x = offsets[i], loss = swept->tolerance->designGainDbi - swept->tolerance->gainDbi[i];
    num += x * x * loss;
    den += x * x * x * x;
  }
  const double quadratic = num / den;
  ASSERT_GT(quadratic, 0.0);

  EvaluationRequest drawn = workedDesign();
  drawn.monteCarlo = MonteCarloRequest{};
  drawn.monteCarlo->draws = 200;
  drawn.monteCarlo->sigmas.feedAxial = sigma;
  auto e = std::make_unique<DesignEvaluation>();
  ASSERT_EQ(evaluateDesign(drawn, *e), DesignFault::None);
  ASSERT_TRUE(e->monteCarlo);
  const MonteCarloStatistics& s = e->monteCarlo->statistics;
  ASSERT_EQ(s.draws, 200u);
  const double expected = quadratic * sigma * sigma;
  EXPECT_NEAR(s.meanLossDb, expected, 3.0 * s.lossStandardError + 0.05 * expected);
  EXPECT_NEAR(s.rssMeanLossDb, expected, 0.05 * expected);
  // Along the axis the beam stays on it; the gains' order is the confidences'.
  EXPECT_NEAR(s.squintRmsDeg, 0.0, 1e-12);
  for (std::size_t i = 1; i < s.gainAtConfidenceDbi.size(); ++i)
    EXPECT_LE(s.gainAtConfidenceDbi[i], s.gainAtConfidenceDbi[i - 1]);
  EXPECT_LT(s.gainAtConfidenceDbi.back(), e->monteCarlo->designGainDbi);
}

// Parts of a run hold its draws: the same antennas and gains, index for
// index.
TEST(MonteCarlo, PartsHoldTheWholeRunsDraws) {
  EvaluationRequest r = workedDesign();
  r.frequency = 6.0f;
  r.monteCarlo = MonteCarloRequest{};
  r.monteCarlo->draws = 5;
  r.monteCarlo->sigmas.subAxial = 0.1;
  auto whole = std::make_unique<DesignEvaluation>();
  ASSERT_EQ(evaluateDesign(r, *whole), DesignFault::None);
  const std::vector<MonteCarloDraw> joined = drawsOfTwoParts(r);
  ASSERT_EQ(joined.size(), whole->monteCarlo->draws.size());
  for (std::size_t i = 0; i < joined.size(); ++i) {
    EXPECT_EQ(joined[i].index, i);
    EXPECT_EQ(joined[i].moved.subAxial, whole->monteCarlo->draws[i].moved.subAxial);
    EXPECT_EQ(joined[i].gainDbi, whole->monteCarlo->draws[i].gainDbi);
  }
}

EvaluationRequest movedAcross(std::size_t draws, std::uint64_t seed) {
  EvaluationRequest r = workedDesign();
  r.frequency = 6.0f;
  r.threads = 2;
  r.monteCarlo = MonteCarloRequest{};
  r.monteCarlo->draws = draws;
  r.monteCarlo->seed = seed;
  r.monteCarlo->sigmas = {0.0, 0.1, 0.05, 0.1, 0.2, 0.0, 0.0};
  return r;
}

po::Displacement acrossOf(const Alignment& a) {
  return {a.feedLateral, a.subLateral, a.subTiltDeg * std::numbers::pi / 180.0};
}

// Whether another draw of the run has the first draw's first mode count and
// moves its feed's image farther.
bool firstIsOutmoved(const DesignEvaluation& e) {
  const double k = 2.0 * std::numbers::pi / e.pattern->wavelength;
  const auto countAndReach = [&](const Alignment& a) {
    const po::DualReflector g = movedAlongAxis(poReflectors(e), a);
    return std::pair{po::startingOrder(g, acrossOf(a), k), po::imageDisplacement(g, acrossOf(a))};
  };
  const auto first = countAndReach(e.monteCarlo->draws.front().moved);
  for (const MonteCarloDraw& d : e.monteCarlo->draws) {
    const auto other = countAndReach(d.moved);
    if (other.first == first.first && other.second > first.second) return true;
  }
  return false;
}

struct FirstDraw {
  MonteCarloDraw draw;
  bool outmoved = false;
};

FirstDraw firstDraw(const EvaluationRequest& r) {
  auto e = std::make_unique<DesignEvaluation>();
  EXPECT_EQ(evaluateDesign(r, *e), DesignFault::None);
  EXPECT_TRUE(e->monteCarlo && !e->monteCarlo->draws.empty());
  return {e->monteCarlo->draws.front(), firstIsOutmoved(*e)};
}

// A run's first draw alone is searched for its mode count on its own; in a
// run of eight it is analysed once with the count its farthest-moving
// neighbour of the same first count converged to. Where both counts converge
// at their first check that is the count the draw's own search ends on: the
// same gain and squint digit for digit, and the parts of such a run hold its
// draws digit for digit.
TEST(MonteCarlo, DrawsMovedAcrossGiveWhatEachAloneGives) {
  int outmoved = 0;
  for (const std::uint64_t seed : {1u, 2u, 3u}) {
    const MonteCarloDraw alone = firstDraw(movedAcross(1, seed)).draw;
    const FirstDraw inRun = firstDraw(movedAcross(8, seed));
    const MonteCarloDraw& among = inRun.draw;
    outmoved += inRun.outmoved ? 1 : 0;
    EXPECT_EQ(among.moved.feedLateral, alone.moved.feedLateral);
    EXPECT_EQ(among.gainDbi, alone.gainDbi) << seed;
    EXPECT_EQ(among.squintDeg, alone.squintDeg) << seed;
    EXPECT_TRUE(among.converged && alone.converged) << seed;
  }
  EXPECT_GT(outmoved, 0) << "no first draw analysed with a neighbour's count";
  EvaluationRequest r = movedAcross(6, 5);
  auto whole = std::make_unique<DesignEvaluation>();
  ASSERT_EQ(evaluateDesign(r, *whole), DesignFault::None);
  const std::vector<MonteCarloDraw> joined = drawsOfTwoParts(r);
  ASSERT_EQ(joined.size(), whole->monteCarlo->draws.size());
  for (std::size_t i = 0; i < joined.size(); ++i) {
    EXPECT_EQ(joined[i].gainDbi, whole->monteCarlo->draws[i].gainDbi) << i;
    EXPECT_EQ(joined[i].squintDeg, whole->monteCarlo->draws[i].squintDeg) << i;
  }
}

// Each antenna drawn is one modal analysis with half its near fields: the
// worked design's 200 draws at 12 GHz go ahead within the default limit, 5000
// are refused before they start.
TEST(MonteCarlo, WorkOfTheDrawsIsCheckedBeforeItStarts) {
  EvaluationRequest r = workedDesign();
  r.monteCarlo = MonteCarloRequest{};
  r.monteCarlo->sigmas = {0.02, 0.02, 0.02, 0.02, 0.05, 0.0, 0.0};
  DesignEvaluation solved;
  ASSERT_EQ(solveDesign(r.inputs, solved), DesignFault::None);
  r.monteCarlo->draws = 200;
  EXPECT_FALSE(designWorkProblem(r, PackageRequest{}, solved));
  r.monteCarlo->draws = 5000;
  const std::optional<Problem> refused = designWorkProblem(r, PackageRequest{}, solved);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->code, ProblemCode::TooManyModalKernels);
  EXPECT_EQ(refused->subject, Subject::MonteCarlo);
}

}  // namespace
}  // namespace rf::evaluation

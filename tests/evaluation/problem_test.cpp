// The request's problems as data: each check of what the antenna can be
// built as, what the frequencies and surfaces allow and what work is
// allowed, on the worked design (inches) at 12 GHz.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "evaluation/buildable.hpp"
#include "evaluation/design_evaluation.hpp"
#include "evaluation/work_limits.hpp"

namespace rf::evaluation {
namespace {

const double kWavelength = 0.2997925 / (12.0 * 0.0254);  // inches

EvaluationRequest workedDesign() {
  EvaluationRequest r;
  r.inputs = {40, 100, 10, 0.5f, LengthUnit::Inch, Geometry::RingFocus};
  r.feedBeamwidth = 100.0f;
  r.frequency = 12.0f;
  return r;
}

std::unique_ptr<DesignEvaluation> solved(const EvaluationRequest& r) {
  auto e = std::make_unique<DesignEvaluation>();
  EXPECT_EQ(solveDesign(r.inputs, *e), DesignFault::None);
  return e;
}

struct Case {
  const char* name;
  std::function<void(EvaluationRequest&)> ask;
  ProblemCode code;
  Subject subject;
  std::vector<double> values;  // what the problem carries, to 1e-4 relative
  std::optional<double> at;
};

// Every check before the work starts, with the figures its message gives:
// the ring the hole leaves (50 - 49.9) against the wavelength, the struts'
// shadow from their size (3 x 35 x (50 - 5) over the annulus between radii
// 5 and 50), the feed's distance from the axis against the rim, the
// subreflector's tilt, D/wavelength at 0.1 GHz, the rms in wavelengths.
TEST(ProblemTest, ChecksBeforeTheWorkGiveTheirProblem) {
  const double annulus = 3.14159265358979 * (50.0 * 50.0 - 5.0 * 5.0);
  const Case cases[] = {
      {"hole",
       [](EvaluationRequest& r) { r.mainHoleRadius = 49.9f; },
       ProblemCode::HoleLeavesNoReflector,
       Subject::MainHoleRadius,
       {0.1, kWavelength},
       std::nullopt},
      {"struts",
       [](EvaluationRequest& r) {
         r.struts = StrutRequest{3, 35.0, 35.0, 0.0};
       },
       ProblemCode::StrutsAreAWall,
       Subject::Struts,
       {3.0 * 35.0 * 45.0 / annulus},
       std::nullopt},
      {"feed across",
       [](EvaluationRequest& r) {
         r.alignment = Alignment{0.0, 60.0, 0.0, 0.0, 0.0};
       },
       ProblemCode::FeedOutsideRim,
       Subject::Alignment,
       {60.0, 50.0},
       std::nullopt},
      {"tilt",
       [](EvaluationRequest& r) {
         r.alignment = Alignment{0.0, 0.0, 0.0, 0.0, 95.0};
       },
       ProblemCode::SubTurnedAway,
       Subject::Alignment,
       {95.0},
       std::nullopt},
      {"swept tilt",
       [](EvaluationRequest& r) {
         r.tolerance = ToleranceRequest{ToleranceKind::SubTilt, {1.0f, 95.0f}};
       },
       ProblemCode::SubTurnedAway,
       Subject::ToleranceSweep,
       {95.0},
       95.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EvaluationRequest r = workedDesign();
    c.ask(r);
    const std::optional<Problem> p = buildProblem(r, *solved(r));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->code, c.code);
    EXPECT_EQ(p->subject, c.subject);
    ASSERT_EQ(p->values.size(), c.values.size());
    for (std::size_t i = 0; i < c.values.size(); ++i) EXPECT_NEAR(p->values[i], c.values[i], 1e-4 * c.values[i]);
    EXPECT_EQ(p->at, c.at);
  }
  EXPECT_FALSE(buildProblem(workedDesign(), *solved(workedDesign())));
}

TEST(ProblemTest, FrequencyAndSurfaceProblemsSayWhere) {
  EvaluationRequest low = workedDesign();
  low.frequency = 0.1f;  // 118 inches: the 100-inch dish is 0.847 wavelengths across
  const std::optional<Problem> below = frequencyProblem(low);
  ASSERT_TRUE(below);
  EXPECT_EQ(below->code, ProblemCode::BelowOneWavelength);
  EXPECT_EQ(below->subject, Subject::Frequency);
  EXPECT_NEAR(below->values[0], 100.0 * 0.1 * 0.0254 / 0.2997925, 1e-5);
  EXPECT_NEAR(*below->at, 0.1, 1e-7);
  low.band = {0.1f, 12.0f};
  EXPECT_EQ(frequencyProblem(low)->subject, Subject::Frequencies);

  EvaluationRequest rough = workedDesign();
  rough.surfaceRms = SurfaceRms{0.1, 1.0};
  const std::optional<Problem> surface = surfaceRmsProblem(rough);
  ASSERT_TRUE(surface);
  EXPECT_EQ(surface->code, ProblemCode::SurfacePastQuarterWave);
  EXPECT_NEAR(surface->values[0] / surface->values[1], 1.0 / kWavelength, 1e-5);
  EXPECT_EQ(surface->at, 12.0);
  rough.surfaceRms = SurfaceRms{0.2 * kWavelength, 0.2 * kWavelength};
  EXPECT_FALSE(surfaceRmsProblem(rough));
}

// Work past a limit names the estimate and the limit it passes.
TEST(ProblemTest, WorkPastItsLimitCarriesEstimateAndLimit) {
  EvaluationRequest r = workedDesign();
  r.frequency = 2000.0f;
  r.po = true;
  const std::optional<Problem> po = designWorkProblem(r, {}, *solved(r));
  ASSERT_TRUE(po);
  EXPECT_EQ(po->subject, Subject::Po);
  EXPECT_GT(po->values[0], po->values[1]);

  PackageRequest package;
  package.machining = MachiningRequest{"m.txt", 0.0f, 10.0f, 1e-6f};
  const std::optional<Problem> rows = packageWorkProblem(package);
  ASSERT_TRUE(rows);
  EXPECT_EQ(rows->code, ProblemCode::TooManyRows);
  EXPECT_EQ(rows->subject, Subject::Machining);
  EXPECT_NEAR(rows->values[0], 1e7, 1e5);
  EXPECT_EQ(rows->values[1], kMaxTableRows);
}

}  // namespace
}  // namespace rf::evaluation

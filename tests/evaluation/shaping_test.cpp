// The shaped pair through the evaluation: what a uniform aperture buys the
// worked design by geometrical and physical optics, and targets the feed
// cannot make refused with the reason.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "evaluation/design_evaluation.hpp"
#include "evaluation/shaping_step.hpp"
#include "po/pattern_metrics.hpp"

namespace rf::evaluation {
namespace {

// The worked design in inches, 40/100/10/0.5, the feed 100 degrees wide at
// 10 dB, at 48 GHz (D/wavelength 406).
EvaluationRequest workedRequest(bool po) {
  EvaluationRequest r;
  r.inputs = {40.0f, 100.0f, 10.0f, 0.5f, LengthUnit::Inch, Geometry::RingFocus};
  r.feedBeamwidth = 100.0f;
  r.frequency = 48.0f;
  r.po = po;
  return r;
}

struct Evaluated {
  std::optional<Problem> problem;
  DesignEvaluation e;
};

Evaluated evaluated(EvaluationRequest r, std::optional<shaping::Target> shape) {
  Evaluated out;
  r.shape = shape;
  EXPECT_EQ(solveDesign(r.inputs, out.e), DesignFault::None);
  out.problem = shapeSolved(r, out.e);
  if (!out.problem) evaluateSolved(r, out.e);
  return out;
}

const shaping::Target kUniform{shaping::Target::Law::Uniform, 0.0, {}};

// A uniform annulus outside the subreflector's radius keeps the hole's cost,
// 10 log10(1 - (DSUB/DIAM)^2), of the disc the taper loss is referred to;
// the spillover is the same feed's into the same cone.
TEST(ShapedEvaluation, UniformApertureRaisesTheGoDirectivityByTheTaperLossLessTheHole) {
  const Evaluated plain = evaluated(workedRequest(false), std::nullopt);
  const Evaluated shaped = evaluated(workedRequest(false), kUniform);
  ASSERT_FALSE(shaped.problem);
  ASSERT_TRUE(plain.e.pattern && shaped.e.pattern);
  const double hole = 10.0 * std::log10(1.0 - 0.1 * 0.1);
  EXPECT_NEAR(shaped.e.pattern->directivityDbi - plain.e.pattern->directivityDbi, -plain.e.feed.TAPLOSS + hole, 0.02);
  EXPECT_FLOAT_EQ(shaped.e.feed.SPILL, plain.e.feed.SPILL);
  ASSERT_TRUE(shaped.e.shaping);
  EXPECT_LT(shaped.e.shaping->check.pathLengthError, 1e-9 * 100.0);
  EXPECT_LT(shaped.e.shaping->check.powerError, 1e-3);
  EXPECT_NEAR(shaped.e.shaping->check.spillover, 1.0 - std::pow(10.0, plain.e.feed.SPILL / 10.0), 1e-5);
}

// The aperture table the GO losses and pattern integrate, the feed's
// amplitude times the pair's mapping, is the target itself: parabolic on a
// 20 dB pedestal, c + (1 - c)(1 - (rho/R)^2) with c = 0.1, from the
// subreflector's radius to the rim, and nothing inside it.
TEST(ShapedEvaluation, ApertureTableIsTheTarget) {
  const Evaluated shaped = evaluated(workedRequest(false), shaping::Target{shaping::Target::Law::Taper, 20.0, {}});
  ASSERT_FALSE(shaped.problem);
  const APMAP& a = shaped.e.aperture;
  const auto target = [](double rho) { return 0.1 + 0.9 * (1.0 - (rho / 50.0) * (rho / 50.0)); };
  for (int i = 0; i < APMAP::kRows; ++i) {
    const double expected = a.RHO[i] < 5.0f ? 0.0 : target(a.RHO[i]) / target(5.0);
    EXPECT_NEAR(a.AMPF[i], expected, 2e-4) << "rho " << a.RHO[i];
  }
}

// A uniform annulus from a = DSUB/2 to R = DIAM/2 radiates
// (R J1(k R sin t) - a J1(k a sin t)) / (k sin t), up to a factor: the GO
// pattern of the shaped pair is that closed form, first sidelobe and all.
TEST(ShapedEvaluation, UniformPatternIsTheAnnulusClosedForm) {
  const Evaluated shaped = evaluated(workedRequest(false), kUniform);
  ASSERT_TRUE(shaped.e.pattern);
  const AnglePattern& p = *shaped.e.pattern;
  const double k = 2.0 * std::numbers::pi / p.wavelength, a = 5.0, R = 50.0;
  const auto field = [&](double deg) {
    const double u = k * std::sin(deg * std::numbers::pi / 180.0);
    if (u == 0.0) return (R * R - a * a) / 2.0;
    return (R * std::cyl_bessel_j(1.0, u * R) - a * std::cyl_bessel_j(1.0, u * a)) / u;
  };
  std::vector<double> exact, go;
  for (std::size_t i = 0; i < p.angle.size(); ++i) {
    exact.push_back(20.0 * std::log10(std::fabs(field(p.angle[i]) / field(0.0)) + 1e-30));
    go.push_back(p.level[i] - p.level[0]);
  }
  const auto exactLobe = po::firstSidelobe(exact), goLobe = po::firstSidelobe(go);
  ASSERT_TRUE(exactLobe && goLobe);
  EXPECT_NEAR(*goLobe, *exactLobe, 0.1);
  EXPECT_NEAR(*exactLobe, -16.9, 0.1);  // -16.87 by direct quadrature of the annulus's Hankel transform
}

TEST(ShapedEvaluation, UniformApertureRaisesThePoDirectivity) {
  const Evaluated plain = evaluated(workedRequest(true), std::nullopt);
  const Evaluated shaped = evaluated(workedRequest(true), kUniform);
  ASSERT_FALSE(shaped.problem);
  ASSERT_TRUE(plain.e.po && shaped.e.po);
  EXPECT_GT(shaped.e.po->po.directivityDbi - plain.e.po->po.directivityDbi, 0.3);
}

TEST(ShapedEvaluation, TargetsTheFeedCannotMakeAreRefused) {
  EvaluationRequest narrow = workedRequest(false);
  narrow.feedBeamwidth = 20.0f;  // no power past some 35 degrees of the subreflector's 90
  const Evaluated spent = evaluated(narrow, kUniform);
  ASSERT_TRUE(spent.problem);
  EXPECT_EQ(spent.problem->code, ProblemCode::ShapeWithoutPower);
  EXPECT_EQ(spent.problem->subject, Subject::Shape);
  EXPECT_FALSE(spent.e.shaping);

  const shaping::Target hole{shaping::Target::Law::Table, 0.0, {{0.2, 1.0}, {1.0, 0.5}}};
  const Evaluated uncovered = evaluated(workedRequest(false), hole);
  ASSERT_TRUE(uncovered.problem);
  EXPECT_EQ(uncovered.problem->code, ProblemCode::ShapeTargetUnusable);
  const shaping::Target dark{shaping::Target::Law::Table, 0.0, {{0.0, 1.0}, {0.5, 0.0}, {1.0, 1.0}}};
  EXPECT_EQ(evaluated(workedRequest(false), dark).problem->code, ProblemCode::ShapeTargetUnusable);
}

}  // namespace
}  // namespace rf::evaluation

// The tolerance sweep at the evaluation's interface: the drop offsets on
// sampled closed-form curves, the GO estimate of an axial offset on an
// aperture whose integral is known, and physical-optics sweeps of the worked
// design (inches, density 1): the design's own gain at no offset, a loss
// quadratic in a small axial offset and near the GO estimate, and mirror
// offsets giving the same gain and opposite squints.
#include "evaluation/tolerance.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <vector>

#include "evaluation/design_evaluation.hpp"

namespace rf::evaluation {
namespace {

constexpr double kPi = std::numbers::pi;

struct Sampled {
  std::vector<double> x, g;
};

// The curve at i step for i = first..last: exactly mirrored offsets when
// first = -last.
Sampled sampled(const std::function<double(double)>& curve, int first, int last, double step) {
  Sampled s;
  for (int i = first; i <= last; ++i) {
    s.x.push_back(i * step);
    s.g.push_back(curve(s.x.back()));
  }
  return s;
}

// Parabolas 30 - a x^2 cross 30 - drop at sqrt(drop/a); the chord between
// samples h = 0.05 apart misplaces the crossing by at most h^2 |g''|/(8|g'|),
// under 2e-3 for every curve here. The leaning one, 30 - (x - 0.2)^2 + 0.04
// (30 at zero, its peak at 0.2), crosses 29.9 at 0.2 +- sqrt(0.14).
TEST(ToleranceTest, DropOffsetIsTheNearerCrossingOfTheCurve) {
  const auto parabola = [](double a) { return [a](double x) { return 30.0 - a * x * x; }; };
  const auto steeperBelow = [](double x) { return 30.0 - (x < 0.0 ? 4.0 : 1.0) * x * x; };
  const auto leaning = [](double x) { return 30.0 - (x - 0.2) * (x - 0.2) + 0.04; };
  const auto rising = [](double x) { return 30.0 + x; };
  struct Case {
    const char* name;
    Sampled curve;
    double drop;
    std::optional<double> expected;
    bool eitherSide;  // both sides cross at the same distance
  };
  const Case cases[] = {
      {"parabola, 0.1 dB", sampled(parabola(1.0), -20, 20, 0.05), 0.1, std::sqrt(0.1), true},
      {"parabola, 0.5 dB", sampled(parabola(1.0), -20, 20, 0.05), 0.5, std::sqrt(0.5), true},
      {"steeper below zero", sampled(steeperBelow, -20, 20, 0.05), 0.1, -std::sqrt(0.1 / 4.0), false},
      {"leaning", sampled(leaning, -20, 20, 0.05), 0.1, 0.2 - std::sqrt(0.14), false},
      {"one side falls", sampled(rising, -20, 20, 0.05), 0.1, -0.1, false},
      {"offsets above zero only", sampled(parabola(1.0), 2, 20, 0.05), 0.1, std::sqrt(0.1), false},
      {"sweep too short", sampled(parabola(1.0), -4, 4, 0.05), 0.1, std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<double> found = offsetAtDrop(c.curve.x, c.curve.g, 30.0, c.drop);
    ASSERT_EQ(found.has_value(), c.expected.has_value());
    if (!found) continue;
    if (c.eitherSide) {
      EXPECT_NEAR(std::fabs(*found), *c.expected, 2e-3);
    } else {
      EXPECT_NEAR(*found, *c.expected, 2e-3);
    }
  }
  EXPECT_FALSE(offsetAtDrop({}, {}, 30.0, 0.1));
}

// An aperture whose ray at radius rho left the feed at cos(psi) = 1 - c u,
// u = (rho/R)^2: an axial offset d turns its field by k d (1 - c u), and with
// rho drho = R^2 du/2 the field's mean is a closed form in alpha = k d c:
// uniform, |sin(alpha/2)/(alpha/2)|; tapered as 1 - u, |I1 - I2|/(1/2) with
// I1 = (1 - e^-j alpha)/(j alpha), I2 = (I1 - e^-j alpha)/(j alpha). The
// table's 200 intervals (trapezoids) give each loss within about 1e-4 of
// itself (a direct sum in Python: 0.7e-4 to 1.2e-4).
TEST(ToleranceTest, GoAxialEstimateIsTheApertureFieldsPhaseError) {
  constexpr double kRadius = 50.0, kSpread = 0.4, kWavelength = 1.0, kK = 2.0 * kPi / kWavelength;
  const auto aperture = [&](bool tapered) {
    APMAP a;
    for (int i = 0; i < APMAP::kRows; ++i) {
      const double rho = kRadius * i / (APMAP::kRows - 1), u = (rho / kRadius) * (rho / kRadius);
      a.RHO[i] = static_cast<float>(rho);
      a.PSI[i] = static_cast<float>(std::acos(1.0 - kSpread * u));
      a.AMPF[i] = static_cast<float>(tapered ? 1.0 - u : 1.0);
    }
    return a;
  };
  const auto closedFormDb = [](bool tapered, double alpha) {
    using namespace std::complex_literals;
    const std::complex<double> i1 = (1.0 - std::exp(-1i * alpha)) / (1i * alpha);
    const std::complex<double> i2 = (i1 - std::exp(-1i * alpha)) / (1i * alpha);
    return 20.0 * std::log10(tapered ? std::abs(i1 - i2) / 0.5 : std::abs(i1));
  };
  for (const bool tapered : {false, true}) {
    const APMAP a = aperture(tapered);
    EXPECT_NEAR(axialDefocusLossDb(a, 0.0, kWavelength), 0.0, 1e-12);
    for (const double d : {0.1, 0.5, 1.0, -1.0, 2.0}) {
      const double expected = closedFormDb(tapered, kK * std::fabs(d) * kSpread);
      EXPECT_NEAR(axialDefocusLossDb(a, d, kWavelength), expected, 3e-4 * std::fabs(expected))
          << (tapered ? "tapered " : "uniform ") << d;
    }
  }
}

EvaluationRequest workedDesignSweep(float ghz, ToleranceKind kind, std::vector<float> offsets) {
  EvaluationRequest r;
  r.inputs = {40, 100, 10, 0.5f, LengthUnit::Inch, Geometry::RingFocus};
  r.feedBeamwidth = 100.0f;
  r.frequency = ghz;
  r.po = true;
  r.poDensity = 1.0;
  r.tolerance = ToleranceRequest{kind, std::move(offsets)};
  return r;
}

std::unique_ptr<DesignEvaluation> evaluated(const EvaluationRequest& r) {
  auto e = std::make_unique<DesignEvaluation>();
  EXPECT_EQ(evaluateDesign(r, *e), DesignFault::None);
  return e;
}

// The loss of a small axial offset is even in it to leading order: G(d) =
// G(0) + g1 d + g2 d^2 + ..., g1 from the PO focus lying off the GO one and
// from the mismatch, so the mean of the losses at +-d is g2 d^2 + g4 d^4 and
// that at 2d is 4 times that at d within 2 % (for a phase error spread
// uniformly the ratio is 4 (1 + 0.3 sigma^2), sigma^2 = loss/4.34 dB, a few
// tenths of a per cent at the loss of a few hundredths of a dB here). At no
// offset the sweep gives the budget's gain (here with 0.01 in rms surfaces).
TEST(ToleranceTest, AxialOffsetLosesQuadraticallyFromTheDesignsGain) {
  struct Case {
    ToleranceKind kind;
    float d;  // inches
  };
  for (const Case& c : {Case{ToleranceKind::FeedAxial, 0.15f}, Case{ToleranceKind::SubAxial, 0.05f}}) {
    SCOPED_TRACE(toleranceKindName(c.kind));
    EvaluationRequest r = workedDesignSweep(12.0f, c.kind, {-2 * c.d, -c.d, 0.0f, c.d, 2 * c.d});
    r.surfaceRms = SurfaceRms{0.01, 0.01};
    const auto e = evaluated(r);
    ASSERT_TRUE(e->tolerance && e->budget);
    const ToleranceSweep& t = *e->tolerance;
    ASSERT_EQ(t.gainDbi.size(), 5u);
    EXPECT_NEAR(t.designGainDbi, e->budget->gainDbi, 1e-12);
    EXPECT_NEAR(t.gainDbi[2], t.designGainDbi, 1e-9);
    const double atD = 0.5 * (t.gainDbi[1] + t.gainDbi[3]) - t.designGainDbi;
    const double at2D = 0.5 * (t.gainDbi[0] + t.gainDbi[4]) - t.designGainDbi;
    EXPECT_LT(atD, 0.0);
    EXPECT_NEAR(at2D / atD, 4.0, 0.08);
    // Along the axis the antenna stays a body of revolution.
    EXPECT_TRUE(t.modes.empty());
    for (std::size_t i = 0; i < t.gainDbi.size(); ++i) {
      EXPECT_EQ(t.squintDeg[i], 0.0);
      EXPECT_EQ(t.onAxisGainDbi[i], t.gainDbi[i]);
    }
  }
}

// The PO loss of a feed moved by +-d along the axis, their mean, against the
// GO aperture field's phase error k d cos(psi): the two differ by the
// diffraction of a subreflector ten wavelengths across and the mismatch's
// change, within 10 % at 12 GHz.
TEST(ToleranceTest, AxialFeedOffsetLosesTheGoPhaseErrorLoss) {
  const auto e = evaluated(workedDesignSweep(12.0f, ToleranceKind::FeedAxial, {-0.3f, -0.15f, 0.15f, 0.3f}));
  ASSERT_TRUE(e->tolerance && e->budget);
  const ToleranceSweep& t = *e->tolerance;
  ASSERT_EQ(t.gainDbi.size(), 4u);
  const double wavelength = 0.2997925 / (12.0 * 0.0254);
  for (const std::size_t i : {0u, 1u}) {
    const double mean = 0.5 * (t.gainDbi[i] + t.gainDbi[3 - i]) - t.designGainDbi;
    const double go = axialDefocusLossDb(e->aperture, t.offsets[3 - i], wavelength);
    EXPECT_NEAR(mean, go, 0.1 * std::fabs(go)) << t.offsets[3 - i];
  }
}

// Offsets mirrored in the yz plane give mirrored antennas (the feed's x
// polarisation only changes sign): the same gain, peak and on the axis, the
// same mode count, and opposite squints; with no offset the mode sum is the
// design's own analysis. Squints to 1e-6 degrees: the peak search stops at a
// bracket of 1e-9 radians, where the level is flat to double precision. At
// 3 GHz (the worked design 25 wavelengths across) to be quick.
TEST(ToleranceTest, MirrorOffsetsGiveTheSameGainAndOppositeSquints) {
  struct Case {
    ToleranceKind kind;
    float offset;  // inches, degrees for the tilt
  };
  const Case cases[] = {
      {ToleranceKind::FeedLateral, 0.5f}, {ToleranceKind::SubLateral, 0.5f}, {ToleranceKind::SubTilt, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(toleranceKindName(c.kind));
    const auto e = evaluated(workedDesignSweep(3.0f, c.kind, {-c.offset, 0.0f, c.offset}));
    ASSERT_TRUE(e->tolerance && e->budget);
    const ToleranceSweep& t = *e->tolerance;
    ASSERT_EQ(t.gainDbi.size(), 3u);
    ASSERT_EQ(t.modes.size(), 3u);
    EXPECT_NEAR(t.gainDbi[1], t.designGainDbi, 1e-6);
    EXPECT_NEAR(t.onAxisGainDbi[1], t.designGainDbi, 1e-6);
    EXPECT_NEAR(t.squintDeg[1], 0.0, 1e-6);
    EXPECT_NEAR(t.gainDbi[0], t.gainDbi[2], 1e-6);
    EXPECT_NEAR(t.onAxisGainDbi[0], t.onAxisGainDbi[2], 1e-6);
    EXPECT_NEAR(t.squintDeg[0], -t.squintDeg[2], 1e-6);
    EXPECT_EQ(t.modes[0], t.modes[2]);
    // The offset does squint the beam, and costs gain at the peak and more on the axis.
    EXPECT_GT(std::fabs(t.squintDeg[2]), 0.01);
    EXPECT_LT(t.gainDbi[2], t.designGainDbi);
    EXPECT_LT(t.onAxisGainDbi[2], t.gainDbi[2]);
  }
}

}  // namespace
}  // namespace rf::evaluation

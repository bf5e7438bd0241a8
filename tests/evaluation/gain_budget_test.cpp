// The gain budget against closed forms: Ruze's loss of each surface and the
// law by which the two combine, the mismatch from |gamma|, the lines adding
// up to the gain with the aperture efficiency after each, the frequency at
// which the surface errors make the gain peak and the range Ruze's formula
// is accepted in; then the worked design's budget as the evaluation builds it.
#include "evaluation/gain_budget.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <memory>
#include <numbers>
#include <vector>

#include "evaluation/design_evaluation.hpp"

namespace rf::evaluation {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kLightMetresPerNs = 0.2997925;
constexpr double kInch = 0.0254;  // metres

double inchesAt(double ghz) { return kLightMetresPerNs / (ghz * kInch); }

// Ruze: the gain falls by exp(-(4 pi rms/wavelength)^2), in dB.
double ruzeDb(double rms, double wavelength) {
  const double phase = 4.0 * kPi * rms / wavelength;
  return 10.0 * std::log10(std::exp(-phase * phase));
}

std::optional<double> lineDb(const GainBudget& b, BudgetItem item) {
  const auto line =
      std::find_if(b.lines.begin(), b.lines.end(), [item](const BudgetLine& l) { return l.item == item; });
  if (line == b.lines.end()) {
    ADD_FAILURE() << "no line " << static_cast<int>(item);
    return std::nullopt;
  }
  return line->db;
}

int ruzeWarnings(const std::vector<po::Warning>& warnings) {
  return static_cast<int>(std::count_if(warnings.begin(), warnings.end(),
                                        [](const po::Warning& w) { return w.code == "surface_beyond_ruze"; }));
}

// With D = 100 and a wavelength of pi, (pi D/wavelength)^2 is 10^4: 40 dBi is
// an aperture efficiency of 1.
BudgetInputs unitDisc(double goDirectivityDbi) {
  BudgetInputs in;
  in.goDirectivityDbi = goDirectivityDbi;
  in.diameter = 100.0;
  in.wavelength = kPi;
  return in;
}

// Each surface loses Ruze's loss of its own rms, the subreflector by the same
// form as the main reflector; two independent errors add their phase
// variances, so the two lines together are Ruze's loss of the combined rms
// sqrt(main^2 + sub^2). At a sixteenth of a wavelength a surface loses
// (pi/4)^2 10/ln 10 = 2.68 dB, at a quarter pi^2 10/ln 10 = 42.9 dB.
TEST(GainBudgetTest, EachSurfaceLosesRuzesLossAndTheTwoAddInQuadrature) {
  struct Case {
    double main, sub, wavelength;
  };
  const Case cases[] = {
      {0.01, 0.01, inchesAt(12.0)},  // the worked design's 0.01 in at 12 GHz
      {0.02, 0.0, inchesAt(12.0)},
      {1.0 / 16.0, 1.0 / 16.0, 1.0},
      {0.0, 0.5, 2.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.main << ", " << c.sub << " at " << c.wavelength);
    BudgetInputs in = unitDisc(40.0);
    in.wavelength = c.wavelength;
    in.surface = SurfaceRms{c.main, c.sub};
    const GainBudget b = gainBudget(in);
    const double main = *lineDb(b, BudgetItem::MainSurface), sub = *lineDb(b, BudgetItem::SubSurface);
    EXPECT_NEAR(main, ruzeDb(c.main, c.wavelength), 1e-9 * (1.0 + std::fabs(main)));
    EXPECT_NEAR(sub, ruzeDb(c.sub, c.wavelength), 1e-9 * (1.0 + std::fabs(sub)));
    const double combined = ruzeDb(std::hypot(c.main, c.sub), c.wavelength);
    EXPECT_NEAR(main + sub, combined, 1e-9 * (1.0 + std::fabs(combined)));
  }
  EXPECT_NEAR(ruzeDb(1.0 / 16.0, 1.0), -std::pow(kPi / 4.0, 2) * 10.0 / std::log(10.0), 1e-12);
}

// The power reflected at the feed's port never reaches the aperture: the
// line is 10 log10 of the power that goes in, 1 - |gamma|^2.
TEST(GainBudgetTest, MismatchLineIsThePowerTheFeedTakesIn) {
  struct Case {
    double gamma, transmitted;
  };
  const Case cases[] = {{0.0, 1.0}, {0.1, 0.99}, {1.0 / 3.0, 8.0 / 9.0}, {std::sqrt(0.5), 0.5}};
  for (const Case& c : cases) {
    BudgetInputs in = unitDisc(40.0);
    in.reflectionMagnitude = c.gamma;
    const GainBudget b = gainBudget(in);
    EXPECT_NEAR(*lineDb(b, BudgetItem::Mismatch), 10.0 * std::log10(c.transmitted), 1e-12) << c.gamma;
    EXPECT_NEAR(b.gainDbi, 40.0 + 10.0 * std::log10(c.transmitted), 1e-12) << c.gamma;
  }
  const GainBudget withoutPo = gainBudget(unitDisc(40.0));
  EXPECT_FALSE(lineDb(withoutPo, BudgetItem::Mismatch));
  EXPECT_FALSE(lineDb(withoutPo, BudgetItem::Diffraction));
}

// The lines in their order, the gain the GO directivity plus every line, and
// the efficiency after each line the GO efficiency times the power ratio
// 10^(dB/10) of every line so far; without physical optics, struts,
// surfaces or alignment the gain is the GO directivity.
TEST(GainBudgetTest, LinesAddUpToTheGainWithTheEfficiencyAfterEach) {
  using enum BudgetItem;
  BudgetInputs full = unitDisc(39.0);
  full.diffractionLossDb = -0.3;
  full.subBlockageDb = -0.1;
  full.strutBlockageDb = -0.2;
  full.surface = SurfaceRms{0.01 * kPi, 0.02 * kPi};
  full.reflectionMagnitude = 0.2;
  full.alignmentLossDb = -0.05;
  const std::vector<BudgetItem> allItems{Diffraction, SubBlockage, StrutBlockage, MainSurface,
                                         SubSurface,  Mismatch,    Alignment};
  const std::vector<BudgetItem> withoutAlignment(allItems.begin(), allItems.end() - 1);
  struct Case {
    const char* name;
    BudgetInputs in;
    std::vector<BudgetItem> items;
  };
  for (const Case& c : {Case{"every line", full, allItems}, Case{"GO alone", unitDisc(39.0), withoutAlignment}}) {
    SCOPED_TRACE(c.name);
    const GainBudget b = gainBudget(c.in);
    ASSERT_EQ(b.lines.size(), c.items.size());
    const double goEfficiency = std::pow(10.0, -0.1);  // 39 dBi against 40
    EXPECT_NEAR(b.goEfficiency, goEfficiency, 1e-12);
    double gain = 39.0, efficiency = goEfficiency;
    for (std::size_t i = 0; i < b.lines.size(); ++i) {
      EXPECT_EQ(b.lines[i].item, c.items[i]);
      const double db = b.lines[i].db.value_or(0.0);
      gain += db;
      efficiency *= std::pow(10.0, db / 10.0);
      EXPECT_NEAR(b.lines[i].efficiency, efficiency, 1e-12) << i;
    }
    EXPECT_NEAR(b.gainDbi, gain, 1e-12);
    EXPECT_NEAR(b.gainEfficiency, efficiency, 1e-12);
  }
}

// A dish of constant aperture efficiency with rms error e has the gain
// G ~ f^2 exp(-(4 pi e f/c)^2), the two surfaces' errors combined as the
// budget combines them, e^2 = main^2 + sub^2. With u = ln(f/f0),
// ln G = const + 2u - (f/f0)^2 (f0/c)^2 (4 pi e)^2, whose derivative vanishes
// at f0 = c/(4 pi e); there ln G = const - 1 - 2u^2 - (4/3)u^3 - ..., so a
// step of u = +-0.02 in frequency costs 2u^2 10/ln 10 = 3.47e-3 dB, the cubic
// term (2/3)|u| = 1.3 % of it.
TEST(GainBudgetTest, GainPeaksWhereTheSurfaceLossOutgrowsTheAperture) {
  const SurfaceRms rms{0.01, 0.02};  // inches
  const double peakGhz = kLightMetresPerNs / (4.0 * kPi * std::hypot(rms.main, rms.sub) * kInch);
  const auto budgetAt = [&](double ghz) {
    BudgetInputs in;
    in.diameter = 100.0;
    in.wavelength = inchesAt(ghz);
    in.metresPerUnit = kInch;
    in.goDirectivityDbi = 10.0 * std::log10(0.7 * std::pow(kPi * in.diameter / in.wavelength, 2));
    in.surface = rms;
    return gainBudget(in);
  };
  const GainBudget atPeak = budgetAt(peakGhz);
  ASSERT_TRUE(atPeak.gainPeakGhz);
  EXPECT_NEAR(*atPeak.gainPeakGhz / peakGhz, 1.0, 1e-9);
  EXPECT_NEAR(*budgetAt(12.0).gainPeakGhz / peakGhz, 1.0, 1e-9);  // wherever the budget is made
  const double u = 0.02, expectedDrop = 2.0 * u * u * 10.0 / std::log(10.0);
  for (const double side : {-1.0, 1.0}) {
    const double drop = atPeak.gainDbi - budgetAt(peakGhz * std::exp(side * u)).gainDbi;
    EXPECT_NEAR(drop, expectedDrop, 0.02 * expectedDrop) << side;
  }

  BudgetInputs smooth = unitDisc(40.0);
  EXPECT_FALSE(gainBudget(smooth).gainPeakGhz);
  smooth.surface = SurfaceRms{0.0, 0.0};
  EXPECT_FALSE(gainBudget(smooth).gainPeakGhz);
}

// Past a sixteenth of a wavelength each surface is warned of on its own;
// past a quarter (the worse surface, not the two combined) no gain is given.
// The wavelength is 2, so the limits hold in wavelengths, not lengths.
TEST(GainBudgetTest, RuzesRangeIsWarnedPerSurfaceAndEndsAtAQuarterWave) {
  struct Case {
    double main, sub;  // wavelengths
    int warnings;
    bool refused;
  };
  const Case cases[] = {
      {0.05, 0.05, 0, false}, {0.062, 0.062, 0, false}, {0.063, 0.0, 1, false}, {0.01, 0.07, 1, false},
      {0.07, 0.07, 2, false}, {0.2, 0.2, 2, false},     {0.26, 0.0, 1, true},   {0.0, 0.3, 1, true},
  };
  const double wavelength = 2.0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.main << ", " << c.sub << " wavelengths");
    const SurfaceRms rms{c.main * wavelength, c.sub * wavelength};
    BudgetInputs in = unitDisc(40.0);
    in.wavelength = wavelength;
    in.surface = rms;
    EXPECT_EQ(ruzeWarnings(gainBudget(in).warnings), c.warnings);
    EXPECT_EQ(gainBudget(in).warnings.size(), static_cast<std::size_t>(c.warnings));
    const std::optional<Problem> p = surfaceRmsProblem(rms, wavelength);
    ASSERT_EQ(p.has_value(), c.refused);
    if (!p) continue;
    EXPECT_EQ(p->code, ProblemCode::SurfacePastQuarterWave);
    EXPECT_EQ(p->subject, Subject::SurfaceRms);
    EXPECT_EQ(p->values, (std::vector<double>{std::max(rms.main, rms.sub), wavelength}));
  }
}

// The worked design (inches) at 12 GHz with physical optics at density 1 and
// 0.01 in and 0.07 in rms: each line from the analysis that gives it, the
// wavelength 0.2997925/(12 x 0.0254) in, and the subreflector alone past
// lambda/16 = 0.0615 in.
TEST(GainBudgetTest, WorkedDesignTakesEachLineFromItsAnalysis) {
  EvaluationRequest r;
  r.inputs = {40, 100, 10, 0.5f, LengthUnit::Inch, Geometry::RingFocus};
  r.feedBeamwidth = 100.0f;
  r.frequency = 12.0f;
  r.po = true;
  r.poDensity = 1.0;
  r.surfaceRms = SurfaceRms{0.01, 0.07};
  auto e = std::make_unique<DesignEvaluation>();
  ASSERT_EQ(evaluateDesign(r, *e), DesignFault::None);
  ASSERT_TRUE(e->po && e->budget && e->pattern);
  const GainBudget& b = *e->budget;
  const double wavelength = inchesAt(12.0);
  EXPECT_FALSE(e->blockedCentre);  // ring focus: the budget starts from the report's own GO directivity
  EXPECT_EQ(b.goDirectivityDbi, e->pattern->directivityDbi);
  EXPECT_NEAR(*lineDb(b, BudgetItem::Diffraction), e->po->po.directivityDbi - e->pattern->directivityDbi, 1e-6);
  EXPECT_EQ(*lineDb(b, BudgetItem::SubBlockage), 0.0);
  EXPECT_NEAR(*lineDb(b, BudgetItem::MainSurface), ruzeDb(0.01, wavelength), 1e-5);
  EXPECT_NEAR(*lineDb(b, BudgetItem::SubSurface), ruzeDb(0.07, wavelength), 1e-5);
  EXPECT_NEAR(*lineDb(b, BudgetItem::Mismatch), 10.0 * std::log10(1.0 - std::norm(e->po->reflection)), 1e-9);
  EXPECT_NEAR(b.gainEfficiency, std::pow(10.0, b.gainDbi / 10.0) / std::pow(kPi * 100.0 / wavelength, 2), 1e-6);
  ASSERT_TRUE(b.gainPeakGhz);
  EXPECT_NEAR(*b.gainPeakGhz, kLightMetresPerNs / (4.0 * kPi * std::hypot(0.01, 0.07) * kInch), 1e-5);
  EXPECT_EQ(ruzeWarnings(evaluationWarnings(*e)), 1);
}

}  // namespace
}  // namespace rf::evaluation

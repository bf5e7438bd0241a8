// ringfocus-report's gain budget: surface errors, struts and mismatch from the
// GO directivity to the gain, end to end.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "analysis/feed.hpp"
#include "evaluation/tolerance.hpp"
#include "report/json_report.hpp"
#include "tests/report/run_report.hpp"
#include "tests/support/test_designs.hpp"

namespace {

using rf::report::Json;
using rf::test::Args;
using rf::test::runReport;
using rf::test::ScratchDir;
using rf::test::with;

const Args kWorked{"--focal",      "40", "--diameter", "100", "--sub-diameter",   "10",  "--fd",        "0.5",
                   "--feed-level", "10", "--unit",     "in",  "--feed-beamwidth", "100", "--frequency", "12"};

constexpr double kPi = std::numbers::pi;

// The worked design with a 1 mm-class surface (0.01 in rms on both), three
// struts and physical optics: every line, each from its own closed form.
TEST(GainBudget, EveryLineFromItsSource) {
  ScratchDir dir;
  const auto run = runReport(
      dir, with(kWorked, {"--po", "--surface-rms", "0.01", "--struts", "3,1,35,90", "--json", "-o", "b.html"}));
  ASSERT_EQ(run.status, 0) << run.err;
  const Json j = Json::parse(run.out);
  const Json& b = j.at("budget");
  const double wavelength = 0.2997925 / (12.0 * 0.0254);
  const double ruze = -10.0 * std::log10(std::exp(1.0)) * std::pow(4.0 * kPi * 0.01 / wavelength, 2);
  EXPECT_NEAR(b.at("main_surface_loss_db").get<double>(), ruze, 1e-5);
  EXPECT_NEAR(b.at("sub_surface_loss_db").get<double>(), ruze, 1e-5);
  EXPECT_NEAR(b.at("surface_loss_db").get<double>(), 2.0 * ruze, 1e-5);
  const Json& g = j.at("po").at("reflection");
  const double gamma = std::hypot(g.at("re").get<double>(), g.at("im").get<double>());
  EXPECT_NEAR(b.at("mismatch_loss_db").get<double>(), 10.0 * std::log10(1.0 - gamma * gamma), 1e-5);
  EXPECT_EQ(b.at("diffraction_loss_db"), j.at("po").at("diffraction_loss_db"));
  EXPECT_EQ(b.at("strut_blockage_db"), j.at("struts").at("loss_db"));
  EXPECT_LT(b.at("strut_blockage_db").get<double>(), -0.05);
  EXPECT_NEAR(b.at("sub_blockage_db").get<double>(), 0.0, 1e-4);  // no ray lands inside the subreflector's radius
  EXPECT_EQ(b.at("go_directivity_dbi"), j.at("pattern").at("directivity_dbi"));
  double gain = b.at("go_directivity_dbi").get<double>();
  for (const Json& line : b.at("lines")) gain += line.at("db").get<double>();
  EXPECT_NEAR(b.at("gain_dbi").get<double>(), gain, 1e-4);
  const double disc = kPi * 100.0 / wavelength;
  EXPECT_NEAR(b.at("aperture_efficiency").get<double>(), std::pow(10.0, gain / 10.0) / (disc * disc), 1e-5);
  // The gain of exp(-(4 pi e/lambda)^2)/lambda^2 peaks at lambda = 4 pi e.
  EXPECT_NEAR(b.at("gain_peak_ghz").get<double>(), 0.2997925 / (4.0 * kPi * std::sqrt(2.0) * 0.01 * 0.0254), 1e-3);
  EXPECT_NE(rf::test::readFile(dir / "b.html").find("Gain budget"), std::string::npos);
}

// Without physical optics the budget still runs, its PO lines empty.
TEST(GainBudget, WithoutPhysicalOpticsThePoLinesAreEmpty) {
  ScratchDir dir;
  const auto run = runReport(dir, with(kWorked, {"--surface-rms", "0.02,0", "--json"}));
  ASSERT_EQ(run.status, 0) << run.err;
  const Json b = Json::parse(run.out).at("budget");
  EXPECT_TRUE(b.at("diffraction_loss_db").is_null());
  EXPECT_TRUE(b.at("mismatch_loss_db").is_null());
  EXPECT_EQ(b.at("sub_surface_loss_db").get<double>(), 0.0);
  EXPECT_LT(b.at("main_surface_loss_db").get<double>(), 0.0);
}

TEST(GainBudget, OptionsAreChecked) {
  const Args noFrequency{"--focal", "40", "--diameter", "100", "--sub-diameter", "10", "--fd", "0.5"};
  rf::test::expectRefused({
      {with(kWorked, {"--surface-rms", "-0.1"}), "--surface-rms"},
      {with(kWorked, {"--surface-rms", "0.1,0.1,0.1"}), "--surface-rms"},
      {with(kWorked, {"--struts", "3,1"}), "--struts"},
      {with(kWorked, {"--struts", "2.5,1,30"}), "whole number"},
      {with(kWorked, {"--struts", "3,0,30"}), "WIDTH greater than 0"},
      {with(kWorked, {"--struts", "3,1,4"}), "FOOT_RADIUS"},
      {with(kWorked, {"--struts", "3,1,51"}), "FOOT_RADIUS"},
      {with(noFrequency, {"--struts", "3,1,30"}), "--struts needs --frequency"},
      {with(noFrequency, {"--surface-rms", "0.01"}), "--surface-rms needs --frequency"},
      {with(kWorked, {"--tolerance-sweep", "feed-axial", "-1:1:0.5"}), "--tolerance-sweep needs --po"},
      {with(kWorked, {"--po", "--tolerance-sweep", "feed-lateral", "-1:1:0.5"}), "not analysed yet"},
      {with(kWorked, {"--po", "--tolerance-sweep", "sideways", "-1:1:0.5"}), "feed-axial or sub-axial"},
      {with(kWorked, {"--po", "--tolerance-sweep", "sub-axial", "1:-1:0.5"}), "--tolerance-sweep"},
  });
}

}  // namespace

namespace {

// A small axial defocus of the feed: the mean of the losses at +d and -d (the
// PO focus sits a little off the GO one, which shifts the curve) against the
// GO aperture field's phase error k d cos(psi) for the worked design.
TEST(ToleranceSweep, AxialFeedDefocusIsTheGoPhaseErrorLoss) {
  ScratchDir dir;
  const auto run =
      runReport(dir, with(kWorked, {"--po", "--tolerance-sweep", "feed-axial", "-0.3:0.3:0.15", "--json"}));
  ASSERT_EQ(run.status, 0) << run.err;
  const Json t = Json::parse(run.out).at("tolerance");
  ASSERT_EQ(t.at("offsets").size(), 5u);
  auto s = rf::test::solveAndMap(40.0f, 100.0f, 10.0f, 0.5f);
  ASSERT_TRUE(s);
  rf::illuminate(rf::PATEXP(100.0f, 10.0f, 1), s->design.PSIE, s->aperture);
  const double wavelength = 0.2997925 / (12.0 * 0.0254);
  const double design = t.at("design_gain_dbi").get<double>();
  EXPECT_NEAR(t.at("gain_dbi")[2].get<double>(), design, 1e-4);
  for (const int i : {0, 1}) {
    const double offset = -t.at("offsets")[i].get<double>();
    const double mean = 0.5 * (t.at("gain_dbi")[i].get<double>() + t.at("gain_dbi")[4 - i].get<double>()) - design;
    const double go = rf::evaluation::axialDefocusLossDb(s->aperture, offset, wavelength);
    EXPECT_NEAR(mean, go, 0.1 * std::fabs(go) + 0.005) << offset;
  }
  for (const Json& squint : t.at("squint_deg")) EXPECT_EQ(squint.get<double>(), 0.0);
}

TEST(ToleranceSweep, DropOffsetsInterpolateFromTheNearerSide) {
  const std::vector<double> x{-2, -1, 0, 1, 2}, g{9.0, 9.8, 10.0, 9.7, 9.0};
  EXPECT_NEAR(*rf::evaluation::offsetAtDrop(x, g, 10.0, 0.1), 1.0 / 3.0, 1e-12);
  // 9.5 is crossed at 1 + 0.2/0.7 and at -1 - 0.3/0.8: the nearer one.
  EXPECT_NEAR(*rf::evaluation::offsetAtDrop(x, g, 10.0, 0.5), 9.0 / 7.0, 1e-12);
  EXPECT_FALSE(rf::evaluation::offsetAtDrop(x, g, 10.0, 2.0));
}

}  // namespace

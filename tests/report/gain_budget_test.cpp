// ringfocus-report's gain budget: surface errors, struts and mismatch from the
// GO directivity to the gain, end to end.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "report/json_report.hpp"
#include "tests/report/run_report.hpp"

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
  const struct {
    Args args;
    const char* says;
  } cases[] = {
      {with(kWorked, {"--surface-rms", "-0.1"}), "--surface-rms"},
      {with(kWorked, {"--surface-rms", "0.1,0.1,0.1"}), "--surface-rms"},
      {with(kWorked, {"--struts", "3,1"}), "--struts"},
      {with(kWorked, {"--struts", "2.5,1,30"}), "whole number"},
      {with(kWorked, {"--struts", "3,0,30"}), "WIDTH greater than 0"},
      {with(kWorked, {"--struts", "3,1,4"}), "FOOT_RADIUS"},
      {with(kWorked, {"--struts", "3,1,51"}), "FOOT_RADIUS"},
      {with(noFrequency, {"--struts", "3,1,30"}), "--struts needs --frequency"},
      {with(noFrequency, {"--surface-rms", "0.01"}), "--surface-rms needs --frequency"},
  };
  ScratchDir dir;
  for (const auto& c : cases) {
    const auto run = runReport(dir, c.args);
    EXPECT_EQ(run.status, 2) << rf::test::quoted(c.args);
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
  }
}

}  // namespace

// ringfocus-report's gain budget: surface errors, struts and mismatch from the
// GO directivity to the gain, end to end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <tuple>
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
  EXPECT_EQ(b.at("sub_blockage_db").get<double>(), 0.0);  // no ray lands inside the subreflector's radius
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
      {with(kWorked, {"--tolerance-sweep", "feed-lateral", "-1:1:0.5"}), "--tolerance-sweep needs --po"},
      {with(kWorked, {"--po", "--tolerance-sweep", "sideways", "-1:1:0.5"}),
       "feed-axial, sub-axial, feed-lateral, sub-lateral or sub-tilt"},
      {with(kWorked, {"--po", "--tolerance-sweep", "sub-tilt", "1:-1:0.5"}), "--tolerance-sweep"},
      {with(kWorked, {"--po", "--tolerance-sweep", "sub-axial", "1:-1:0.5"}), "--tolerance-sweep"},
      {with(kWorked, {"--feed-offset", "0.1"}), "need --po"},
      {with(kWorked, {"--po", "--feed-offset", "0.1,0.1,0.1"}), "--feed-offset: AXIAL[,LATERAL]"},
      {with(kWorked, {"--po", "--sub-tilt", "95"}), "--sub-tilt"},
      {with(kWorked, {"--po", "--feed-offset", "0,0.1", "--sub-tilt", "1"}), "one lateral offset or tilt at a time"},
  });
}

// The antenna as built enters the budget as one line: the same change in
// gain that the tolerance sweep finds at that offset, counted from the design
// (6 GHz to be quick).
// Ruze's formula is accepted to an rms of a sixteenth of a wavelength and
// gives no gain past a quarter (the wavelength is 0.983 in at 12 GHz, 0.295
// in at 40).
TEST(GainBudget, SurfaceErrorsPastRuzesRangeAreWarnedOrRefused) {
  struct Case {
    Args extra;
    int status;
    bool warned;
  };
  const Case cases[] = {
      {{"--surface-rms", "0.05", "--frequency", "12"}, 0, false},         // lambda/20
      {{"--surface-rms", "0.01,0.07", "--frequency", "12"}, 0, true},     // the subreflector past lambda/16
      {{"--surface-rms", "0.2", "--frequency", "12"}, 0, true},           // lambda/5
      {{"--surface-rms", "1", "--frequency", "12"}, 2, false},            // about a wavelength
      {{"--surface-rms", "0.02", "--frequency", "40"}, 0, true},          // lambda/15 at 40 GHz
      {{"--surface-rms", "0.1", "--frequencies", "10:40:10"}, 2, false},  // past lambda/4 at 40 GHz
  };
  const Args design(kWorked.begin(), kWorked.end() - 2);  // without its frequency
  for (const Case& c : cases) {
    ScratchDir dir;
    const auto run = runReport(dir, with(with(design, c.extra), {"--json"}));
    ASSERT_EQ(run.status, c.status) << c.extra[1] << run.err;
    if (c.status != 0) {
      EXPECT_NE(run.err.find("--surface-rms:"), std::string::npos) << run.err;
      EXPECT_NE(run.err.find("quarter wavelength"), std::string::npos) << run.err;
      continue;
    }
    const Json j = Json::parse(run.out);
    const bool warned = std::any_of(j.at("warnings").begin(), j.at("warnings").end(),
                                    [](const Json& w) { return w.at("code") == "surface_beyond_ruze"; });
    EXPECT_EQ(warned, c.warned) << c.extra[1];
    EXPECT_TRUE(std::isfinite(j.at("budget").at("gain_dbi").get<double>()));
  }
}

TEST(GainBudget, AsBuiltOffsetsAreTheSweepsChange) {
  for (const auto& [option, value, kind] :
       {std::tuple{"--feed-offset", "0,0.4", "feed-lateral"}, std::tuple{"--sub-offset", "0.3", "sub-axial"}}) {
    ScratchDir dir;
    const std::string offset = std::string(value).substr(std::string(value).find_last_of(',') + 1);
    Args args = with(kWorked, {"--po", "--po-density", "1", option, value, "--tolerance-sweep", kind,
                               "0:" + offset + ":" + offset, "--json"});
    args[std::find(args.begin(), args.end(), std::string("--frequency")) - args.begin() + 1] = "6";
    const auto run = runReport(dir, args);
    ASSERT_EQ(run.status, 0) << run.err;
    const Json j = Json::parse(run.out);
    const Json& b = j.at("budget");
    const Json& t = j.at("tolerance");
    const double change = b.at("alignment_loss_db").get<double>();
    EXPECT_NEAR(change, t.at("gain_dbi")[1].get<double>() - t.at("gain_dbi")[0].get<double>(), 2e-4) << option;
    EXPECT_NEAR(b.at("gain_dbi").get<double>() - change, t.at("design_gain_dbi").get<double>(), 1e-4) << option;
    EXPECT_GT(std::fabs(change), 1e-3) << option;
  }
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

// The level of the design's PO E-plane pattern at an angle, less its peak,
// interpolated between the pattern's angles.
double eplaneLevelBelowPeak(const Json& po, double angleDeg) {
  const Json& angles = po.at("angle_deg");
  const Json& level = po.at("co_e_dbi");
  for (std::size_t i = 1; i < angles.size(); ++i) {
    const double a0 = angles[i - 1].get<double>(), a1 = angles[i].get<double>();
    if (angleDeg > a1) continue;
    const double t = (angleDeg - a0) / (a1 - a0);
    return level[i - 1].get<double>() + t * (level[i].get<double>() - level[i - 1].get<double>()) -
           level[0].get<double>();
  }
  return level[angles.size() - 1].get<double>() - level[0].get<double>();
}

// The feed moved across the axis in the E plane: mirror images in the yz
// plane give the same gain and opposite squints; the squint grows linearly
// with a small offset; and a small squint moves the beam without changing
// its shape, so the gain on the axis lies below the peak by the design
// beam's level at the squint angle (within 2 % of that loss: coma and the
// changed spillover).
TEST(ToleranceSweep, LateralFeedOffsetSquintsTheBeam) {
  ScratchDir dir;
  const auto run = runReport(
      dir, with(kWorked, {"--po", "--tolerance-sweep", "feed-lateral", "-0.5:0.5:0.25", "--json", "-o", "t.html"}));
  ASSERT_EQ(run.status, 0) << run.err;
  const Json j = Json::parse(run.out);
  const Json& t = j.at("tolerance");
  EXPECT_EQ(t.at("kind"), "feed-lateral");
  ASSERT_EQ(t.at("offsets").size(), 5u);
  const auto at = [&t](const char* key, std::size_t i) { return t.at(key)[i].get<double>(); };
  const double design = t.at("design_gain_dbi").get<double>();
  EXPECT_NEAR(at("gain_dbi", 2), design, 1e-4);
  EXPECT_NEAR(at("on_axis_gain_dbi", 2), design, 1e-4);
  EXPECT_NEAR(at("squint_deg", 2), 0.0, 1e-6);
  for (const std::size_t i : {0u, 1u}) {
    EXPECT_NEAR(at("gain_dbi", i), at("gain_dbi", 4 - i), 1e-4);
    EXPECT_NEAR(at("on_axis_gain_dbi", i), at("on_axis_gain_dbi", 4 - i), 1e-4);
    EXPECT_NEAR(at("squint_deg", i), -at("squint_deg", 4 - i), 1e-5);
    EXPECT_EQ(t.at("modes")[i], t.at("modes")[4 - i]);
    EXPECT_LT(at("gain_dbi", i), design);
    const double onAxisLoss = at("on_axis_gain_dbi", i) - at("gain_dbi", i);
    const double beamLevel = eplaneLevelBelowPeak(j.at("po"), std::fabs(at("squint_deg", i)));
    EXPECT_NEAR(onAxisLoss, beamLevel, 0.02 * std::fabs(beamLevel) + 0.01) << at("offsets", i);
  }
  EXPECT_NEAR(at("squint_deg", 4), 2.0 * at("squint_deg", 3), 0.01 * std::fabs(at("squint_deg", 4)));
  EXPECT_GT(std::fabs(at("squint_deg", 4)), 0.1);
  EXPECT_GT(t.at("modes")[0].get<int>(), t.at("modes")[2].get<int>());
  // The peak loses less than 0.1 dB over the sweep, the axis more than 0.5.
  EXPECT_TRUE(t.at("offset_at_0_1_db").is_null());
  EXPECT_TRUE(t.at("offset_at_0_5_db").is_null());
  const double axis01 = t.at("on_axis_offset_at_0_1_db").get<double>();
  EXPECT_GT(std::fabs(axis01), 0.0);
  EXPECT_LT(std::fabs(axis01), std::fabs(t.at("on_axis_offset_at_0_5_db").get<double>()));
  const std::string html = rf::test::readFile(dir / "t.html");
  EXPECT_NE(html.find("Gain against a lateral offset of the feed"), std::string::npos);
  EXPECT_NE(html.find("Squint of the beam"), std::string::npos);
}

// A tilt of the subreflector, in degrees, at 6 GHz to be quick: mirror
// images again, and the page labels the offset as a tilt.
TEST(ToleranceSweep, SubreflectorTiltIsLabelledInDegrees) {
  ScratchDir dir;
  const Args at6Ghz{"--focal",      "40", "--diameter", "100", "--sub-diameter",   "10",  "--fd",        "0.5",
                    "--feed-level", "10", "--unit",     "in",  "--feed-beamwidth", "100", "--frequency", "6"};
  const Args tilt = with(at6Ghz, {"--po", "--tolerance-sweep", "sub-tilt", "-1:1:1"});
  const auto run = runReport(dir, with(tilt, {"--json", "-o", "t.html"}));
  ASSERT_EQ(run.status, 0) << run.err;
  const Json t = Json::parse(run.out).at("tolerance");
  EXPECT_EQ(t.at("kind"), "sub-tilt");
  EXPECT_NEAR(t.at("gain_dbi")[0].get<double>(), t.at("gain_dbi")[2].get<double>(), 1e-4);
  EXPECT_NEAR(t.at("squint_deg")[0].get<double>(), -t.at("squint_deg")[2].get<double>(), 1e-5);
  const std::string html = rf::test::readFile(dir / "t.html");
  EXPECT_NE(html.find("Gain against a tilt of the subreflector about its vertex"), std::string::npos);
  EXPECT_NE(html.find("Tilt in the E plane, the axis towards +x (degrees)"), std::string::npos);
}

TEST(ToleranceSweep, DropOffsetsInterpolateFromTheNearerSide) {
  const std::vector<double> x{-2, -1, 0, 1, 2}, g{9.0, 9.8, 10.0, 9.7, 9.0};
  EXPECT_NEAR(*rf::evaluation::offsetAtDrop(x, g, 10.0, 0.1), 1.0 / 3.0, 1e-12);
  // 9.5 is crossed at 1 + 0.2/0.7 and at -1 - 0.3/0.8: the nearer one.
  EXPECT_NEAR(*rf::evaluation::offsetAtDrop(x, g, 10.0, 0.5), 9.0 / 7.0, 1e-12);
  EXPECT_FALSE(rf::evaluation::offsetAtDrop(x, g, 10.0, 2.0));
}

}  // namespace

// ringfocus-report --po: the options, the JSON `po` object and the HTML
// section, wired to the analysis (whose physics tests/po checks).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/json_report.hpp"
#include "tests/report/run_report.hpp"

namespace {

using rf::test::readFile;
using rf::test::runReport;
using rf::test::ScratchDir;
using rf::test::Args;
using rf::test::with;

// A complete single design that the tests extend through `with`. It leaves out --frequency, so the
// first case below can show --po refused for want of it, and each other test adds a frequency of
// its own.
const Args kWorked{"--focal",          "40",  "--diameter",   "100", "--sub-diameter", "10", "--fd", "0.5",
                   "--feed-beamwidth", "100", "--feed-level", "10",  "--unit",         "in"};

TEST(PoReport, OptionsNeedTheirPrerequisites) {
  // `says` is a fragment looked for anywhere in standard error, so a message may be reworded
  // around it, but it has to keep naming the option or the problem.
  const struct {
    Args args;
    const char* says;
  } cases[] = {
      {with(kWorked, {"--po"}), "--frequency"},
      {with(kWorked, {"--frequency", "12", "--po-density", "2"}), "--po"},
      {with(kWorked, {"--frequency", "12", "--po", "--po-density", "0"}), "--po-density"},
      {with(kWorked, {"--frequency", "12", "--po", "--po-density", "x"}), "not a number"},
      // A study's physical optics samples automatically.
      {{"--focal", "40", "--diameter", "100", "--sub-diameters", "6:14:2", "--fd", "0.5", "--frequency", "12", "--po",
        "--po-density", "2"},
       "excludes --po-density"},
  };
  ScratchDir dir;
  for (const auto& c : cases) {
    const auto run = runReport(dir, c.args);
    EXPECT_EQ(run.status, 2) << rf::test::quoted(c.args);
    EXPECT_NE(run.err.find(c.says), std::string::npos) << rf::test::quoted(c.args) << "\n" << run.err;
  }
}

TEST(PoReport, JsonObjectBesideTheGoPattern) {
  ScratchDir dir;
  const auto run = runReport(dir, with(kWorked, {"--frequency", "12", "--po", "--json"}));
  // Stop here on a failed run: without its JSON the parse below would throw and hide the message
  // the program gave.
  ASSERT_EQ(run.status, 0) << run.err;
  const auto j = rf::report::Json::parse(run.out);
  const auto& po = j.at("po");
  const auto& go = j.at("pattern");
  // The sign follows from the difference, PO minus GO: 50.0 dBi against 50.3 dBi is -0.3 dB. The
  // tolerance absorbs the rounding of the three figures.
  EXPECT_NEAR(po.at("diffraction_loss_db").get<double>(),
              po.at("po_directivity_dbi").get<double>() - go.at("directivity_dbi").get<double>(), 1e-4);
  // The patterns on the GO pattern's angles, on-axis value the directivity,
  // no cross-polarisation on the axis of symmetry (the floor).
  const std::size_t n = go.at("angle_deg").size();
  // Equal angle lists let the PO and GO curves be compared index by index; `n`, taken from the GO
  // side, then bounds each PO curve.
  EXPECT_EQ(po.at("angle_deg"), go.at("angle_deg"));
  for (const char* key : {"co_e_dbi", "co_h_dbi", "cross_45_dbi"}) EXPECT_EQ(po.at(key).size(), n) << key;
  EXPECT_EQ(po.at("co_e_dbi")[0], po.at("po_directivity_dbi"));
  EXPECT_EQ(po.at("cross_45_dbi")[0].get<double>(), -300.0);
  for (const char* plane : {"e", "h"}) {
    // A uniformly lit circular aperture has its first sidelobe near -17.6 dB, so the window from
    // -30 to -10 dB is a plausibility check for each plane and not a reference value.
    const double sidelobe = po.at("first_sidelobe_db").at(plane).get<double>();
    EXPECT_LT(sidelobe, -10.0) << plane;
    EXPECT_GT(sidelobe, -30.0) << plane;
  }
  // Fractions of the feed power, each accounted once.
  EXPECT_GT(po.at("main_intercept").get<double>(), 0.8);
  EXPECT_LT(po.at("spill_into_hole").get<double>(), po.at("spill_past_main").get<double>());
  EXPECT_NEAR(po.at("power_ratio").get<double>(), 1.0, 0.01);
  EXPECT_GT(po.at("aperture_efficiency").get<double>(), 0.5);
  EXPECT_LT(po.at("aperture_efficiency").get<double>(), 1.0);
  // No --po-density is given, so this is the default; DensityScalesTheSampling multiplies the same
  // base by 1.5.
  EXPECT_EQ(po.at("sampling").at("density").get<double>(), 1.0);
  EXPECT_GT(po.at("sampling").at("kernel_evaluations").get<double>(), 0.0);
}

TEST(PoReport, DensityScalesTheSampling) {
  ScratchDir dir;
  const auto base = runReport(dir, with(kWorked, {"--frequency", "12", "--po", "--json"}));
  const auto dense = runReport(dir, with(kWorked, {"--frequency", "12", "--po", "--po-density", "1.5", "--json"}));
  ASSERT_EQ(dense.status, 0) << dense.err;
  const auto b = rf::report::Json::parse(base.out).at("po").at("sampling");
  const auto d = rf::report::Json::parse(dense.out).at("po").at("sampling");
  // Compared without tolerance, as 1.5 is exact in binary: a base of 4 would have to give 6. The
  // node count is a whole number, so the next check asks only that it grows.
  EXPECT_EQ(d.at("nodes_per_wavelength").get<double>(), 1.5 * b.at("nodes_per_wavelength").get<double>());
  EXPECT_GT(d.at("nodes").at("main_reflector").get<int>(), b.at("nodes").at("main_reflector").get<int>());
}

TEST(PoReport, HtmlSectionOnlyWhenAsked) {
  ScratchDir dir;
  ASSERT_EQ(runReport(dir, with(kWorked, {"--frequency", "12", "--po", "-o", "po.html"})).status, 0);
  ASSERT_EQ(runReport(dir, with(kWorked, {"--frequency", "12", "-o", "go.html"})).status, 0);
  const std::string po = readFile(dir / "po.html");
  EXPECT_NE(po.find("<h2>Physical optics</h2>"), std::string::npos);
  // The quote is left open on purpose, so an id that goes on after po-pattern matches too.
  EXPECT_NE(po.find("id=\"po-pattern"), std::string::npos);
  EXPECT_NE(po.find("Diffraction loss"), std::string::npos);
  EXPECT_EQ(readFile(dir / "go.html").find("Physical optics"), std::string::npos);
  // The skip comes after the content checks, so those still count where xmllint is not installed.
  if (std::string(XMLLINT_EXECUTABLE).empty()) GTEST_SKIP() << "xmllint not installed";
  const auto lint = rf::test::xmllint(dir, "po.html");
  EXPECT_EQ(lint.status, 0) << lint.err;
}

TEST(PoReport, JsonPoIsNullWithoutTheOption) {
  ScratchDir dir;
  const auto run = runReport(dir, with(kWorked, {"--frequency", "12", "--json"}));
  ASSERT_EQ(run.status, 0);
  // `at` throws on an absent key, so this also requires the key to be present, with null as its
  // value.
  EXPECT_TRUE(rf::report::Json::parse(run.out).at("po").is_null());
}

}  // namespace

// ringfocus-report --po with the feed models, the automatic sampling and the
// warnings, end to end.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "analysis/feed.hpp"
#include "po/cut_file.hpp"
#include "po/feed_model.hpp"
#include "report/json_report.hpp"
#include "tests/report/run_report.hpp"

namespace {

using rf::report::Json;
using rf::test::readFile;
using rf::test::runReport;
using rf::test::ScratchDir;
using rf::test::Args;
using rf::test::with;

const Args kWorked{"--focal",      "40", "--diameter", "100", "--sub-diameter", "10", "--fd", "0.5",
                   "--feed-level", "10", "--unit",     "in",  "--frequency",    "12", "--po"};

bool hasWarning(const Json& j, const std::string& code) {
  for (const Json& w : j.at("warnings")) {
    if (w.at("code") == code) return !w.at("message").get<std::string>().empty();
  }
  return false;
}

TEST(PoFeedReport, FeedOptionsAreChecked) {
  const struct {
    Args args;
    const char* says;
  } cases[] = {
      {with(kWorked, {"--feed-model", "dipole"}), "--feed-model"},
      {with(kWorked, {"--feed-model", "gaussian"}), "needs one of --feed-waist"},
      {with(kWorked, {"--feed-model", "gaussian", "--feed-waist", "1", "--feed-taper", "-12,20"}), "needs one of"},
      {with(kWorked, {"--feed-model", "gaussian", "--feed-waist", "0,1"}), "--feed-waist"},
      {with(kWorked, {"--feed-model", "gaussian", "--feed-taper", "12,20"}), "--feed-taper"},
      {with(kWorked, {"--feed-model", "gaussian", "--feed-taper", "-0.5,30"}), "no Gaussian beam"},
      {with(kWorked, {"--feed-model", "gaussian", "--feed-waist", "0.1"}), "at least wavelength"},
      {with(kWorked, {"--feed-waist", "1"}), "belong to --feed-model gaussian"},
      {with(kWorked, {"--feed-model", "horn"}), "needs --feed-horn"},
      {with(kWorked, {"--feed-model", "horn", "--feed-horn", "1"}), "RADIUS,SLANT"},
      {with(kWorked, {"--feed-model", "horn", "--feed-horn", "1,0", "--feed-phase-centre", "x"}), "'fit'"},
      {with(kWorked, {"--feed-model", "horn", "--feed-horn", "3.4,20"}), "past the subreflector"},
      {with(kWorked, {"--feed-model", "gaussian", "--feed-waist", "1,4"}), "past the subreflector"},
      {with(kWorked, {"--po-density", "0.5"}), "between 0.75 and 20"},
      {{"--focal", "40", "--diameter", "100", "--sub-diameter", "10", "--fd", "0.5", "--feed-model", "horn"}, "--po"},
  };
  ScratchDir dir;
  for (const auto& c : cases) {
    const auto run = runReport(dir, c.args);
    EXPECT_EQ(run.status, 2) << rf::test::quoted(c.args);
    EXPECT_NE(run.err.find(c.says), std::string::npos) << rf::test::quoted(c.args) << "\n" << run.err;
  }
}

// The default feed converges at density 1 on the worked design: the same
// figures as --po-density 1, no warning.
TEST(PoFeedReport, AutomaticSamplingOnTheWorkedDesign) {
  ScratchDir dir;
  const Args worked = with(kWorked, {"--feed-beamwidth", "100", "--json"});
  const auto automatic = runReport(dir, worked);
  const auto fixed = runReport(dir, with(worked, {"--po-density", "1"}));
  ASSERT_EQ(automatic.status, 0) << automatic.err;
  ASSERT_EQ(fixed.status, 0) << fixed.err;
  EXPECT_EQ(automatic.err, "");
  const Json a = Json::parse(automatic.out), f = Json::parse(fixed.out);
  for (const char* key : {"po_directivity_dbi", "main_intercept", "power_ratio", "co_e_dbi"}) {
    EXPECT_EQ(a.at("po").at(key), f.at("po").at(key)) << key;
  }
  const Json& s = a.at("po").at("sampling");
  EXPECT_EQ(s.at("mode"), "automatic");
  EXPECT_EQ(s.at("converged"), true);
  EXPECT_EQ(s.at("final_density").get<double>(), 1.0);
  EXPECT_EQ(s.at("levels").size(), 3u);  // two check levels, then density 1
  EXPECT_LT(s.at("last_changes").at("directivity_db").get<double>(), 0.005);
  EXPECT_EQ(f.at("po").at("sampling").at("mode"), "fixed");
  EXPECT_TRUE(a.at("warnings").empty());
  EXPECT_EQ(a.at("po").at("feed").at("model"), "cosq");
}

// The worked design at 3 GHz (D/wavelength 25, the subreflector 2.5
// wavelengths across) has room for one check level only: the sampling rises
// above density 1 until three levels, each refining the one before, settle.
TEST(PoFeedReport, SmallAntennaIsSampledUntilConverged) {
  ScratchDir dir;
  const Args args{"--focal", "40",  "--diameter",       "100", "--sub-diameter", "10",
                  "--fd",    "0.5", "--feed-beamwidth", "100", "--feed-level",   "10",
                  "--unit",  "in",  "--frequency",      "3",   "--po",           "--json"};
  const auto run = runReport(dir, args);
  ASSERT_EQ(run.status, 0) << run.err;
  const Json s = Json::parse(run.out).at("po").at("sampling");
  EXPECT_EQ(s.at("converged"), true);
  EXPECT_GT(s.at("final_density").get<double>(), 1.0);
  ASSERT_GE(s.at("levels").size(), 3u);
  for (std::size_t i = 1; i < s.at("levels").size(); ++i)
    EXPECT_GT(s.at("levels")[i].at("density").get<double>(), s.at("levels")[i - 1].at("density").get<double>());
  EXPECT_LT(s.at("last_changes").at("directivity_db").get<double>(), 0.005);
  EXPECT_LT(s.at("last_changes").at("main_intercept").get<double>(), 0.002);
  EXPECT_LT(s.at("last_changes").at("power_ratio").get<double>(), 0.002);
}

// A 20-degree cos^q feed a few wavelengths from the subreflector: flagged in
// the JSON, on standard error and in the HTML.
TEST(PoFeedReport, FarFieldFeedInsideItsNearFieldIsFlagged) {
  ScratchDir dir;
  const auto run = runReport(dir, with(kWorked, {"--feed-beamwidth", "20", "--json", "-o", "narrow.html"}));
  ASSERT_EQ(run.status, 0) << run.err;
  const Json j = Json::parse(run.out);
  EXPECT_TRUE(hasWarning(j, "feed_near_field"));
  EXPECT_TRUE(hasWarning(j, "power_balance"));
  EXPECT_NE(run.err.find("warning: the subreflector is"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("--feed-model horn or gaussian"), std::string::npos) << run.err;
  EXPECT_NE(readFile(dir / "narrow.html").find("<div class=\"warnings\">"), std::string::npos);
  if (std::string(XMLLINT_EXECUTABLE).empty()) GTEST_SKIP() << "xmllint not installed";
  const auto lint = rf::test::xmllint(dir, "narrow.html");
  EXPECT_EQ(lint.status, 0) << lint.err;
}

// A corrugated horn of the same 20 degrees needs an aperture 6.4 wavelengths
// across under a subreflector 10 across and 3.3 away. Traced by GO, the rays
// of its -10 dB cone (90 % of a Gaussian beam's power) leave the subreflector
// for the main reflector's radii 5 to 13 in and cross the aperture's plane
// within 1.7 in of the axis: the beam goes back through the horn's own 3.2 in
// aperture. The report says so, and why the power does not balance.
TEST(PoFeedReport, HornInItsOwnReflectedBeamIsFlagged) {
  ScratchDir dir;
  const auto run = runReport(dir, with(kWorked, {"--feed-model", "horn", "--feed-horn", "3.2,0", "--json"}));
  ASSERT_EQ(run.status, 0) << run.err;
  const Json j = Json::parse(run.out);
  const Json& po = j.at("po");
  EXPECT_NEAR(po.at("feed").at("feed_beamwidth_deg").get<double>(), 20.0, 0.5);
  EXPECT_NEAR(po.at("feed").at("aperture_radius").get<double>(), 3.2, 1e-6);
  EXPECT_GT(po.at("feed_aperture_interception").get<double>(), 0.8);
  EXPECT_LT(po.at("return_loss_db").get<double>(), 10.0);
  for (const char* code : {"feed_blockage", "strong_feed_reflection", "power_balance"})
    EXPECT_TRUE(hasWarning(j, code)) << code;
  EXPECT_FALSE(hasWarning(j, "feed_near_field"));  // a horn is a field at every distance
  EXPECT_NE(run.err.find("back into it"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("back through the feed's own aperture (3.25 wavelengths"), std::string::npos) << run.err;
}

// The reflection's parts add up, and the return loss is its magnitude.
TEST(PoFeedReport, ReturnLossIsTheReflectionsMagnitude) {
  ScratchDir dir;
  const auto run = runReport(dir, with(kWorked, {"--feed-beamwidth", "100", "--json"}));
  ASSERT_EQ(run.status, 0) << run.err;
  const Json po = Json::parse(run.out).at("po");
  const Json& g = po.at("reflection");
  const auto part = [&](const char* key, const char* c) { return g.at(key).at(c).get<double>(); };
  EXPECT_NEAR(g.at("re").get<double>(), part("sub", "re") + part("main", "re"), 1e-6);
  EXPECT_NEAR(g.at("im").get<double>(), part("sub", "im") + part("main", "im"), 1e-6);
  const double magnitude = std::hypot(g.at("re").get<double>(), g.at("im").get<double>());
  EXPECT_NEAR(po.at("return_loss_db").get<double>(), -20.0 * std::log10(magnitude), 1e-4);
  EXPECT_GT(po.at("return_loss_db").get<double>(), 10.0);
}

TEST(PoFeedReport, JsonNamesTheFeedModelAndItsParameters) {
  ScratchDir dir;
  const auto gaussian =
      runReport(dir, with(kWorked, {"--feed-model", "gaussian", "--feed-waist", "1.2,-0.5", "--json"}));
  ASSERT_EQ(gaussian.status, 0) << gaussian.err;
  const Json g = Json::parse(gaussian.out).at("po").at("feed");
  EXPECT_EQ(g.at("model"), "gaussian");
  EXPECT_EQ(g.at("parameters").at("waist_radius").get<float>(), 1.2f);
  EXPECT_EQ(g.at("parameters").at("waist_position").get<double>(), -0.5);
  EXPECT_EQ(g.at("phase_centre").get<double>(), -0.5);
  const auto horn = runReport(dir, with(kWorked, {"--feed-model", "horn", "--feed-horn", "0.8,3", "--json"}));
  ASSERT_EQ(horn.status, 0) << horn.err;
  const Json h = Json::parse(horn.out).at("po").at("feed");
  EXPECT_EQ(h.at("model"), "horn");
  EXPECT_EQ(h.at("parameters").at("radius").get<float>(), 0.8f);
  EXPECT_EQ(h.at("phase_centre_fitted"), true);
  EXPECT_NEAR(h.at("phase_centre").get<double>(), 0.0, 1e-6);  // placed at the feed point
  EXPECT_GT(h.at("feed_beamwidth_deg").get<double>(), 40.0);
  EXPECT_GT(h.at("gain_dbi").get<double>(), 10.0);
  // One convention in the document: the level below the peak, as typed.
  const Json whole = Json::parse(horn.out);
  EXPECT_EQ(h.at("feed_level_db").get<double>(), 10.0);
  EXPECT_EQ(whole.at("feed").at("feed_level_db").get<double>(), 10.0);
  EXPECT_EQ(whole.at("inputs").at("feed_level_db").get<double>(), 10.0);
}

// A feed model lights the GO analysis too: its losses differ from the cos^q
// feed's, the GO directivity is the dialog's formula, 20 log10(pi D/lambda)
// plus spillover and taper, with them, and the cosq model changes nothing.
TEST(PoFeedReport, TheFeedModelGivesTheGoLossesAndDirectivity) {
  ScratchDir dir;
  const Args given = with(kWorked, {"--feed-beamwidth", "100", "--po-density", "1", "--json"});
  const auto plain = runReport(dir, given);
  const auto cosq = runReport(dir, with(given, {"--feed-model", "cosq"}));
  const auto gaussian = runReport(dir, with(given, {"--feed-model", "gaussian", "--feed-taper", "-12,53.13"}));
  for (const auto* run : {&plain, &cosq, &gaussian}) ASSERT_EQ(run->status, 0) << run->err;
  const Json p = Json::parse(plain.out), c = Json::parse(cosq.out), g = Json::parse(gaussian.out);
  EXPECT_EQ(c.at("feed"), p.at("feed"));
  EXPECT_EQ(c.at("pattern").at("directivity_dbi"), p.at("pattern").at("directivity_dbi"));
  EXPECT_EQ(p.at("feed").at("model"), "cosq");
  const Json& feed = g.at("feed");
  EXPECT_EQ(feed.at("model"), "gaussian");
  EXPECT_GT(std::fabs(feed.at("taper_db").get<double>() - p.at("feed").at("taper_db").get<double>()), 0.01);
  const double wavelength = g.at("pattern").at("wavelength").get<double>();
  const double disc = 20.0 * std::log10(std::numbers::pi * 100.0 / wavelength);
  EXPECT_NEAR(g.at("pattern").at("directivity_dbi").get<double>(),
              disc + feed.at("spillover_db").get<double>() + feed.at("taper_db").get<double>(), 0.01);
  EXPECT_NEAR(g.at("po").at("diffraction_loss_db").get<double>(),
              g.at("po").at("po_directivity_dbi").get<double>() - g.at("pattern").at("directivity_dbi").get<double>(),
              1e-4);
}

// --cut: three cuts our reader reads back, |E|^2 the directivity on the axis
// and the 45-degree cross-polar level of the JSON.
TEST(PoFeedReport, CutFileHoldsTheDirectivityPattern) {
  ScratchDir dir;
  const auto run = runReport(dir, with(kWorked, {"--feed-beamwidth", "100", "--json", "--cut", "antenna.cut"}));
  ASSERT_EQ(run.status, 0) << run.err;
  const Json po = Json::parse(run.out).at("po");
  std::string problem;
  const auto cuts = rf::po::readCuts(readFile(dir / "antenna.cut"), problem);
  ASSERT_TRUE(cuts) << problem;
  ASSERT_EQ(cuts->size(), 3u);
  EXPECT_EQ((*cuts)[1].phiDeg, 45.0);
  EXPECT_EQ((*cuts)[0].co.size(), po.at("angle_deg").size());
  const auto dbi = [](std::complex<double> e) { return 10.0 * std::log10(std::norm(e)); };
  EXPECT_NEAR(dbi((*cuts)[0].co[0]), po.at("po_directivity_dbi").get<double>(), 1e-4);
  EXPECT_NEAR(dbi((*cuts)[2].co[0]), po.at("po_directivity_dbi").get<double>(), 1e-4);
  EXPECT_NEAR(dbi((*cuts)[1].cross[100]), po.at("cross_45_dbi")[100].get<double>(), 1e-4);
  EXPECT_NEAR(dbi((*cuts)[0].co[200]), po.at("co_e_dbi")[200].get<double>(), 1e-4);
}

// The report's own cos^q feed written as a .cut file and given back as a
// table: the same physical optics to 0.001 dB, warned as a far-field pattern
// like the cos^q feed; a CSV with cross-polar columns says they are unused.
TEST(PoFeedReport, TableFeedFromFiles) {
  ScratchDir dir;
  const double wavelength = 0.299792458 / 12.0 / 0.0254;
  const rf::po::CosqFeed cosq(rf::PATEXP(100.0f, 10.0f, 1), 2.0 * std::numbers::pi / wavelength);
  std::vector<double> deg;
  std::vector<rf::po::FarField> field;
  for (int i = 0; i <= 720; ++i) {
    deg.push_back(0.25 * i);
    field.push_back(cosq.farField(deg.back() * std::numbers::pi / 180.0));
  }
  std::ofstream(dir / "feed.cut") << rf::po::writeCuts(rf::po::ludwigCuts(deg, field, 1.0, "cos^q feed"));
  const Args base = with(kWorked, {"--feed-beamwidth", "100", "--json"});
  const auto reference = runReport(dir, base);
  const auto table = runReport(dir, with(base, {"--feed-model", "table", "--feed-pattern", "feed.cut"}));
  ASSERT_EQ(table.status, 0) << table.err;
  const Json a = Json::parse(reference.out), b = Json::parse(table.out);
  EXPECT_NEAR(b.at("po").at("po_directivity_dbi").get<double>(), a.at("po").at("po_directivity_dbi").get<double>(),
              0.001);
  EXPECT_EQ(b.at("po").at("feed").at("model"), "table");
  EXPECT_NEAR(b.at("po").at("feed").at("phase_centre").get<double>(), 0.0, 1e-6);

  std::ofstream(dir / "feed.csv") << "theta,e_db,e_deg,h_db,h_deg,x_db,x_deg\n0,0,0,0,0,-60,0\n30,-3,0,-3.5,0,-40,0\n"
                                     "60,-12,0,-13,0,-35,0\n90,-25,0,-27,0,-40,0\n";
  const auto csv = runReport(dir, with(kWorked, {"--feed-model", "table", "--feed-pattern", "feed.csv", "--json"}));
  ASSERT_EQ(csv.status, 0) << csv.err;
  EXPECT_TRUE(hasWarning(Json::parse(csv.out), "pattern_content_unused"));
  EXPECT_NE(csv.err.find("45-degree cross-polar"), std::string::npos) << csv.err;
  const auto missing = runReport(dir, with(kWorked, {"--feed-model", "table", "--feed-pattern", "none.cut"}));
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("cannot read none.cut"), std::string::npos) << missing.err;
}

}  // namespace

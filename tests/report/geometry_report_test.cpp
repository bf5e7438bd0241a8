// ringfocus-report --geometry: each geometry's report end to end, the
// options that go with it and those it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/json_report.hpp"
#include "tests/report/run_report.hpp"

namespace {

using rf::test::Args;
using rf::test::readFile;
using rf::test::runReport;
using rf::test::ScratchDir;
using rf::test::with;
using rf::test::xmllint;

// tan(theta_m/2) = 100/160 and tan(theta_f/2) = 1/4: M = 5/2.
const Args kInputs{"--focal", "40", "--diameter", "100", "--sub-diameter", "10", "--fd", "1"};

// Scans the report's dimension lines and returns the value of the first one with this key. A
// missing key is recorded with ADD_FAILURE, since gtest's fatal assertions need a void function;
// the caller then carries on with the 0 returned below, so its own comparison fails as well.
float lineValue(const rf::report::Json& j, const std::string& key) {
  for (const auto& line : j["dimension_report"]) {
    if (line["key"] == key) return line["value"].get<float>();
  }
  ADD_FAILURE() << "no line " << key;
  return 0.0f;
}

TEST(GeometryReport, EachGeometryReportsItsOwnOptics) {
  // Fatal, so the test stops here instead of failing later on every page it tries to check.
  ASSERT_STRNE(XMLLINT_EXECUTABLE, "") << "xmllint was not found when configuring: install libxml2-utils";
  const struct {
    const char* geometry;
    float eccentricity;  // (M+1)/(M-1) and (M-1)/(M+1)
    const char* heading;
  } cases[] = {{"cassegrain", 7.0f / 3.0f, "Classical Cassegrain antenna"},
               {"gregorian", 3.0f / 7.0f, "Classical Gregorian antenna"}};
  ScratchDir dir;
  for (const auto& c : cases) {
    // Names the geometry in each failure below, including those recorded inside lineValue, which
    // knows only the key.
    SCOPED_TRACE(c.geometry);
    const Args args = with(kInputs, {"--geometry", c.geometry, "--frequency", "3"});
    const auto json = runReport(dir, with(args, {"--json", "-o", "r.html"}));
    // Has to come before the parse: without a finished report, parsing would throw and hide the
    // program's own message.
    ASSERT_EQ(json.status, 0) << json.err;
    const auto j = rf::report::Json::parse(json.out);
    EXPECT_EQ(j["geometry"], c.geometry);
    // Both geometries share this value and the next: (100/160)/(1/4) = 2.5, and 2.5 times the
    // focal length 40 gives 100, which is also the feed's f/D of 1 times the diameter 100. The
    // eccentricity is what tells them apart: 3.5/1.5 = 7/3 against 1.5/3.5 = 3/7.
    EXPECT_FLOAT_EQ(lineValue(j, "magnification"), 2.5f);
    EXPECT_FLOAT_EQ(lineValue(j, "equivalent_focal_length"), 100.0f);
    EXPECT_NEAR(lineValue(j, "eccentricity"), c.eccentricity, 1e-6);
    EXPECT_LT(j["feed"]["blockage_db"].get<float>(), 0.0f);
    // Losses in dB add because the factors behind them multiply. The tolerance leaves room for
    // rounding in the three float terms.
    const float total = j["feed"]["spillover_db"].get<float>() + j["feed"]["taper_db"].get<float>() +
                        j["feed"]["blockage_db"].get<float>();
    EXPECT_NEAR(j["feed"]["total_db"].get<float>(), total, 1e-5);
    // Both passes use the same file name, so the heading looked for below also shows that the page
    // belongs to this geometry and is not left from the pass before.
    const std::string html = readFile(dir / "r.html");
    EXPECT_EQ(xmllint(dir, "r.html").status, 0);
    for (const char* text : {c.heading, "Magnification:", "2.50000", "Equivalent focal length:", "Blockage"})
      EXPECT_NE(html.find(text), std::string::npos) << text;
    EXPECT_EQ(html.find("focal ring"), std::string::npos);
  }
}

// Compares the two outputs as whole strings, so naming the default geometry may not change a
// single character of the report.
TEST(GeometryReport, TheRingFocusStaysTheDefault) {
  ScratchDir dir;
  const auto plain = runReport(dir, with(kInputs, {"--json"}));
  const auto named = runReport(dir, with(kInputs, {"--json", "--geometry", "ring-focus"}));
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(plain.out, named.out);
  EXPECT_EQ(rf::report::Json::parse(plain.out)["geometry"], "ring-focus");
}

// A refusal means status 2, the reason on standard error and nothing on standard output. The hole
// radius of 50 is the boundary case: it equals half the diameter of 100 and is already too large.
// The last row spells out its arguments because kInputs carries a single --sub-diameter, where
// that row gives a range of them.
TEST(GeometryReport, BadGeometryOptionsAreRefused) {
  const struct {
    Args args;
    const char* says;
  } cases[] = {
      {with(kInputs, {"--geometry", "hyperbolic"}), "--geometry"},
      {with(kInputs, {"--geometry", "cassegrain", "--machining", "m.txt", "0", "10", "1"}), "ring-focus geometry"},
      {with(kInputs, {"--geometry", "gregorian", "--sub-tor", "s.tor", "4", "0", "10", "5"}), "ring-focus geometry"},
      {with(kInputs, {"--geometry", "gregorian", "--step", "a.step", "--with-extension"}), "ring-focus geometry"},
      {with(kInputs, {"--no-blockage"}), "--po"},
      {with(kInputs, {"--main-hole-radius", "50"}), "less than the main reflector's radius"},
      {with(kInputs, {"--main-hole-radius", "-1"}), "0 or greater"},
      {with(kInputs, {"--compare-geometries", "--geometry", "cassegrain"}), "excludes"},
      {with(kInputs, {"--compare-geometries", "--sub-table", "s.dat", "0", "10", "3"}), "comparison only"},
      {{"--focal", "40", "--diameter", "100", "--sub-diameters", "8:12:2", "--fd", "1", "--compare-geometries"},
       "excludes"},
  };
  ScratchDir dir;
  // The checks are non-fatal, so one wrong row does not hide the rows after it; each failure
  // prints its arguments.
  for (const auto& c : cases) {
    const auto run = runReport(dir, c.args);
    EXPECT_EQ(run.status, 2) << rf::test::quoted(c.args);
    EXPECT_NE(run.err.find(c.says), std::string::npos) << rf::test::quoted(c.args) << "\n" << run.err;
    EXPECT_EQ(run.out, "") << rf::test::quoted(c.args);
  }
}

// A feed wider than the main reflector's rim angle has no classical design.
TEST(GeometryReport, DesignWithoutSolutionSaysWhy) {
  ScratchDir dir;
  // Here tan(theta_f/2) = 1/(4 * 0.3) = 0.833 against 0.625 for the main reflector: half angles of
  // about 79.6 and 64.0 degrees, a magnification of 0.75.
  const auto run = runReport(
      dir, {"--focal", "40", "--diameter", "100", "--sub-diameter", "10", "--fd", "0.3", "--geometry", "cassegrain"});
  // Status 1, not 2: the options are well formed, but no design comes out of them.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "ringfocus-report: No solution for this design: the feed's half subtended angle must be less than the "
            "main reflector's rim half angle\n");
}

}  // namespace

namespace {

// The comparison holds each geometry's own report for the one feed: the
// Cassegrain's is the single design's with that feed given.
TEST(GeometryReport, ComparisonHoldsEachGeometrysReportForOneFeed) {
  ASSERT_STRNE(XMLLINT_EXECUTABLE, "") << "xmllint was not found when configuring: install libxml2-utils";
  ScratchDir dir;
  const Args args = with(kInputs, {"--frequency", "3"});
  const auto run = runReport(dir, with(args, {"--compare-geometries", "--json", "-o", "c.html"}));
  ASSERT_EQ(run.status, 0) << run.err;
  const auto j = rf::report::Json::parse(run.out);
  EXPECT_EQ(j["kind"], "comparison");
  // Fatal because the loop and the lines after it index the three entries by position.
  ASSERT_EQ(j["comparison"].size(), 3u);
  const char* order[] = {"ring-focus", "cassegrain", "gregorian"};
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(j["comparison"][i]["geometry"], order[i]);
  const auto& cassegrain = j["comparison"][1];
  // The inputs give no feed beamwidth, so it is taken from the comparison's own report. Passing on
  // the JSON text of the number avoids a rounding that would break the exact equality below.
  const std::string feed = cassegrain["inputs"]["feed_beamwidth_deg"].dump();
  const auto single = runReport(dir, with(args, {"--geometry", "cassegrain", "--feed-beamwidth", feed, "--json"}));
  ASSERT_EQ(single.status, 0) << single.err;
  // Compares the whole report, its echoed inputs included, not just the main figures.
  EXPECT_EQ(rf::report::Json::parse(single.out), cassegrain);
  EXPECT_EQ(j["comparison"][0]["inputs"]["feed_beamwidth_deg"], cassegrain["inputs"]["feed_beamwidth_deg"]);
  EXPECT_EQ(xmllint(dir, "c.html").status, 0);
  const std::string html = readFile(dir / "c.html");
  for (const char* text : {"Ring-focus", "Cassegrain", "Gregorian", "Blockage", "First sidelobe, GO", "<svg "})
    EXPECT_NE(html.find(text), std::string::npos) << text;
}

// On standard error each warning of a comparison names the geometry it is
// about: here the frequency typed in hertz, which every geometry warns of.
TEST(GeometryReport, ComparisonWarningsNameTheirGeometry) {
  ScratchDir dir;
  const auto run = runReport(dir, with(kInputs, {"--frequency", "12e9", "--compare-geometries", "--json"}));
  // A warning leaves the status at 0; only the text on standard error shows it.
  ASSERT_EQ(run.status, 0) << run.err;
  for (const char* geometry : {"ring-focus", "cassegrain", "gregorian"}) {
    // The text stops before the size in wavelengths, so the test fixes the prefix and the
    // geometry's name but not the figure.
    const std::string lead = std::string("ringfocus-report: warning: ") + geometry + ": the main reflector is ";
    EXPECT_NE(run.err.find(lead), std::string::npos) << run.err;
  }
}

}  // namespace

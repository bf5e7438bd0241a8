// ringfocus-report --shape: the shaped pair's report end to end, its surface
// tables against its dimension lines, a tabulated target against the
// equivalent law, and the requests it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <sstream>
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

const Args kWorked{"--focal", "40",  "--diameter", "100", "--sub-diameter",   "10",
                   "--fd",    "0.5", "--unit",     "in",  "--feed-beamwidth", "100"};

float lineValue(const rf::report::Json& j, const std::string& key) {
  for (const auto& line : j["dimension_report"]) {
    if (line["key"] == key) return line["value"].get<float>();
  }
  return NAN;
}

// The node heights of a TOR file: each real_variable's value but the
// offset's.
std::vector<double> torHeights(const std::string& text) {
  std::vector<double> heights;
  for (std::size_t at = text.find("value"); at != std::string::npos; at = text.find("value", at + 1))
    heights.push_back(std::stod(text.substr(text.find(':', at) + 1)));
  heights.erase(heights.begin());
  return heights;
}

// The heights of a table's rows, after its heading lines (two of a surface
// table, three of the machining table).
std::vector<double> tableHeights(const std::string& text, int headings = 2) {
  std::istringstream in(text);
  std::string line;
  for (int i = 0; i < headings; ++i) std::getline(in, line);
  std::vector<double> heights;
  double radius = 0.0, height = 0.0;
  while (in >> radius >> height) heights.push_back(height);
  return heights;
}

TEST(ShapeReport, ReportsThePairItsChecksAndTablesThatAgreeWithItsDimensions) {
  ASSERT_STRNE(XMLLINT_EXECUTABLE, "") << "xmllint was not found when configuring: install libxml2-utils";
  ScratchDir dir;
  const auto run = runReport(
      dir,
      with(kWorked,
           {"--shape",     "taper:20",     "--json", "-o",         "r.html", "--sub-table", "s.dat",     "0",     "10",
            "3",           "--main-table", "m.dat",  "5",          "100",    "2",           "--sub-tor", "s.tor", "in",
            "0",           "10",           "3",      "--main-tor", "m.tor",  "in",          "5",         "100",   "2",
            "--machining", "mach.txt",     "0",      "10",         "10"}));
  ASSERT_EQ(run.status, 0) << run.err;
  const auto j = rf::report::Json::parse(run.out);
  const auto& s = j["shaping"];
  EXPECT_EQ(s["target"], "taper:20");
  EXPECT_LT(s["path_length_error"].get<double>(), 1e-7);
  EXPECT_LT(s["aperture_power_error"].get<double>(), 1e-3);
  // The feed's power outside its cone: 1 - 10^(SPILL/10).
  EXPECT_NEAR(s["feed_power_missing_subreflector"].get<double>(),
              1.0 - std::pow(10.0, j["feed"]["spillover_db"].get<double>() / 10.0), 1e-6);
  EXPECT_TRUE(std::isnan(lineValue(j, "eccentricity")));
  // The subreflector's vertex is the feed's height plus its distance; the
  // main reflector keeps its inner edge on the vertex plane and ends at its
  // depth.
  const std::vector<double> sub = tableHeights(readFile(dir / "s.dat"));
  const std::vector<double> main = tableHeights(readFile(dir / "m.dat"));
  ASSERT_EQ(sub.size(), 3u);
  ASSERT_EQ(main.size(), 2u);
  EXPECT_NEAR(sub[0], lineValue(j, "vertex_to_feed") + lineValue(j, "feed_to_subreflector"), 1e-4);
  EXPECT_NEAR(main[0], 0.0, 1e-6);
  EXPECT_NEAR(main[1], lineValue(j, "main_depth"), 1e-4);
  // The TOR files hold the same surfaces, the machining table the
  // subreflector's depth from its vertex to its rim.
  const std::vector<double> subTor = torHeights(readFile(dir / "s.tor")), mainTor = torHeights(readFile(dir / "m.tor"));
  ASSERT_EQ(subTor.size(), sub.size());
  ASSERT_EQ(mainTor.size(), main.size());
  for (std::size_t i = 0; i < sub.size(); ++i) EXPECT_NEAR(subTor[i], sub[i], 1e-5);
  for (std::size_t i = 0; i < main.size(); ++i) EXPECT_NEAR(mainTor[i], main[i], 1e-5);
  const std::vector<double> depths = tableHeights(readFile(dir / "mach.txt"), 3);
  ASSERT_EQ(depths.size(), 2u);
  EXPECT_NEAR(depths.back(), sub.back() - sub.front(), 2e-3);
  EXPECT_EQ(rf::test::xmllint(dir, "r.html").status, 0);
  const std::string html = readFile(dir / "r.html");
  EXPECT_NE(html.find("<caption>Shaping</caption>"), std::string::npos);
  EXPECT_EQ(html.find("focal ring"), std::string::npos);
}

TEST(ShapeReport, TableOfAConstantIsTheUniformTarget) {
  ScratchDir dir;
  rf::test::writeFile(dir / "flat.txt", "# radius/R  amplitude\n0 2\n0.5 2\n1 2\n");
  const auto table = runReport(dir, with(kWorked, {"--shape", "table:flat.txt", "--frequency", "12", "--json"}));
  const auto uniform = runReport(dir, with(kWorked, {"--shape", "uniform", "--frequency", "12", "--json"}));
  ASSERT_EQ(table.status, 0) << table.err;
  ASSERT_EQ(uniform.status, 0) << uniform.err;
  const auto t = rf::report::Json::parse(table.out), u = rf::report::Json::parse(uniform.out);
  EXPECT_EQ(t["shaping"]["target"], "table");
  EXPECT_EQ(t["aperture"]["AMPF"], u["aperture"]["AMPF"]);
  EXPECT_EQ(t["pattern"]["directivity_dbi"], u["pattern"]["directivity_dbi"]);
}

// A feed given as a table of the cos^q pattern's own levels shapes the pair
// the cos^q feed does: the synthesis takes the model's far field.
TEST(ShapeReport, TableFeedOfTheCosqPatternShapesTheSamePair) {
  ScratchDir dir;
  const double q = -0.5 / std::log10(std::cos(25.0 * std::numbers::pi / 180.0));
  std::string csv;
  for (int deg = 0; deg <= 180; ++deg) {
    const double level = 20.0 * std::log10(std::max(std::pow(std::cos(deg * std::numbers::pi / 360.0), q), 1e-15));
    char row[96];
    std::snprintf(row, sizeof row, "%d,%.6f,0,%.6f,0\n", deg, level, level);
    csv += row;
  }
  rf::test::writeFile(dir / "feed.csv", csv);
  const Args shaped = with(kWorked, {"--frequency", "12", "--po", "--shape", "uniform", "--json"});
  const auto table =
      runReport(dir, with(shaped, {"--feed-model", "table", "--feed-pattern", "feed.csv", "--feed-phase-centre", "0"}));
  const auto cosq = runReport(dir, shaped);
  ASSERT_EQ(table.status, 0) << table.err;
  ASSERT_EQ(cosq.status, 0) << cosq.err;
  const auto t = rf::report::Json::parse(table.out), c = rf::report::Json::parse(cosq.out);
  EXPECT_EQ(t["feed"]["model"], "table");
  EXPECT_NEAR(t["feed"]["taper_db"].get<double>(), c["feed"]["taper_db"].get<double>(), 1e-4);
  EXPECT_NEAR(t["po"]["po_directivity_dbi"].get<double>(), c["po"]["po_directivity_dbi"].get<double>(), 1e-3);
  EXPECT_NEAR(lineValue(t, "feed_to_subreflector"), lineValue(c, "feed_to_subreflector"), 1e-5);
}

TEST(ShapeReport, RefusesWhatItCannotShape) {
  ScratchDir dir;
  rf::test::writeFile(dir / "bad.txt", "0 1\n0.5 x\n");
  rf::test::writeFile(dir / "short.txt", "0.3 1\n1 1\n");
  rf::test::expectRefused({
      {with(kWorked, {"--shape", "flat"}), "--shape flat: uniform, taper:DB or table:FILE"},
      {with(kWorked, {"--shape", "taper:-3"}), "--shape taper:DB needs DB from 0 to 60"},
      {with(kWorked, {"--shape", "table:" + (dir / "none.txt").string()}), "cannot read"},
      {with(kWorked, {"--shape", "table:" + (dir / "bad.txt").string()}), "line 2 is not two numbers"},
      {with(kWorked, {"--shape", "table:" + (dir / "short.txt").string()}), "must cover the lit aperture"},
      {with(kWorked, {"--shape", "uniform", "--geometry", "cassegrain"}), "--shape synthesises a ring-focus pair"},
      {with(kWorked, {"--shape", "uniform", "--step", "s.step", "--with-extension"}), "ends at its rim"},
      {{"--focal", "40", "--diameter", "100", "--sub-diameters", "8:12:2", "--fd", "0.5", "--shape", "uniform"},
       "--shape"},
  });
  // A feed 20 degrees wide has no power for most of the subreflector: the
  // pair is refused, not drawn wrong.
  const auto narrow = runReport(dir, {"--focal", "40", "--diameter", "100", "--sub-diameter", "10", "--fd", "0.5",
                                      "--feed-beamwidth", "20", "--shape", "uniform", "--json"});
  EXPECT_EQ(narrow.status, 1);
  EXPECT_NE(narrow.err.find("the feed cannot make this aperture"), std::string::npos) << narrow.err;
  EXPECT_EQ(narrow.out, "");
}

}  // namespace

// ringfocus-report --monte-carlo: the options, the JSON object, the draws'
// CSV and a run in parts joined by --merge (the statistics' checks are in
// tests/evaluation).
#include <gtest/gtest.h>

#include <fstream>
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

// The worked design at 6 GHz, PO at density 1, errors along the axis only
// (bodies of revolution, fast) and a surface error.
const Args kWorked{
    "--focal", "40", "--diameter",  "100", "--sub-diameter", "10",           "--fd", "0.5", "--feed-beamwidth", "100",
    "--unit",  "in", "--frequency", "6",   "--po",           "--po-density", "1"};
// The five alignment sigmas come in the order of the CSV's columns: feed axial 0.1, feed lateral
// 0, sub axial 0.05, sub lateral 0, sub tilt 0. The sixth, 0.01, is the surface error. A fixed
// seed is needed because the parts run as separate processes and must draw the same antennas as
// the whole run.
const Args kDrawn{"--monte-carlo", "6", "--tolerance-sigmas", "0.1,0,0.05,0,0,0.01", "--seed", "3"};

TEST(MonteCarloReport, OptionsAreRefusedWithTheirReason) {
  const Args noPo{"--focal", "40", "--diameter", "100", "--sub-diameter", "10", "--fd", "0.5", "--frequency", "6"};
  // Each row pairs a command line with words from its refusal. The rows break one rule at a time:
  // the draws need --po, the two main options need each other, and four sigmas are one too few.
  rf::test::expectRefused({
      {with(noPo, {"--monte-carlo", "4", "--tolerance-sigmas", "0.1,0,0,0,0"}), "--po"},
      {with(kWorked, {"--monte-carlo", "4"}), "--tolerance-sigmas"},
      {with(kWorked, {"--tolerance-sigmas", "0.1,0,0,0,0"}), "--monte-carlo"},
      {with(kWorked, {"--monte-carlo", "0", "--tolerance-sigmas", "0.1,0,0,0,0"}), "whole number"},
      {with(kWorked, {"--monte-carlo", "4", "--tolerance-sigmas", "0.1,0,0,0"}), "FEED_AXIAL"},
      {with(kWorked, {"--monte-carlo", "4", "--tolerance-sigmas", "0.1,0,0,0,-1"}), "each 0 or more"},
      {with(kWorked, {"--monte-carlo", "4", "--tolerance-sigmas", "0,0,0,0,20"}), "SUB_TILT"},
      {with(kWorked, {"--monte-carlo", "4", "--tolerance-sigmas", "0.1,0,0,0,0", "--shard", "1/2"}),
       "--csv FILE or --json"},
      {with(kWorked, {"--shard", "1/2", "--json"}), "needs a trade study"},
  });
}

// The run in two parts, joined, is the run: the same draws, and statistics
// and CSV to the JSON's single precision; the draws' CSV holds each
// antenna's moves and gain.
TEST(MonteCarloReport, PartsJoinedAreTheWholeRun) {
  ScratchDir dir;
  // One run gives both references, the JSON on standard output and the CSV in the scratch folder.
  const auto whole = runReport(dir, with(with(kWorked, kDrawn), {"--json", "--csv", "whole.csv"}));
  ASSERT_EQ(whole.status, 0) << whole.err;
  const auto j = rf::report::Json::parse(whole.out);
  // A reference into j, which must stay alive to the end of the test.
  const auto& mc = j.at("monte_carlo");
  EXPECT_EQ(mc.at("statistics").at("draws"), 6);
  EXPECT_EQ(mc.at("draws").at("index").size(), 6u);
  // A sigma of 0 must give exactly 0, not a small number, so the comparison has no tolerance.
  for (const auto& x : mc.at("draws").at("feed_lateral")) EXPECT_EQ(x.get<double>(), 0.0);
  // The first character of the shard names its file: 1/2 is saved as part1.json.
  for (const char* k : {"1/2", "2/2"}) {
    const auto part = runReport(dir, with(with(kWorked, kDrawn), {"--shard", k, "--json"}));
    ASSERT_EQ(part.status, 0) << part.err;
    std::ofstream(dir.path() / (std::string("part") + k[0] + ".json")) << part.out;
  }
  // The parts are given in reverse, so the equality of the draws below also shows that the order
  // of the files does not matter. The design's options are not repeated: the parts carry what the
  // merge needs.
  const auto merged =
      runReport(dir, {"--merge", "part2.json", "part1.json", "--json", "--csv", "merged.csv", "-o", "merged.html"});
  ASSERT_EQ(merged.status, 0) << merged.err;
  const auto m = rf::report::Json::parse(merged.out);
  EXPECT_EQ(m.at("kind"), "monte_carlo");
  EXPECT_NE(readFile(dir.path() / "merged.html").find("<h2>Gain at a confidence level</h2>"), std::string::npos);
  // The draws must match to the last digit and in the same order; only the statistics are allowed
  // a tolerance.
  EXPECT_EQ(m.at("monte_carlo").at("draws"), mc.at("draws"));
  const auto& joined = m.at("monte_carlo").at("statistics");
  for (const char* key : {"mean_loss_db", "mean_gain_dbi", "gain_standard_deviation_db", "rss_mean_loss_db"})
    EXPECT_NEAR(joined.at(key).get<double>(), mc.at("statistics").at(key).get<double>(), 1e-5) << key;
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(joined.at("gain_at_confidence_dbi")[i].get<double>(),
                mc.at("statistics").at("gain_at_confidence_dbi")[i].get<double>(), 1e-5);
  }
  std::istringstream wholeCsv(readFile(dir.path() / "whole.csv")), mergedCsv(readFile(dir.path() / "merged.csv"));
  std::string line, other;
  std::getline(wholeCsv, line);
  std::getline(mergedCsv, other);
  EXPECT_EQ(line, "index,feed_axial,feed_lateral,sub_axial,sub_lateral,sub_tilt_deg,gain_dbi,squint_deg,converged");
  EXPECT_EQ(other, line);
  int rows = 0;
  // Reads the two files in step. The count of rows guards the comparison, since a file that ended
  // early would otherwise pass with few or no values compared.
  for (; std::getline(wholeCsv, line) && std::getline(mergedCsv, other); ++rows) {
    std::istringstream a(line), b(other);
    std::string x, y;
    while (std::getline(a, x, ',') && std::getline(b, y, ',')) EXPECT_NEAR(std::stod(x), std::stod(y), 2e-5);
  }
  EXPECT_EQ(rows, 6);
  // One part alone, or a part twice, makes no run.
  const auto missing = runReport(dir, {"--merge", "part1.json", "--json"});
  // Status 2 is the same as for a refused option.
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("part 2 of 2 is in no file"), std::string::npos) << missing.err;
  const auto twice = runReport(dir, {"--merge", "part1.json", "part1.json", "--json"});
  EXPECT_NE(twice.err.find("hold the same part"), std::string::npos) << twice.err;
}

// Another seed, other antennas; the same seed, the same report.
TEST(MonteCarloReport, SeedFixesTheAntennas) {
  ScratchDir dir;
  const Args base = with(kWorked, {"--monte-carlo", "3", "--tolerance-sigmas", "0.1,0,0,0,0", "--json"});
  const auto a = runReport(dir, with(base, {"--seed", "5"}));
  const auto b = runReport(dir, with(base, {"--seed", "5"}));
  const auto c = runReport(dir, with(base, {"--seed", "6"}));
  ASSERT_EQ(a.status, 0) << a.err;
  // Returns a copy of the array, as the parsed document is gone when the lambda ends.
  const auto draws = [](const std::string& out) {
    return rf::report::Json::parse(out).at("monte_carlo").at("draws").at("feed_axial");
  };
  EXPECT_EQ(draws(a.out), draws(b.out));
  // One differing draw of the three is enough to pass.
  EXPECT_NE(draws(a.out), draws(c.out));
}

}  // namespace

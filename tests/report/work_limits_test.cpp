// Work far past what a design needs is refused before it starts, with the
// estimate and the limit; figures that are not finite numbers are never
// printed as results, and a trade study never picks such a design or one
// whose best feed lies at an end of the search.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "report/json_report.hpp"
#include "tests/report/run_report.hpp"

namespace {

using rf::report::Json;
using rf::test::readFile;
using rf::test::runReport;
using rf::test::ScratchDir;
using rf::test::Args;
using rf::test::with;

// It gives no frequency, so a case that needs one adds its own through with().
const Args kWorkedInches{"--focal", "40", "--diameter", "100", "--sub-diameter", "10", "--fd", "0.5", "--unit", "in"};

TEST(WorkLimits, WorkPastTheLimitIsRefusedBeforeItStarts) {
  // Each case pushes one work figure far up. The --tolerance-sweep case keeps the 12 GHz that
  // passes with --po alone, so the refusal comes from its 81 feed positions, -20 to 20 in steps of
  // 0.5. For --machining the last value is a step, and 10 / 1e-6 asks for about ten million rows;
  // for --sub-table it is the row count itself.
  const struct {
    Args args;
    const char* says;
  } cases[] = {
      {{"--frequency", "1e9", "--po", "--json"}, "--po: the physical-optics analysis needs too many"},
      {{"--frequency", "1e4", "--po"}, "--po: the physical-optics analysis needs too many"},
      {{"--frequency", "5000", "--po"}, "--po: the physical-optics analysis needs too many"},
      {{"--frequency", "12", "--po", "--tolerance-sweep", "feed-lateral", "-20:20:0.5"},
       "--tolerance-sweep: the lateral or tilt analysis needs too many"},
      {{"--sub-table", "p.dat", "0", "10", "1000000000"}, "--sub-table: too many rows"},
      {{"--main-tor", "p.tor", "4", "10", "100", "2000000"}, "--main-tor: too many rows"},
      {{"--machining", "p.txt", "0", "10", "1e-6"}, "--machining: too many rows"},
      {{"--stl", "a.stl", "--stl-tolerance", "1e-4"}, "--stl: too many facets"},
  };
  // All cases share one directory, so the check after the loop covers the files of every run.
  ScratchDir dir;
  for (const auto& c : cases) {
    const auto run = runReport(dir, with(kWorkedInches, c.args));
    // Status 2 marks a request refused up front; a design whose figures fail once computed ends
    // with status 1 instead.
    EXPECT_EQ(run.status, 2) << rf::test::quoted(c.args);
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("an estimated"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("past the limit of"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
  // These are the output names used in the cases above. A missing file shows that the refusal came
  // before any output was left behind, even a partial one.
  for (const char* file : {"p.dat", "p.tor", "p.txt", "a.stl"}) EXPECT_FALSE(std::filesystem::exists(dir / file));
}

// The limits are far from the designs engineers run: the worked design's PO
// at 12 GHz and its default STL mesh go ahead.
TEST(WorkLimits, OrdinaryWorkGoesAhead) {
  ScratchDir dir;
  // The 2001 rows here and the 1000000000 refused above bracket the row limit without fixing its
  // value.
  for (const Args& args : {Args{"--frequency", "12", "--po", "--json"}, Args{"--stl", "a.stl", "--json"},
                           Args{"--sub-table", "p.dat", "0", "10", "2001", "--json"}}) {
    const auto run = runReport(dir, with(kWorkedInches, args));
    EXPECT_EQ(run.status, 0) << rf::test::quoted(args) << "\n" << run.err;
  }
}

TEST(WorkLimits, FiguresThatAreNotFiniteAreNoResult) {
  // 1e30 is finite even as a float, so the input itself is a valid number and the failure lies in
  // the computed figure. The last case spells out all its arguments because it replaces the f/D of
  // 0.5.
  const struct {
    Args args;
    const char* figure;
  } cases[] = {
      {with(kWorkedInches, {"--frequency", "1e30"}), "the directivity"},
      {with(kWorkedInches, {"--frequency", "1e30", "--json"}), "the directivity"},
      {{"--focal", "40", "--diameter", "100", "--sub-diameter", "10", "--fd", "-0.001", "--unit", "in", "--frequency",
        "12"},
       "the spillover loss"},
  };
  ScratchDir dir;
  for (const auto& c : cases) {
    const auto run = runReport(dir, c.args);
    EXPECT_EQ(run.status, 1) << rf::test::quoted(c.args);
    // The whole of stderr is compared, so a second message or a different first failing figure
    // breaks the test.
    EXPECT_EQ(run.err, std::string("ringfocus-report: No usable solution for this design: ") + c.figure +
                           " is not a finite number\n");
    EXPECT_EQ(run.out, "");
  }
}

// Splits on every comma with no regard to quotes, so it suits only files whose fields hold no
// commas.
std::vector<std::vector<std::string>> csvRows(const std::string& csv) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(csv);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> fields;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, ',');) fields.push_back(cell);
    // getline yields no cell after a final comma: "1,2," gives two cells, and this adds the empty
    // third so the row keeps its full width.
    if (!line.empty() && line.back() == ',') fields.emplace_back();
    rows.push_back(fields);
  }
  return rows;
}

// f/D entries -1 and -0.5 put the feed hundreds of inches below the dish and
// their best feed at the narrowest beamwidth searched; 0 has no solution.
TEST(WorkLimits, TradeStudyPicksOnlyDesignsWithARealOptimum) {
  ScratchDir dir;
  // One sub-diameter and the entries -1, -0.5, 0, 0.5 and 1 make five designs.
  const auto run = runReport(dir, {"--focal", "40", "--diameter", "100", "--sub-diameters", "10:10:1", "--fd-entries",
                                   "-1:1:0.5", "--frequency", "12", "--unit", "in", "--csv", "s.csv", "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const Json j = Json::parse(run.out);
  ASSERT_FALSE(j["best"].is_null());
  // "best" is an index into "designs", or null when nothing could be picked, hence the assertion
  // before it.
  const Json& best = j["designs"][j["best"].get<std::size_t>()];
  EXPECT_GT(best["fd_entry"].get<float>(), 0.0f);
  EXPECT_GT(best["feed"]["feed_beamwidth_deg"].get<float>(), 2.0f);
  for (const Json& d : j["designs"]) {
    // Entry 0 is not an edge case: it is unsolved, so it goes unranked yet carries no note.
    // Entries -1 and -0.5 must have a note and no rank.
    const bool edge = d["fd_entry"].get<float>() < 0.0f;
    EXPECT_EQ(d["ranked"].get<bool>(), d["solved"].get<bool>() && !edge) << d["fd_entry"];
    EXPECT_EQ(d["note"].is_null(), !edge) << d["fd_entry"];
  }
  // Every field of the CSV is a number, empty, or text in the text columns.
  const auto rows = csvRows(readFile(dir / "s.csv"));
  // The header and five designs.
  ASSERT_EQ(rows.size(), 6u);
  for (std::size_t r = 1; r < rows.size(); ++r) {
    // Equal widths keep rows[0][k] in range below, so a mismatch has to stop the test.
    ASSERT_EQ(rows[r].size(), rows[0].size()) << r;
    for (std::size_t k = 0; k < rows[r].size(); ++k) {
      const std::string& name = rows[0][k];
      const std::string& field = rows[r][k];
      if (field.empty() || name.starts_with("no_solution") || name.starts_with("note")) continue;
      char* end = nullptr;
      const double value = std::strtod(field.c_str(), &end);
      // Both checks are needed: strtod reads "nan" and "inf" to the end of the field, and stops
      // early on text such as "12abc".
      EXPECT_TRUE(*end == '\0' && std::isfinite(value)) << name << " row " << r << ": " << field;
    }
  }
}

// Going past the profile only warns: the run still succeeds, with one message for each table. A
// table ending at 10, the sub-diameter itself, must leave stderr empty.
TEST(WorkLimits, TablesPastTheProfilesLastKnotAreSaid) {
  ScratchDir dir;
  const auto past = runReport(
      dir, with(kWorkedInches, {"--sub-table", "p.dat", "0", "50", "5", "--machining", "p.txt", "0", "100", "10"}));
  EXPECT_EQ(past.status, 0) << past.err;
  EXPECT_NE(past.err.find("ringfocus-report: --sub-table: diameters past "), std::string::npos) << past.err;
  EXPECT_NE(past.err.find("ringfocus-report: --machining: diameters past "), std::string::npos) << past.err;
  const auto inside = runReport(dir, with(kWorkedInches, {"--sub-table", "q.dat", "0", "10", "5"}));
  EXPECT_EQ(inside.status, 0);
  EXPECT_EQ(inside.err, "");
}

}  // namespace

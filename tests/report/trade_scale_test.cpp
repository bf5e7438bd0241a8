// Trade studies that scale out: physical optics in the study and its
// ranking, and studies computed in parts (--shard) and joined (--merge)
// into exactly what one run writes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "report/json_report.hpp"
#include "report/trade_parts.hpp"
#include "tests/report/run_report.hpp"

namespace {

using rf::evaluation::PartHeader;
using rf::evaluation::PartsFault;
using rf::evaluation::PartsProblem;
using rf::evaluation::StudyPart;
using rf::report::Json;
using rf::test::Args;
using rf::test::readFile;
using rf::test::runReport;
using rf::test::ScratchDir;
using rf::test::with;

// Neither the subreflector diameter nor the f/D is set here. Each test adds both, as single values
// for one design or as START:END:STEP ranges for a trade study, so --sub-diameters 8:12:2 with two
// f/D entries would give 3 x 2 = 6 designs.
const Args kFamily = {"--focal", "40", "--diameter", "100", "--unit", "in", "--frequency", "12"};

// A study's CSV, JSON and HTML as one run writes them, or as a merge does.
struct Outputs {
  // Whole file contents, kept as plain strings so that a comparison covers formatting, order and
  // digits and not just the parsed values.
  std::string csv, json, html;
};

// The CSV and the HTML go to files while --json prints on standard output, so the JSON is taken
// from run.out. The status check is an EXPECT because an ASSERT can't be used in a function that
// returns a value.
Outputs runWhole(const ScratchDir& dir, const Args& study) {
  const auto run = runReport(dir, with(study, {"--csv", "whole.csv", "-o", "whole.html", "--json"}));
  EXPECT_EQ(run.status, 0) << run.err;
  return {readFile(dir / "whole.csv"), run.out, readFile(dir / "whole.html")};
}

// Computes every part of `count`, each into part-K.csv and part-K.json.
void runParts(const ScratchDir& dir, const Args& study, int count) {
  // Parts are numbered from 1, as --shard K/N wants them. Each run gets the same full study
  // arguments and differs only in K.
  for (int k = 1; k <= count; ++k) {
    const std::string name = "part-" + std::to_string(k);
    const auto run = runReport(dir, with(study, {"--shard", std::to_string(k) + "/" + std::to_string(count), "--csv",
                                                 name + ".csv", "--json"}));
    // ASSERT leaves this helper only, not the test that called it. The caller goes on and fails
    // again when it merges the parts that were not written.
    ASSERT_EQ(run.status, 0) << run.err;
    // --merge reads its parts from files, so the JSON printed by the run is saved beside the CSV
    // under the same base name.
    rf::test::writeFile(dir / (name + ".json"), run.out);
  }
}

// The part names follow --merge directly and the output options come last. Names are relative,
// since the program runs in the scratch directory where runParts left the files.
Outputs runMerge(const ScratchDir& dir, const Args& parts) {
  const auto run =
      runReport(dir, with({"--merge"}, with(parts, {"--csv", "merged.csv", "-o", "merged.html", "--json"})));
  EXPECT_EQ(run.status, 0) << run.err;
  return {readFile(dir / "merged.csv"), run.out, readFile(dir / "merged.html")};
}

Args partFiles(int count, const std::string& suffix, bool reversed) {
  Args files;
  // Reversed, a count of 3 gives part-3, part-2, part-1.
  for (int k = 1; k <= count; ++k) files.push_back("part-" + std::to_string(reversed ? count + 1 - k : k) + suffix);
  return files;
}

// The cases vary how the designs fall into parts. Five diameters by four f/D entries are 20
// designs, which 3 parts can't share equally, and one diameter by two entries leaves at least one
// of 3 parts without a design. Each case must still merge into the same bytes as the single run.
TEST(TradeStudyShards, MergedPartsAreTheSingleRunByteForByte) {
  const struct {
    const char* what;
    Args study;
    int parts;
  } cases[] = {
      {"designs without solution and at the search's end, 20 in 3 parts",
       {"--focal", "40", "--diameter", "100", "--sub-diameters", "20:100:20", "--fd-entries", "-0.4:0.8:0.4"},
       3},
      {"physical optics of the 3 best of 25, in 4 parts",
       with(kFamily, {"--sub-diameters", "8:12:1", "--fd-entries", "0.4:0.6:0.05", "--po-best", "3"}), 4},
      {"physical optics of every design, 6 in 2 parts",
       with(kFamily, {"--sub-diameters", "9:11:1", "--fd-entries", "0.45:0.5:0.05", "--po"}), 2},
      {"more parts than designs", with(kFamily, {"--sub-diameter", "10", "--fd-entries", "0.4:0.5:0.1"}), 3},
      {"a Cassegrain study with physical optics of the 2 best, in 3 parts",
       with(kFamily,
            {"--geometry", "cassegrain", "--sub-diameters", "8:12:2", "--fd-entries", "0.6:1:0.2", "--po-best", "2"}),
       3},
  };
  for (const auto& c : cases) {
    // A new directory for each case: the file names repeat, so an output left by an earlier case
    // could otherwise stand in for one that was not written.
    ScratchDir dir;
    const Outputs whole = runWhole(dir, c.study);
    runParts(dir, c.study, c.parts);
    // The parts are handed over last first, so the merge has to order them by what they say of
    // themselves and not by their place on the command line.
    const Outputs merged = runMerge(dir, partFiles(c.parts, ".json", true));
    EXPECT_EQ(merged.csv, whole.csv) << c.what;
    EXPECT_EQ(merged.json, whole.json) << c.what;
    EXPECT_EQ(merged.html, whole.html) << c.what;
    // CSV parts are merged into a CSV only, because the HTML and the JSON need the parts' JSON
    // files.
    const auto fromCsv = runReport(dir, with({"--merge"}, with(partFiles(c.parts, ".csv", true), {"--csv", "c.csv"})));
    EXPECT_EQ(fromCsv.status, 0) << fromCsv.err;
    EXPECT_EQ(readFile(dir / "c.csv"), whole.csv) << c.what;
  }
}

// The study has 5 x 3 = 15 designs, so each of its 3 parts holds 5. The files built below each
// spoil one property of a good set, and each refusal must name the files concerned.
TEST(TradeStudyShards, PartsThatMakeNoWholeStudyAreRefused) {
  ScratchDir dir;
  const Args study = {"--focal", "40", "--diameter", "100", "--sub-diameters", "8:12:1", "--fd-entries", "0.4:0.6:0.1"};
  runParts(dir, study, 3);
  // Same K, N and number of designs as the real part 2, but another feed level: only a comparison
  // of the studies themselves can tell the two apart.
  const auto other = runReport(dir, with(study, {"--feed-level", "12", "--shard", "2/3", "--json"}));
  rf::test::writeFile(dir / "other-2.json", other.out);
  // The same study, cut into 4 parts in place of 3.
  const auto split = runReport(dir, with(study, {"--shard", "2/4", "--json"}));
  rf::test::writeFile(dir / "split-2.json", split.out);
  std::string cut = readFile(dir / "part-3.csv");
  // Drops the last row. The search starts at size - 2 to step over the final newline, finds the
  // newline before the last row and erases what follows it: "a\nb\n" becomes "a\n". Part 3 is left
  // with 4 designs of its 5.
  cut.erase(cut.rfind('\n', cut.size() - 2) + 1);
  rf::test::writeFile(dir / "cut-3.csv", cut);
  rf::test::writeFile(dir / "nothing.json", "{\"kind\": \"design\"}");
  std::string huge = readFile(dir / "part-1.json");
  // The text replaced is 9 characters long. The new count is too large for a signed 32-bit
  // integer, and the file must be turned down as no part, not read as a study with billions of
  // parts missing. If the JSON spelled this key differently, find would return npos and replace
  // would throw, so the test can't pass unnoticed.
  huge.replace(huge.find("\"count\":3"), 9, "\"count\":3000000000");
  rf::test::writeFile(dir / "huge-1.json", huge);
  const struct {
    Args args;
    const char* says;
  } cases[] = {
      {{"part-1.json", "part-3.json"}, "part 2 of 3 is missing"},
      {{"part-1.json", "part-2.json", "part-2.json", "part-3.json"},
       "part-2.json and part-2.json are both part 2 of 3"},
      {{"part-1.json", "other-2.json", "part-3.json"}, "part-1.json and other-2.json are parts of different studies"},
      {{"part-1.json", "split-2.json", "part-3.json"}, "part-1.json is part 1 of 3 but split-2.json part 2 of 4"},
      {{"part-1.csv", "part-2.csv", "cut-3.csv"},
       "cut-3.csv holds 4 designs, where part 3 of 3 of a study of 15 has 5"},
      {{"part-1.json", "part-2.csv", "part-3.json"}, "are of two kinds"},
      {{"part-1.json", "nothing.json"}, "nothing.json is no part of a trade study"},
      {{"huge-1.json", "part-2.json"}, "huge-1.json is no part of a trade study"},
      {{"part-1.json", "absent.json"}, "cannot read absent.json"},
  };
  for (const auto& c : cases) {
    const auto run = runReport(dir, with({"--merge"}, with(c.args, {"--csv", "merged.csv"})));
    EXPECT_EQ(run.status, 2) << rf::test::quoted(c.args);
    EXPECT_NE(run.err.find(c.says), std::string::npos) << rf::test::quoted(c.args) << "\n" << run.err;
    // A refused merge leaves no output behind. The directory is shared by all the cases, so a file
    // written by one would also fail those after it.
    EXPECT_FALSE(std::filesystem::exists(dir / "merged.csv")) << rf::test::quoted(c.args);
  }
  // These three parts are complete and agree with each other; the refusal is only about the output
  // asked for.
  const auto html = runReport(dir, {"--merge", "part-1.csv", "part-2.csv", "part-3.csv", "-o", "m.html"});
  EXPECT_EQ(html.status, 2);
  EXPECT_NE(html.err.find("its HTML and JSON need the parts' JSON files"), std::string::npos) << html.err;
}

TEST(TradeStudyShards, OptionsAreRefusedBeforeAnyWork) {
  const Args study = {"--focal", "40", "--diameter", "100", "--sub-diameters", "8:12:1", "--fd-entries", "0.4:0.6:0.1"};
  const Args single = {"--focal", "40", "--diameter", "100", "--sub-diameter", "10", "--fd", "0.5"};
  const struct {
    Args args;
    const char* says;
  } cases[] = {
      {with(study, {"--shard", "0/2", "--json"}), "--shard 0/2: K/N with whole numbers 1 <= K <= N"},
      {with(study, {"--shard", "3/2", "--json"}), "--shard 3/2"},
      {with(study, {"--shard", "1/100001", "--json"}), "1 <= K <= N <= 100000"},
      {with(study, {"--shard", "1", "--json"}), "--shard 1:"},
      {with(study, {"--shard", "1/2"}), "--shard writes its part with --csv FILE or --json"},
      {with(study, {"--shard", "1/2", "-o", "p.html"}), "--shard excludes --output"},
      {with(single, {"--shard", "1/2", "--json"}), "--shard needs a trade study"},
      {with(single, {"--frequency", "12", "--po-best", "3"}), "--po-best needs a trade study"},
      {with(study, {"--frequency", "12", "--po-best", "0"}), "'0' must be a whole number of 1 or more"},
      {with(study, {"--po-best", "3"}), "--po-best requires --frequency"},
      {with(study, {"--frequency", "12", "--po", "--po-best", "3"}), "excludes"},
      {with(study, {"--frequency", "12", "--po", "--feed-model", "gaussian"}), "excludes --feed-model"},
      {with(study, {"--frequency", "12", "--po", "--po-density", "2"}), "excludes --po-density"},
      {with(study, {"--threads", "0"}), "'0' must be a whole number from 1 to 256"},
      {{"--merge", "p.json", "--focal", "40"}, "--merge excludes --focal"},
      {{"--merge", "p.json", "--po"}, "--merge excludes --po"},
      {{"--diameter", "100", "--sub-diameters", "8:12:1", "--fd", "0.5"}, "--focal is required"},
  };
  // The directory stays empty. The --merge cases name a p.json that doesn't exist, so their
  // expected messages show that the options are checked before a part is opened.
  ScratchDir dir;
  for (const auto& c : cases) {
    const auto run = runReport(dir, c.args);
    EXPECT_EQ(run.status, 2) << rf::test::quoted(c.args);
    EXPECT_NE(run.err.find(c.says), std::string::npos) << rf::test::quoted(c.args) << "\n" << run.err;
    // Nothing may reach standard output, where a caller would expect JSON.
    EXPECT_EQ(run.out, "") << rf::test::quoted(c.args);
  }
}

// The status is checked before parsing, so that a failed run's standard error is in the log even
// if its output can't be parsed.
Json jsonOf(const rf::test::RunResult& run) {
  EXPECT_EQ(run.status, 0) << run.err;
  return Json::parse(run.out);
}

// The study's physical optics is the single-design report's, for the
// feed of least total loss: the worked design in a study and alone.
TEST(TradeStudyPoReport, WorkedDesignHasTheSingleDesignReportsPoFigures) {
  ScratchDir dir;
  // No --feed-level is given, so the study picks the level itself, whereas the single run below is
  // told 10. The figures can agree only if the study settles on that same feed.
  const Json study =
      jsonOf(runReport(dir, with(kFamily, {"--sub-diameters", "9:10:1", "--fd", "0.5", "--po", "--json"})));
  const Json single = jsonOf(
      runReport(dir, with(kFamily, {"--sub-diameter", "10", "--fd", "0.5", "--feed-level", "10", "--po", "--json"})));
  const Json& t = study["designs"][1];
  // Design 1 is the second diameter of 9:10:1. A change in the order of the designs stops the test
  // here, before figures of different antennas are compared.
  ASSERT_EQ(t["sub_diameter"].get<float>(), 10.0f);
  const Json& po = single["po"];
  EXPECT_NEAR(t["po"]["po_directivity_dbi"].get<float>(), po["po_directivity_dbi"].get<float>(), 1e-4);
  EXPECT_NEAR(t["po"]["diffraction_loss_db"].get<float>(), po["diffraction_loss_db"].get<float>(), 1e-4);
  EXPECT_NEAR(t["po"]["power_ratio"].get<float>(), po["power_ratio"].get<float>(), 1e-5);
  EXPECT_NEAR(t["po"]["main_intercept"].get<float>(), po["main_intercept"].get<float>(), 1e-5);
  // Compared exactly: both runs must have stopped refining at the same density, otherwise the
  // close figures above would be a coincidence.
  EXPECT_EQ(t["po"]["final_density"].get<float>(), po["sampling"]["final_density"].get<float>());
  EXPECT_EQ(t["directivity_dbi"].get<float>(), single["pattern"]["directivity_dbi"].get<float>());
}

// Cells of the HTML table row at `at`, tags stripped.
std::vector<std::string> rowCells(const std::string& html, std::size_t at) {
  std::vector<std::string> cells;
  const std::size_t end = html.find("</tr>", at);
  // Ends at the row's last cell, and also when no cell is left in the document, because npos is
  // never less than end. Heading cells, written as th, are not matched.
  for (std::size_t td = html.find("<td", at); td < end; td = html.find("<td", td + 1)) {
    // Looks for the end of the opening tag, so a cell's attributes are skipped. Markup inside a
    // cell would stay in its text.
    const std::size_t from = html.find('>', td) + 1;
    cells.push_back(html.substr(from, html.find("</td>", from) - from));
  }
  return cells;
}

TEST(TradeStudyPoReport, HtmlShowsEachDesignsGoAndPoRank) {
  ScratchDir dir;
  const auto run = runReport(dir, with(kFamily, {"--sub-diameters", "7:13:2", "--fd-entries", "0.3:0.6:0.1", "--po",
                                                 "--json", "-o", "s.html"}));
  const Json j = jsonOf(run);
  EXPECT_EQ(j["ranked_by"], "po_directivity_dbi");
  // The rank by geometrical optics: the designs in order of total loss, without those the study
  // doesn't rank. A design's place in this list plus 1 is the GO rank its table row should show.
  std::vector<std::size_t> goRanked;
  for (const auto& i : j["by_total_loss"]) {
    if (j["designs"][i.get<std::size_t>()]["ranked"].get<bool>()) goRanked.push_back(i.get<std::size_t>());
  }
  const Json& byPo = j["by_po_directivity"];
  // Equal sizes are required before the loop, which looks up each design of one list in the other.
  ASSERT_EQ(byPo.size(), goRanked.size()) << "every ranked design has PO figures";
  EXPECT_EQ(j["best"], byPo[0]);
  const std::string html = readFile(dir / "s.html");
  const std::size_t table = html.find("<table class=\"study ranking\">");
  ASSERT_NE(table, std::string::npos);
  // The end of the heading row, so that the first search in the loop lands on the first design's
  // row.
  std::size_t tr = html.find("</tr>", table);
  int moved = 0;
  for (std::size_t k = 0; k < byPo.size(); ++k) {
    tr = html.find("<tr", tr + 1);
    const Json& t = j["designs"][byPo[k].get<std::size_t>()];
    if (k > 0) {
      const Json& before = j["designs"][byPo[k - 1].get<std::size_t>()];
      // Equal directivities are allowed; only a rise from one row to the next is wrong.
      EXPECT_LE(t["po"]["po_directivity_dbi"].get<float>(), before["po"]["po_directivity_dbi"].get<float>());
    }
    // Counted from 1, like the k + 1 it is compared with.
    const std::size_t goRank =
        1 + static_cast<std::size_t>(std::find(goRanked.begin(), goRanked.end(), byPo[k].get<std::size_t>()) -
                                     goRanked.begin());
    const std::vector<std::string> cells = rowCells(html, tr);
    ASSERT_GE(cells.size(), 5u);
    EXPECT_EQ(cells[0], std::to_string(k + 1));
    EXPECT_EQ(cells[1], std::to_string(goRank));
    // Exact equality, so the cell must show enough digits to read back as the same float.
    EXPECT_EQ(std::stof(cells[3]), t["sub_diameter"].get<float>());
    EXPECT_EQ(std::stof(cells[4]), t["fd_entry"].get<float>());
    const std::string movedRow = "<tr class=\"moved\">";
    // Compares the row's opening tag in place, at the position where the row begins.
    const bool shaded = html.compare(tr, movedRow.size(), movedRow) == 0;
    EXPECT_EQ(shaded, goRank != k + 1) << k;
    // The third row has k = 2. A design of GO rank 5 there has risen and shows an up arrow with 5
    // - 2 - 1 = 2; one of GO rank 1 has fallen and shows a down arrow with 3 - 1 = 2. The sizes
    // are unsigned, so each branch subtracts the smaller rank from the larger.
    EXPECT_EQ(cells[2], goRank == k + 1  ? "="
                        : goRank > k + 1 ? "\u25b2" + std::to_string(goRank - k - 1)
                                         : "\u25bc" + std::to_string(k + 1 - goRank));
    moved += shaded;
  }
  // Without at least one moved row, the arrows and the shading would go untested while each row
  // still passed.
  EXPECT_GT(moved, 0) << "short f/D entries lose more to diffraction: physical optics reorders this study";
  const auto lint = rf::test::xmllint(dir, "s.html");
  EXPECT_EQ(lint.status, 0) << lint.err;
}

// At 5000 GHz the 100 in reflector is about 42,000 wavelengths across, against about 100 at the 12
// GHz of the other tests, which puts the sampling work out of reach. The missing CSV shows that
// the refusal came before any output.
TEST(TradeStudyPoReport, WorkPastTheLimitIsRefusedBeforeAnalysis) {
  ScratchDir dir;
  const auto run = runReport(dir, {"--focal", "40", "--diameter", "100", "--unit", "in", "--frequency", "5000",
                                   "--sub-diameters", "8:12:2", "--fd", "0.5", "--po", "--csv", "s.csv"});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("past the limit"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("--no-limits lifts the limit"), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(dir / "s.csv"));
}

// Part k of n of a study of 17 designs, holding its own designs.
PartHeader partHeader(const std::string& source, std::size_t k, std::size_t n) {
  // The number of designs comes from partSpan, so a header made here has the right size for its
  // part until a test changes it.
  return {source, "study", StudyPart{k, n}, 17, rf::evaluation::partSpan(17, StudyPart{k, n}).size()};
}

TEST(TradeStudyShards, PartsThatMakeNoWholeStudyAreWordedWithTheirFiles) {
  // Part 3 of 4 of 17 designs holds 4, so this header claims 3.
  PartHeader short3 = partHeader("p3", 3, 4);
  short3.designs -= 1;
  // The problems below refer to these headers by index: 0 is p1, 1 is q1, 2 is p2 and 3 is p3.
  const std::vector<PartHeader> parts = {partHeader("p1", 1, 2), partHeader("q1", 1, 2), partHeader("p2", 2, 3),
                                         short3};
  // Only the wording is tested, so a problem need not be possible: "parts 1, 3 of 2" takes its 2
  // from the header at index 0 and is there for the plural. The braces hold the fault, the indices
  // of the two headers and, for Missing, the numbers of the absent parts. WrongSize names the
  // header at the second index alone.
  const struct {
    PartsProblem problem;
    const char* says;
  } cases[] = {
      {{PartsFault::Missing, 0, 0, {2}}, "part 2 of 2 is missing"},
      {{PartsFault::Missing, 0, 0, {1, 3}}, "parts 1, 3 of 2 are missing"},
      {{PartsFault::Twice, 0, 1}, "p1 and q1 are both part 1 of 2"},
      {{PartsFault::DifferentStudies, 0, 2}, "p1 and p2 are parts of different studies"},
      {{PartsFault::DifferentSplits, 0, 2}, "p1 is part 1 of 2 but p2 part 2 of 3"},
      {{PartsFault::WrongSize, 0, 3}, "p3 holds 3 designs, where part 3 of 4 of a study of 17 has 4"},
  };
  for (const auto& c : cases) EXPECT_EQ(rf::report::partsProblemText(c.problem, parts), c.says);
}

}  // namespace

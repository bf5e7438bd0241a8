// The trade study: its fast search finds the report's feed of least loss,
// its ranges read as the dialog reads answers, the worked design's row
// prints as the dialog prints it, and CSV, HTML and JSON agree.
#include "evaluation/trade_study.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "evaluation/beam_search.hpp"
#include "reading/range.hpp"
#include "report/json_report.hpp"
#include "tests/report/run_report.hpp"
#include "tests/support/test_designs.hpp"

namespace {

using rf::report::Json;
using rf::test::readFile;
using rf::test::runProgram;
using rf::test::runReport;
using rf::test::ScratchDir;
using Args = std::vector<std::string>;

// Checks a grid of designs at two levels: some tests call the search, range reader and study
// directly, others run the program in a scratch directory and read back what it wrote. The
// command-line tests cut the CSV into rows, find columns by header name and compare cells as text
// with the dialog's printout, so the digits must agree as well as the values. JSON and HTML are
// then held against those same rows. Designs run through all f/D entries of one subreflector
// before the next, and the index arithmetic below rests on that order.
std::vector<std::string> split(const std::string& text, char at) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (auto end = text.find(at); end != std::string::npos; end = text.find(at, from)) {
    parts.push_back(text.substr(from, end - from));
    from = end + 1;
  }
  parts.push_back(text.substr(from));
  return parts;
}

// Splits at every comma and knows no quoting, so a comma inside a cell would give a surplus field.
// Empty cells stay, even a last one, which keeps column indices valid; empty lines, such as the
// one after the final newline, are dropped.
std::vector<std::vector<std::string>> csvRows(const std::string& csv) {
  std::vector<std::vector<std::string>> rows;
  for (const std::string& line : split(csv, '\n')) {
    if (!line.empty()) rows.push_back(split(line, ','));
  }
  return rows;
}

// Header cells read "name [unit]". Matching the name together with " [" at the start keeps a short
// name from hitting a longer one that begins alike. A missing column fails the test without
// stopping it, and column 0 stands in so the caller can go on.
std::size_t columnOf(const std::vector<std::string>& header, const std::string& name) {
  for (std::size_t i = 0; i < header.size(); ++i) {
    if (header[i].rfind(name + " [", 0) == 0) return i;
  }
  ADD_FAILURE() << "no column " << name;
  return 0;
}

// The dialog's field after `label`, blanks trimmed.
std::string printed(const std::string& out, const std::string& label, int width) {
  const auto at = out.find(label);
  // A missing label comes back as readable text that matches no number, so the caller's comparison
  // fails and shows which label was absent.
  if (at == std::string::npos) return "<" + label + " missing>";
  std::string field = out.substr(at + label.size(), width);
  return field.substr(field.find_first_not_of(' '));
}

// Nine significant digits are enough to bring any finite float back unchanged, so a value typed
// into the dialog is the very one the study found.
std::string exact(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
  return text;
}

void expectSameLeast(float focal, float diam, float sub, float fd, float level) {
  const auto s = rf::test::solveAndMap(focal, diam, sub, fd);
  if (s == nullptr) return;  // no solution: nothing to search
  rf::FEED feed;
  const rf::SweepRow full = rf::evaluation::searchBeamwidth(level, s->design.PSIE, s->aperture, feed).least;
  const rf::SweepRow fast = rf::evaluation::leastTotalLoss(level, s->design.PSIE, s->aperture, feed);
  // Equality is exact, without tolerance: the fast search must end on the same floats as the full
  // one. NaN never equals itself, so two NaN losses are matched explicitly.
  const auto same = [](float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); };
  EXPECT_TRUE(same(fast.value, full.value) && same(fast.spill, full.spill) && same(fast.taper, full.taper) &&
              same(fast.total, full.total))
      << "F " << focal << " D " << diam << " Ds " << sub << " f/D " << fd << " at " << level << " dB: fast "
      << fast.value << " " << fast.total << ", full " << full.value << " " << full.total;
}

TEST(TradeStudySearch, LeastTotalLossIsTheFullSearchsLeast) {
  const struct {
    float focal, diam, sub, fd, level;
  } cases[] = {
      {40, 100, 10, 0.5f, 10}, {40, 100, 10, 0.3f, 10},     {40, 100, 10, -120, 10}, {40, 100, 10, 0.5f, 20},
      {24, 60, 6, 0.4f, 12},   {600, 1800, 180, 0.45f, 10}, {40, 100, 10, -170, 6},  {40, 100, 5, 0.25f, 25},
  };
  for (const auto& c : cases) expectSameLeast(c.focal, c.diam, c.sub, c.fd, c.level);
  // A study's spread of subreflectors, f/D entries and levels.
  for (const float sub : {2.0f, 6.0f, 12.0f, 20.0f, 30.0f}) {
    // Five subreflectors, seven entries and three levels give 105 comparisons. Combinations
    // without a solution return early in expectSameLeast and so check nothing.
    for (const float fd : {0.25f, 0.4f, 0.7f, 1.2f, -40.0f, -100.0f, -160.0f}) {
      for (const float level : {3.0f, 10.0f, 20.0f}) expectSameLeast(40, 100, sub, fd, level);
    }
  }
}

TEST(TradeStudyRange, ValuesAreTheDecimalsTypedAndBadRangesAreRefused) {
  // Expected values are kept as text and converted with strtof, so each must be the float nearest
  // its decimal. Adding 0.1 repeatedly from 0.3 could drift off those floats or miss the end at
  // 0.7. An end that no step reaches is left out: 1:2.9:1 stops at 2.
  const struct {
    const char* text;
    std::vector<const char*> values;  // as typed into the dialog
  } good[] = {
      {"0.3:0.7:0.1", {"0.3", "0.4", "0.5", "0.6", "0.7"}},
      {"5:6:0.25", {"5", "5.25", "5.5", "5.75", "6"}},
      {"-120:-60:30", {"-120", "-90", "-60"}},
      {"1:2.9:1", {"1", "2"}},
      {"7.5:7.5:1", {"7.5"}},
      {"0.01:0.05:0.01", {"0.01", "0.02", "0.03", "0.04", "0.05"}},
  };
  for (const auto& c : good) {
    std::string problem;
    const std::vector<float> values = rf::readRange(c.text, problem);
    EXPECT_EQ(problem, "") << c.text;
    // The sizes must match before the loop below indexes both lists.
    ASSERT_EQ(values.size(), c.values.size()) << c.text;
    for (std::size_t i = 0; i < values.size(); ++i) EXPECT_EQ(values[i], std::strtof(c.values[i], nullptr)) << c.text;
  }
  // Covers too few and too many parts, text that is no number, an empty step, an end below the
  // start, a zero or negative step, about a billion values and an infinite end. Each must give
  // both an empty list and a message.
  for (const char* bad : {"1:2", "1:2:3:4", "a:2:1", "1:2:", "2:1:1", "1:2:0", "1:2:-1", "0:1e9:1", "1:inf:1"}) {
    std::string problem;
    EXPECT_TRUE(rf::readRange(bad, problem).empty()) << bad;
    EXPECT_NE(problem, "") << bad;
  }
}

TEST(TradeStudyCommandLine, ConflictingOptionsAreRefused) {
  const Args main{"--focal", "40", "--diameter", "100"};
  // Copies the two main reflector options and appends the case's own, so main stays unchanged
  // between cases.
  const auto with = [&main](const Args& more) {
    Args a = main;
    a.insert(a.end(), more.begin(), more.end());
    return a;
  };
  // Each case gives a part of the message that must appear. In the case of too many designs,
  // neither range exceeds the limit alone: 1000 diameters times 991 entries make 991000 designs.
  const struct {
    Args args;
    const char* says;
  } cases[] = {
      {with({"--fd", "0.5"}), "--sub-diameter is required"},
      {with({"--sub-diameters", "5:10:1"}), "--fd is required"},
      {with({"--sub-diameter", "10", "--sub-diameters", "5:10:1", "--fd", "0.5"}), "excludes --sub-diameter"},
      {with({"--sub-diameter", "10", "--fd", "0.5", "--fd-entries", "0.3:0.5:0.1"}), "excludes --fd"},
      {with({"--sub-diameters", "0:10:1", "--fd", "0.5"}), "greater than 0"},
      {with({"--sub-diameters", "10:5:1", "--fd", "0.5"}), "B not below A"},
      {with({"--sub-diameters", "1:1000:1", "--fd-entries", "0.1:10:0.01"}), "more than 100000 designs"},
      {with({"--sub-diameter", "10", "--fd", "0.5", "--csv", "s.csv"}), "--csv needs a trade study"},
      {with({"--sub-diameters", "5:10:1", "--fd", "0.5", "--feed-beamwidth", "100"}), "--feed-beamwidth"},
      {with({"--sub-diameters", "5:10:1", "--fd", "0.5", "--sub-table", "s.dat", "0", "10", "3"}),
       "--sub-diameters excludes --sub-table"},
  };
  ScratchDir dir;
  for (const auto& c : cases) {
    const auto run = runReport(dir, c.args);
    // A refusal means exit status 2, the reason on the error stream and nothing on standard
    // output, so no partial report can be taken for a result.
    EXPECT_EQ(run.status, 2) << rf::test::quoted(c.args);
    EXPECT_NE(run.err.find(c.says), std::string::npos) << rf::test::quoted(c.args) << "\n" << run.err;
    EXPECT_EQ(run.out, "");
  }
}

// The worked design inside a study prints as the dialog prints it, with the
// study's best feed typed into the dialog.
TEST(TradeStudyCommandLine, WorkedDesignRowIsTheDialogsReport) {
  ScratchDir dir;
  const auto study = runReport(dir, {"--focal", "40", "--diameter", "100", "--sub-diameters", "8:12:2", "--fd-entries",
                                     "0.4:0.6:0.1", "--frequency", "12", "--unit", "in", "--csv", "s.csv", "--json"});
  ASSERT_EQ(study.status, 0) << study.err;
  const auto rows = csvRows(readFile(dir / "s.csv"));
  // Three diameters (8, 10, 12) times three entries (0.4, 0.5, 0.6) make nine designs, plus the
  // header row.
  ASSERT_EQ(rows.size(), 10u);
  const auto& header = rows[0];
  // Skips the header, the three rows of diameter 8 and the first entry of diameter 10. The JSON
  // array has no header, so the same design is number 4 there.
  const auto& row = rows[1 + 3 + 1];  // subreflector 10 (second), f/D 0.5 (second)
  ASSERT_EQ(row[columnOf(header, "sub_diameter")], "10");
  ASSERT_EQ(row[columnOf(header, "fd_entry")], "0.5");
  const Json j = Json::parse(study.out);
  const Json& design = j["designs"][4];
  const float beamwidth = design["feed"]["feed_beamwidth_deg"].get<float>();

  // One answer per line, in the order the dialog asks; a line added or dropped shifts every later
  // answer to the wrong question.
  const auto dialog = runProgram(dir, "listing.txt\n40\n100\n10\n0.5\nn\nn\nn\nn\nn\ny\n" + exact(beamwidth) +
                                          " 10\nn\ny\n12\n1\n0 0 1\nn\nn\nn\nn\n0\n0\n");
  ASSERT_EQ(dialog.status, 0) << dialog.err;
  const std::string& out = dialog.out;
  // Labels include their trailing blanks, since the field is cut by width from the character right
  // after the label. Changing the dialog's layout means changing these.
  const struct {
    const char* column;
    const char* label;
    int width;
  } fields[] = {
      {"axis_offset", " Axis offset d:             ", 9},
      {"effective_fd", " Effective f/D:             ", 9},
      {"vertex_to_feed", " Main Vertex to feed:       ", 9},
      {"feed_to_subreflector", " Feed to subreflect.:       ", 9},
      {"main_depth", " Main reflector depth:      ", 9},
      {"vertex_to_subreflector_top", " Vertex to subr. Top:       ", 9},
      {"axis_tilt", " Axis tilt:                 ", 9},
      {"ellipse_2c", " Ellipse 2*C:               ", 9},
      {"eccentricity", " Eccentricity:              ", 9},
      {"subtended_angle", " Subreflector subtended angle: ", 8},
      {"spillover", " Spillover Loss dB = ", 8},
      {"taper", " Amplitude Taper   = ", 8},
      {"directivity", " Directivity:         ", 9},
  };
  for (const auto& f : fields) EXPECT_EQ(row[columnOf(header, f.column)], printed(out, f.label, f.width)) << f.column;

  // The study's best feed is the single-design report's.
  const auto single = runReport(
      dir, {"--focal", "40", "--diameter", "100", "--sub-diameter", "10", "--fd", "0.5", "--unit", "in", "--json"});
  ASSERT_EQ(single.status, 0) << single.err;
  // This run gives no frequency while the study did, so the best feed must not depend on it.
  EXPECT_EQ(Json::parse(single.out)["losses"]["least_total"]["feed_beamwidth_deg"].get<float>(), beamwidth);

  // Illumination efficiency: the directivity over that of the uniform full disc.
  const double disc = 20.0 * std::log10(M_PI * 100.0 / j["wavelength"].get<float>());
  EXPECT_NEAR(disc + 10.0 * std::log10(design["illumination_efficiency"].get<float>()),
              design["directivity_dbi"].get<float>(), 1e-3);
}

// Every format lists every design, designs without solution with the
// dialog's reason; the HTML table runs from the least total loss and the
// heat map marks the design of least loss.
TEST(TradeStudyCommandLine, CsvHtmlAndJsonListEveryDesignAndAgreeOnTheBest) {
  ASSERT_STRNE(XMLLINT_EXECUTABLE, "") << "xmllint was not found when configuring: install libxml2-utils";
  ScratchDir dir;
  // Diameters 20 to 100 and entries -0.4, 0, 0.4 and 0.8 make 20 designs. The grid deliberately
  // holds unsolvable ones: an f/D of 0, and a subreflector as large as the main reflector.
  const auto run = runReport(dir, {"--focal", "40", "--diameter", "100", "--sub-diameters", "20:100:20", "--fd-entries",
                                   "-0.4:0.8:0.4", "--csv", "s.csv", "-o", "s.html", "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto rows = csvRows(readFile(dir / "s.csv"));
  ASSERT_EQ(rows.size(), 1u + 5 * 4);
  const auto& header = rows[0];
  // columnOf relies on this bracketed ending.
  for (const std::string& name : header) EXPECT_EQ(name.back(), ']') << name;
  const std::size_t sub = columnOf(header, "sub_diameter"), fd = columnOf(header, "fd_entry");
  const std::size_t total = columnOf(header, "total_loss"), reason = columnOf(header, "no_solution");

  // Asks the dialog for one of the grid's unsolvable designs, subreflector 100 with f/D 0.4, and
  // takes its reason up to the line end, whether that is CR or LF.
  const auto dialog = runProgram(dir, "listing.txt\n40\n100\n100\n0.4\n0\n0\n");
  const std::string lead = "No solution for this design: ";
  const auto at = dialog.out.find(lead) + lead.size();
  const std::string dialogReason = dialog.out.substr(at, dialog.out.find_first_of("\r\n", at) - at);

  std::size_t best = 0;
  // Losses are negative decibels, so the least loss is the largest total; the start value lies
  // below any real one.
  double bestTotal = -1e30;
  for (std::size_t k = 1; k < rows.size(); ++k) {
    const auto& r = rows[k];
    ASSERT_EQ(r.size(), header.size()) << k;
    // Integer division gives the subreflector's index: k from 1 to 4 yields 20, k = 5 yields 40
    // and k = 20 yields 100.
    EXPECT_EQ(r[sub], std::to_string(20 * (1 + (k - 1) / 4))) << k;
    // The f/D of 0 is tested first because the design with both faults, diameter 100 and f/D 0,
    // must report the f/D.
    if (r[fd] == "0") {
      EXPECT_NE(r[reason].find("f/D of 0"), std::string::npos);
    } else if (r[sub] == "100") {
      EXPECT_EQ(r[reason], dialogReason);
    }
    // The empty check must come first, as stod throws on empty text. Each row then has either a
    // finite total or a reason, never both or neither.
    const bool finite = !r[total].empty() && std::isfinite(std::stod(r[total]));
    EXPECT_EQ(r[reason].empty(), finite) << k << ": " << r[total] << " " << r[reason];
    // The strict comparison keeps the first of equal totals, and k - 1 takes off the header to
    // give the design's index as JSON counts it.
    if (finite && std::stod(r[total]) > bestTotal) bestTotal = std::stod(r[total]), best = k - 1;
  }
  // Without a single finite total, best would still be 0 and the comparisons below would mean
  // nothing.
  ASSERT_GT(bestTotal, -1e30);

  const Json j = Json::parse(run.out);
  EXPECT_EQ(j["designs"].size(), 20u);
  EXPECT_EQ(j["best"].get<std::size_t>(), best);

  const auto lint = rf::test::xmllint(dir, "s.html");
  EXPECT_EQ(lint.status, 0) << lint.err;
  const std::string html = readFile(dir / "s.html");
  // Built from the CSV's own cells, so the heat map must print the same digits.
  const std::string bestName =
      "best: subreflector " + rows[best + 1][sub] + " m, f/D entry " + rows[best + 1][fd] + ": total loss ";
  EXPECT_NE(html.find(bestName), std::string::npos) << bestName;
  std::size_t cells = 0;
  for (auto p = html.find("<title>subreflector "); p != std::string::npos; p = html.find("<title>subreflector ", p + 1))
    ++cells;
  EXPECT_EQ(cells, 20u);

  // The table's totals, row by row: losses growing, then the designs without
  // solution or without finite losses.
  const std::size_t table = html.find("<table class=\"study\">");
  ASSERT_NE(table, std::string::npos);
  double previous = 0.0;
  bool unsolvedSeen = false;
  std::size_t listed = 0;
  // Starts after the first closed row, which is the header, and runs to the end of the document. A
  // further table after this one would be counted too and upset the total of 20.
  for (auto tr = html.find("<tr", html.find("</tr>", table)); tr != std::string::npos; tr = html.find("<tr", tr + 1)) {
    // Cutting at each '<' leaves pieces that begin with a tag name: a cell holding 10 gives
    // "td>10" and "/td>", and only the first is kept.
    const auto cellsOfRow = split(html.substr(tr, html.find("</tr>", tr) - tr), '<');
    std::vector<std::string> texts;
    for (const std::string& piece : cellsOfRow) {
      if (piece.rfind("td", 0) == 0) texts.push_back(piece.substr(piece.find('>') + 1));
    }
    // The table has one cell more than the CSV has columns, and it stands in front, so the total
    // is read at total + 1.
    ASSERT_EQ(texts.size(), header.size() + 1);
    const std::string& t = texts[total + 1];
    ++listed;
    if (t.empty() || !std::isfinite(std::stod(t))) {
      unsolvedSeen = true;
      continue;
    }
    EXPECT_FALSE(unsolvedSeen) << "a solved design after one without solution";
    // Equal totals may follow each other. Starting from 0 also demands that the first total is not
    // above 0 dB.
    EXPECT_LE(std::stod(t), previous);
    previous = std::stod(t);
  }
  EXPECT_EQ(listed, 20u);
}

TEST(TradeStudy, DesignsRunSubreflectorMajorWithReasons) {
  rf::evaluation::TradeRequest in;
  in.focal = 40;
  in.diameter = 100;
  in.subDiameters = {10, 100};
  in.fdEntries = {-200, 0, 0.5f};
  in.feedLevel = 10;
  rf::evaluation::TradeStudy s;
  rf::evaluation::runTradeStudy(in, s);
  // With three entries per subreflector, at(i, j) is design 3 * i + j, so the only solved design
  // checked here, at(0, 2), is number 2 in best and in the sorted order.
  ASSERT_EQ(s.designs.size(), 6u);
  EXPECT_EQ(s.at(0, 0).fault, rf::DesignFault::FeedAngleTooWide);
  EXPECT_FALSE(s.at(0, 1).solved());
  EXPECT_TRUE(s.at(0, 2).solved());
  // Designs without a solution still carry their inputs, so reports can name them.
  for (std::size_t j = 0; j < 3; ++j) EXPECT_EQ(s.at(1, j).subDiameter, 100.0f);
  EXPECT_EQ(s.at(1, 2).fault, rf::DesignFault::DiameterNotLarger);
  ASSERT_TRUE(s.best.has_value());
  EXPECT_EQ(*s.best, 2u);
  EXPECT_EQ(rf::evaluation::byTotalLoss(s).front(), 2u);
  EXPECT_FALSE(s.at(0, 2).directivityDbi.has_value()) << "no frequency, no directivity";
}

}  // namespace

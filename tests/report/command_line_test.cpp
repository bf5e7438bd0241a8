// ringfocus-report as a user runs it: options, refusals, designs without a
// solution, and the HTML it writes checked with xmllint.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "po/validity.hpp"
#include "report/json_report.hpp"
#include "tests/report/run_report.hpp"

namespace {

using rf::test::readFile;
using rf::test::runProgram;
using rf::test::runReport;
using rf::test::ScratchDir;
using rf::test::xmllint;
using rf::test::Args;
using rf::test::with;
using rf::report::Json;

// Runs the report program in a scratch directory and judges it by exit status, standard output and
// standard error. Status 0 is success, 1 a design without a solution, and 2 a refused option or an
// output path whose folder does not exist. Most tests combine this worked design with extra
// options; others compare two runs, or compare the report with the dialog, the JSON schema or the
// table of warning codes. Each test makes its own scratch directory, so no test relies on files
// left by another.
const Args kWorked{"--focal", "40", "--diameter", "100", "--sub-diameter", "10", "--fd", "0.5"};

// Counts occurrences by searching again one character past each hit, so overlapping ones count
// too: "aa" is found twice in "aaa". The searches below use texts that cannot overlap themselves.
std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Each case pairs arguments with a fragment the message must contain, so the rest of the wording
// may change freely. The tiny beamwidths 0.01 and 0.03 are refused for a different reason than 0
// and 400: they leave no power on the subreflector, and this must be caught with and without
// --json.
TEST(ReportCommandLine, BadOptionsAreRefusedWithAMessage) {
  const struct {
    Args args;
    const char* says;
  } cases[] = {
      {{}, "--focal is required"},
      {{"--focal", "40", "--diameter", "100", "--fd", "0.5"}, "--sub-diameter is required"},
      {with(kWorked, {"--focal", "forty"}), "'forty' is not a number"},
      {with(kWorked, {"--focal", "0x28"}), "'0x28' is not a number"},
      {with(kWorked, {"--focal", "1e39"}), "'1e39' is beyond single precision"},
      {with(kWorked, {"--sub-table", "s.dat", "0", "1e39", "3"}), "--sub-table: START, STOP"},
      {{"--focal", "-40", "--diameter", "100", "--sub-diameter", "10", "--fd", "0.5"}, "greater than 0"},
      {{"--focal", "40", "--diameter", "100", "--sub-diameter", "10", "--fd", "0"}, "--fd"},
      {{"--focal", "40", "--diameter", "100", "--sub-diameter", "10", "--fd", "0.5x"}, "not a number"},
      {with(kWorked, {"--unit", "yd"}), "--unit"},
      {with(kWorked, {"--feed-beamwidth", "0"}), "--feed-beamwidth"},
      {with(kWorked, {"--feed-beamwidth", "400"}), "--feed-beamwidth"},
      {with(kWorked, {"--feed-beamwidth", "0.01", "--frequency", "12"}), "puts no power on the subreflector"},
      {with(kWorked, {"--feed-beamwidth", "0.03", "--json"}), "puts no power on the subreflector"},
      {with(kWorked, {"--feed-level", "0"}), "--feed-level"},
      {with(kWorked, {"--frequency", "-3"}), "--frequency"},
      {with(kWorked, {"--frequency", "nan"}), "--frequency"},
      {with(kWorked, {"--thickness", "0"}), "--thickness"},
      {with(kWorked, {"--stl-tolerance", "-0.1"}), "--stl-tolerance"},
      {with(kWorked, {"--step"}), "--step"},
      {{"--focal", "40", "--diameter", "100", "--sub-diameters", "6:14:1", "--fd", "0.5", "--step", "a.step"},
       "--sub-diameters excludes --step"},
      {with(kWorked, {"--bogus"}), "--bogus"},
      {with(kWorked, {"leftover"}), "leftover"},
  };
  ScratchDir dir;
  for (const auto& c : cases) {
    const auto run = runReport(dir, c.args);
    EXPECT_EQ(run.status, 2) << rf::test::quoted(c.args);
    EXPECT_NE(run.err.find(c.says), std::string::npos) << rf::test::quoted(c.args) << "\n" << run.err;
    // A refusal must leave standard output empty, so that a caller who redirects it does not get a
    // partial report.
    EXPECT_EQ(run.out, "") << rf::test::quoted(c.args);
  }
}

// A nearly flat subreflector's eccentricity overflows the dialog's field,
// which prints asterisks; the report shows the number, the JSON both.
TEST(ReportCommandLine, ValuesTooWideForTheDialogsFieldShowTheirDigits) {
  ScratchDir dir;
  // This f/D gives an eccentricity of -382.45956, which takes ten characters: sign, three digits,
  // point and five decimals. The dialog's field is nine wide, hence the nine asterisks expected in
  // "printed" below.
  const Args args{"--focal", "40", "--diameter", "100", "--sub-diameter", "10", "--fd", "0.461"};
  const auto html = runReport(dir, args);
  ASSERT_EQ(html.status, 0) << html.err;
  EXPECT_NE(html.out.find("<td>Eccentricity:</td><td class=\"num\">-382.45956</td>"), std::string::npos);
  EXPECT_EQ(html.out.find("*****"), std::string::npos);
  const auto json = runReport(dir, with(args, {"--json"}));
  ASSERT_EQ(json.status, 0) << json.err;
  // The raw text is searched instead of parsed JSON, so the order of the keys, the spacing and the
  // digits of the value are all pinned.
  EXPECT_NE(json.out.find(R"({"key":"eccentricity","label":"Eccentricity:","printed":"*********","value":-382.45956)"),
            std::string::npos)
      << json.out;
}

// Numbers are read as the dialog reads its answers: Fortran's exponent
// letters D and Q as well as E.
TEST(ReportCommandLine, NumbersAreReadAsTheDialogReadsThem) {
  ScratchDir dir;
  const auto plain = runReport(dir, with(kWorked, {"--json"}));
  ASSERT_EQ(plain.status, 0) << plain.err;
  // The second spelling is a sweep whose start and stop are both 10, so it holds a single design
  // and shows that range bounds accept the same exponent letters.
  for (const Args& spelled :
       {Args{"--focal", "4d1", "--diameter", "1.0q2", "--sub-diameter", "1D+1", "--fd", "5e-1"},
        Args{"--focal", "40", "--diameter", "100", "--sub-diameters", "1d1:1.0D1:1", "--fd", "0.5"}}) {
    const auto run = runReport(dir, with(spelled, {"--json"}));
    ASSERT_EQ(run.status, 0) << run.err;
    const auto j = rf::report::Json::parse(run.out);
    // A sweep puts its designs in a "designs" array, while a single design stands at the top
    // level; either way the same record is compared.
    const auto& design = j.contains("designs") ? j["designs"][0]["design"] : j["design"];
    EXPECT_EQ(design, rf::report::Json::parse(plain.out)["design"]) << rf::test::quoted(spelled);
  }
}

TEST(ReportCommandLine, HelpAndVersionSucceedAndNameTheDefaults) {
  ScratchDir dir;
  const auto help = runReport(dir, {"--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* text : {"--focal", "--fd", "--feed-level", "10 dB", "--unit", "m.", "standard output", "--json"}) {
    EXPECT_NE(help.out.find(text), std::string::npos) << text;
  }
  const auto version = runReport(dir, {"--version"});
  EXPECT_EQ(version.status, 0);
  // The version macro must expand to a string literal, since it is joined to its neighbours at
  // compile time.
  EXPECT_EQ(version.out, "ringfocus-report " RINGFOCUS_VERSION "\n");
}

// The warning codes the help lists and the JSON schema allows are the
// code's one table of them, each once.
TEST(ReportCommandLine, HelpAndSchemaListEveryWarningCode) {
  std::set<std::string> table;
  // insert reports false in second when the code is already in the set, so a duplicate in the
  // table fails here.
  for (const rf::po::WarningCode& w : rf::po::kWarningCodes) EXPECT_TRUE(table.insert(std::string(w.code)).second);
  const Json schema =
      Json::parse(rf::test::readFile(std::filesystem::path(RINGFOCUS_SOURCE_DIR) / "docs/report.schema.json"));
  std::vector<std::set<std::string>> enums;
  // Walks the whole schema and gathers the enum of each property called "code", at whatever depth
  // it sits. It is a std::function because the lambda has to call itself, which it does through
  // the captured reference.
  const std::function<void(const Json&)> find = [&](const Json& j) {
    if (j.is_object() && j.contains("code") && j["code"].is_object() && j["code"].contains("enum"))
      enums.push_back(j["code"]["enum"].get<std::set<std::string>>());
    // Structured means object or array; iterating an object yields its values, so both kinds are
    // descended into alike.
    if (j.is_structured()) {
      for (const Json& child : j) find(child);
    }
  };
  find(schema);
  // Without this check, a schema in which no enum was found would pass, as the loop below would
  // have nothing to compare.
  ASSERT_FALSE(enums.empty());
  // Set equality works both ways: a code missing from the schema fails, and so does one that the
  // table lacks.
  for (const auto& codes : enums) EXPECT_EQ(codes, table);
  ScratchDir dir;
  const auto help = runReport(dir, {"--help"});
  // The line break, two spaces and trailing space require the code to open its own help line, so a
  // longer code that merely begins with it does not count.
  for (const std::string& code : table) EXPECT_NE(help.out.find("\n  " + code + " "), std::string::npos) << code;
  // The example that runs physical optics designs the inch antenna, not a 100 m one.
  EXPECT_NE(help.out.find("--unit in --frequency 12 --po-best 10"), std::string::npos);
}

// A design the dialog cannot solve gets the dialog's reason, word for word.
TEST(ReportCommandLine, DesignWithoutSolutionGivesTheDialogsReason) {
  const struct {
    const char *focal, *diameter, *sub, *fd;
  } cases[] = {{"40", "10", "10", "0.5"}, {"40", "100", "10", "-200"}};
  const std::string kLead = "No solution for this design: ";
  for (const auto& c : cases) {
    ScratchDir dir;
    // The dialog is run first to obtain the expected wording, so the reason is not written out
    // here. The answers are the listing file, the four dimensions in the order of the struct, and
    // two zeros.
    const auto dialog = runProgram(
        dir, std::string("listing.txt\n") + c.focal + "\n" + c.diameter + "\n" + c.sub + "\n" + c.fd + "\n0\n0\n");
    const auto at = dialog.out.find(kLead);
    ASSERT_NE(at, std::string::npos) << dialog.out;
    // The reason runs from its lead up to the first carriage return or line feed, so either style
    // of line ending is cut off.
    std::string reason = dialog.out.substr(at, dialog.out.find_first_of("\r\n", at) - at);

    const auto report =
        runReport(dir, {"--focal", c.focal, "--diameter", c.diameter, "--sub-diameter", c.sub, "--fd", c.fd});
    EXPECT_EQ(report.status, 1);
    EXPECT_EQ(report.out, "");
    // Equality instead of a search: standard error holds the program name, the reason and one line
    // feed, and nothing more.
    EXPECT_EQ(report.err, "ringfocus-report: " + reason + "\n");
  }
}

TEST(ReportCommandLine, HtmlIsWellFormedAndSelfContained) {
  // A missing xmllint fails the test instead of skipping it, so the check on the HTML cannot
  // silently lapse.
  ASSERT_STRNE(XMLLINT_EXECUTABLE, "") << "xmllint was not found when configuring: install libxml2-utils";
  ScratchDir dir;
  const auto full = runReport(
      dir, with(kWorked, {"--feed-beamwidth", "100", "--frequency", "10", "--unit", "in", "-o", "full.html"}));
  ASSERT_EQ(full.status, 0) << full.err;
  EXPECT_EQ(full.out, "");
  const auto plain = runReport(dir, kWorked);
  ASSERT_EQ(plain.status, 0) << plain.err;
  // Without -o the page arrives on standard output; it is saved so that xmllint can read it like
  // the other one.
  rf::test::writeFile(dir / "plain.html", plain.out);

  const std::string html = readFile(dir / "full.html");
  for (const char* file : {"full.html", "plain.html"}) {
    const auto lint = xmllint(dir, file);
    EXPECT_EQ(lint.status, 0) << file << "\n" << lint.err;
    EXPECT_EQ(lint.err, "") << file;
  }
  // Cross-section, feed region, profile, amplitude and losses; the pattern
  // only with a frequency.
  EXPECT_EQ(count(html, "<svg "), 6u);
  EXPECT_EQ(count(plain.out, "<svg "), 5u);
  for (const std::string& page : {html, plain.out}) {
    EXPECT_EQ(count(page, "<script"), 0u);
    EXPECT_EQ(count(page, "href="), 0u);
    EXPECT_EQ(count(page, "src="), 0u);
    // The SVG namespace declarations are the one permitted use of "http". Any other address would
    // raise the first count above the second.
    EXPECT_EQ(count(page, "http"), count(page, "xmlns=\"http://www.w3.org/"));
  }
  // Every plot has both axis labels with units and the dimension report's digits.
  for (const char* text : {"Radius from antenna axis (in)", "Height above vertex plane (in)", "Aperture radius (in)",
                           "Feed beamwidth (degrees)", "Loss (dB)", "Angle from antenna axis (degrees)", "Level (dBi)",
                           "0.41186", "33.4780", "25.33330", "-3.72"}) {
    // Only the full page is searched: its lengths are labelled in inches, and the angle and level
    // axes belong to the pattern, which needs a frequency.
    EXPECT_NE(html.find(text), std::string::npos) << text;
  }
}

TEST(ReportCommandLine, JsonGoesToStandardOutputAndHtmlOnlyToTheFileNamed) {
  ScratchDir dir;
  const auto run = runReport(dir, with(kWorked, {"--json", "-o", "r.html"}));
  ASSERT_EQ(run.status, 0) << run.err;
  // Parsing the whole of standard output also shows that no HTML was mixed into it, since that
  // would make the parse throw.
  const auto j = rf::report::Json::parse(run.out);
  EXPECT_EQ(j["inputs"]["unit"], "m");
  EXPECT_EQ(j["inputs"]["feed_level_db"].get<float>(), 10.0f);
  // No frequency was given, so the pattern is null; no beamwidth was given either, so the feed is
  // the one with the least total loss.
  EXPECT_TRUE(j["pattern"].is_null());
  EXPECT_EQ(j["feed"]["source"], "least total loss");
  EXPECT_EQ(xmllint(dir, "r.html").status, 0);

  const auto unwritable = runReport(dir, with(kWorked, {"-o", "no-such-dir/r.html"}));
  EXPECT_EQ(unwritable.status, 2);
  EXPECT_NE(unwritable.err.find("the folder of no-such-dir/r.html does not exist"), std::string::npos)
      << unwritable.err;
}

}  // namespace

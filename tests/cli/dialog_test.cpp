// The dialog as an engineer drives it: answer files piped through the real
// program, its console output, listing file and exit status.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/run_binary.hpp"

namespace {

using rf::test::readFile;
using rf::test::runProgram;
using rf::test::ScratchDir;
using rf::test::writeFile;

// The expected strings hold the console text byte for byte, with CR LF line ends. Prompts end
// without a line break and piped answers are not echoed, so in the output one prompt follows
// directly on the last.
const std::string kListingPrompt = " Enter output file ";
const std::string kFocalPrompt =
    " Displaced axis single offset Cassegrain dimensions\r\n"
    " Enter main reflector focal length (0 terminates) ";
const std::string kDiameterPrompt = " Enter parabola diameter ";
const std::string kSubPrompt = " Enter subreflector diameter (.LE. 0 new f/D) ";
const std::string kRatioPrompt = " Enter effective f/D (or -feed subtended angle) ";
const std::string kSurfaceQuestions =
    " Output subreflector machining dimensions? "
    " Ticra output of subreflector? "
    " CHAMP subreflector spline w/ variable Z? "
    " Ticra output of main reflector? "
    " CHAMP main reflector spline w/ variable Z? ";
const std::string kMappingHeader = "\r\n Aperture distribution calculations\r\n";
const std::string kFeedQuestion = " Aperture distribution with feed? ";
const std::string kSweepQuestion = " Illumination losses as function of feed beamwidth? ";
const std::string kStop = "Stop - Program terminated.\r\n";

// The labels of the nine lines of the dimension report, each followed by a
// number in a field of nine characters.
const char* const kReportLabels[] = {
    " Axis offset d:             ", " Effective f/D:             ", " Main Vertex to feed:       ",
    " Feed to subreflect.:       ", " Main reflector depth:      ", " Vertex to subr. Top:       ",
    " Axis tilt:                 ", " Ellipse 2*C:               ", " Eccentricity:              "};

// True when a complete report starts at `at`: nine labels in order, each with its field and CR LF.
// Only the characters of a field are checked, not that they form a number; stars or letters in it
// make the report malformed.
bool isReportAt(const std::string& text, std::size_t at) {
  for (const std::string label : kReportLabels) {
    if (text.compare(at, label.size(), label) != 0) return false;
    at += label.size();
    // Ensures the nine characters and the line end exist before they are indexed, and keeps `at`
    // within the text for the next compare.
    if (at + 11 > text.size()) return false;
    for (std::size_t i = 0; i < 9; ++i) {
      if (std::string_view(" 0123456789.-").find(text[at + i]) == std::string_view::npos) return false;
    }
    if (text.compare(at + 9, 2, "\r\n") != 0) return false;
    at += 11;
  }
  return true;
}

// Nine lines of a 28-character label, a 9-character field and CR LF: 351 characters. It must
// change together with kReportLabels, or the replacement cuts at the wrong place.
constexpr std::size_t kReportSize = 9 * (28 + 9 + 2);

// Replaces every well-formed dimension report in the text by "<report>".
std::string withoutReports(std::string text) {
  // A malformed report is stepped over and stays in the text, so the comparison in the calling
  // test fails and shows it.
  for (auto at = text.find(kReportLabels[0]); at != std::string::npos; at = text.find(kReportLabels[0], at + 1)) {
    if (isReportAt(text, at)) text.replace(at, kReportSize, "<report>");
  }
  return text;
}

std::string answers(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return text;
}

// The value printed after `label` in the console or listing text.
double valueAfter(const std::string& text, const std::string& label) {
  const auto at = text.find(label);
  // A missing label gives a value far from any expected one, so EXPECT_NEAR fails instead of stod
  // throwing on unrelated text.
  if (at == std::string::npos) return -1e30;
  return std::stod(text.substr(at + label.size(), 9));
}

// Seven answers of n follow the ratio: five surface questions, the feed question and the sweep
// question. The first 0 then leaves the subreflector prompt for the focal length and the second
// ends the program.
TEST(Dialog, DecliningEveryProductWalksTheWholeLoopInOrder) {
  ScratchDir dir;
  const auto run =
      runProgram(dir, answers({"listing.txt", "40", "100", "10", "0.5", "n", "n", "n", "n", "n", "n", "n", "0", "0"}));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(withoutReports(run.out), kListingPrompt + kFocalPrompt + kDiameterPrompt + kSubPrompt + kRatioPrompt +
                                         "<report>" + kSurfaceQuestions + kMappingHeader + kFeedQuestion +
                                         kSweepQuestion + kSubPrompt + kFocalPrompt + kStop);
}

// Apart from the ratio, which must come back as entered, each limit is half a unit in the last
// digit of the expected value, such as 33.5 within 0.05. The same checks run on the console text
// and the listing.
TEST(Dialog, ReportMatchesTheWorkedDesign) {
  ScratchDir dir;
  const auto run =
      runProgram(dir, answers({"listing.txt", "40", "100", "10", "0.5", "n", "n", "n", "n", "n", "n", "n", "0", "0"}));
  ASSERT_EQ(run.status, 0);
  const std::string listing = readFile(dir / "listing.txt");
  for (const std::string* text : {&run.out, &listing}) {
    EXPECT_NEAR(valueAfter(*text, " Axis offset d:             "), 0.412, 0.0005);
    EXPECT_NEAR(valueAfter(*text, " Effective f/D:             "), 0.5, 1e-9);
    EXPECT_NEAR(valueAfter(*text, " Main Vertex to feed:       "), 33.5, 0.05);
    EXPECT_NEAR(valueAfter(*text, " Feed to subreflect.:       "), 3.31, 0.005);
    EXPECT_NEAR(valueAfter(*text, " Main reflector depth:      "), 15.7, 0.05);
    EXPECT_NEAR(valueAfter(*text, " Vertex to subr. Top:       "), 37.5, 0.05);
    EXPECT_NEAR(valueAfter(*text, " Axis tilt:                 "), -3.72, 0.005);
    EXPECT_NEAR(valueAfter(*text, " Ellipse 2*C:               "), 6.35, 0.005);
    EXPECT_NEAR(valueAfter(*text, " Eccentricity:              "), 25.3, 0.05);
  }
}

TEST(Dialog, ListingHoldsBannerThenReportAndNoPrompts) {
  ScratchDir dir;
  const auto run =
      runProgram(dir, answers({"listing.txt", "40", "100", "10", "0.5", "n", "n", "n", "n", "n", "n", "n", "0", "0"}));
  ASSERT_EQ(run.status, 0);
  const std::string listing = readFile(dir / "listing.txt");
  // The banner's half angle follows from the ratio: 2 atan(1 / (4 * 0.5)) = 53.13 degrees.
  const std::string banner =
      "\r\n Displaced axis single offset Cassegrain\r\n\r\n Supplement to Dravenholt by Oskebrand\r\n"
      " Main reflector focal length  40.0000\r\n"
      " Subreflector diameter:       10.0000\r\n"
      " Main diameter:              100.0000\r\n"
      " Feed half subtended angle:     53.13\r\n";
  ASSERT_TRUE(listing.starts_with(banner)) << listing;
  EXPECT_EQ(withoutReports(listing.substr(banner.size())), "<report>" + kMappingHeader);
  EXPECT_EQ(run.out.find("Dravenholt"), std::string::npos);
}

// Five n pass the surface questions, y opens the feed stage with beamwidth and level 100 10, two n
// decline its patterns and a third declines the feed question when it returns. The sweep then gets
// choice 1, level 10 and a range from 100 to 100, which gives a single row.
TEST(Dialog, FeedQuestionReturnsAfterBothPatternLoopsAreDeclined) {
  ScratchDir dir;
  const auto run =
      runProgram(dir, answers({"listing.txt", "40", "100", "10", "0.5", "n", "n",  "n",         "n", "n", "y",
                               "100 10",      "n",  "n",   "n",  "y",   "1", "10", "100 100 1", "0", "0"}));
  ASSERT_EQ(run.status, 0) << run.err;
  // The subtended angle here is the full one, 106.260, twice the banner's 53.13. Computed losses
  // are left out of the pieces and so are not checked.
  const std::vector<std::string> expected = {
      kFeedQuestion,
      " Subreflector subtended angle:  106.260\r\n Enter beamwidth, level (dB) ",
      " Spillover Loss dB = ",
      " U-space pattern? ",
      " Find pattern? ",
      kFeedQuestion,
      kSweepQuestion,
      " Vary: 1 beamwidth, 2 beamwidth level ",
      " Enter beamwdth level dB ",
      " Enter feed beamwidth  start, stop, step ",
      "\r\n Beamwidth level dB =    10.00\r\n Beamwidth  Spillover  Taper Loss   Total\r\n",
      "  100.00",
      kSubPrompt,
      kFocalPrompt,
      kStop};
  // Each search starts where the last piece ended, so the pieces must come in this order, though
  // other text may stand between them. That is how the second feed question is told from the
  // first.
  std::size_t at = 0;
  for (const auto& piece : expected) {
    const auto found = run.out.find(piece, at);
    ASSERT_NE(found, std::string::npos) << "missing after offset " << at << ": " << piece << "\n" << run.out;
    at = found + piece.size();
  }
  EXPECT_EQ(at, run.out.size());
}

// Both a negative diameter and zero are tried, and each leads back to the focal length without
// asking for a ratio. No design is reached, so the listing stays empty.
TEST(Dialog, SubreflectorDiameterOfZeroOrLessReturnsToFocalLength) {
  ScratchDir dir;
  const auto run = runProgram(dir, answers({"listing.txt", "40", "100", "-1", "30", "90", "0", "0"}));
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.out, kListingPrompt + kFocalPrompt + kDiameterPrompt + kSubPrompt + kFocalPrompt + kDiameterPrompt +
                         kSubPrompt + kFocalPrompt + kStop);
  EXPECT_EQ(readFile(dir / "listing.txt"), "");
}

TEST(Dialog, RatioOfZeroIsAskedAgain) {
  ScratchDir dir;
  const auto run = runProgram(
      dir, answers({"listing.txt", "40", "100", "10", "0", "0.5", "n", "n", "n", "n", "n", "n", "n", "0", "0"}));
  ASSERT_EQ(run.status, 0);
  EXPECT_NE(run.out.find(kRatioPrompt + " An f/D of 0 is neither a ratio nor an angle.\r\n" + kRatioPrompt),
            std::string::npos)
      << run.out;
}

TEST(Dialog, DesignWithoutSolutionSaysWhyAndAsksForTheNextSubreflector) {
  ScratchDir dir;
  // Main reflector and subreflector both have diameter 10, which leaves no ring for the main
  // surface. The two zeros answer the next subreflector prompt and the focal prompt.
  const auto run = runProgram(dir, answers({"listing.txt", "40", "10", "10", "0.5", "0", "0"}));
  ASSERT_EQ(run.status, 0);
  const std::string message = " No solution for this design: ";
  const auto at = run.out.find(kRatioPrompt + message);
  ASSERT_NE(at, std::string::npos) << run.out;
  const auto lineEnd = run.out.find("\r\n", at);
  EXPECT_EQ(run.out.substr(lineEnd + 2), kSubPrompt + kFocalPrompt + kStop);
  const std::string listing = readFile(dir / "listing.txt");
  EXPECT_TRUE(listing.starts_with(message)) << listing;
  EXPECT_TRUE(listing.ends_with("\r\n"));
  EXPECT_EQ(listing.find("Axis offset"), std::string::npos);
}

// The second design keeps focal length and main diameter and enters only 12 and -120. A negative
// ratio is the full feed angle in degrees: 1 / (4 tan(120 / 4)) = 0.433.
TEST(Dialog, EveryDesignAddsBannerAndReportToTheListing) {
  ScratchDir dir;
  const auto run =
      runProgram(dir, answers({"listing.txt", "40",   "100", "10", "0.5", "n", "n", "n", "n", "n", "n", "n",
                               "12",          "-120", "n",   "n",  "n",   "n", "n", "n", "n", "0", "0"}));
  ASSERT_EQ(run.status, 0);
  const std::string listing = readFile(dir / "listing.txt");
  const auto first = listing.find(" Subreflector diameter:       10.0000");
  const auto second = listing.find(" Subreflector diameter:       12.0000");
  ASSERT_NE(first, std::string::npos);
  ASSERT_NE(second, std::string::npos);
  EXPECT_LT(first, second);
  // The text is cut at the second banner because valueAfter returns the first match, which would
  // be the first design's 0.5.
  EXPECT_NEAR(valueAfter(listing.substr(second), " Effective f/D:             "), 0.433, 0.0005);
}

// The name becomes part of the test's name, so it must be unique and hold only letters and digits.
struct FailureCase {
  const char* name;
  std::string answers;
  const char* errorText;
};

class DialogFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(DialogFailure, EndsAtOnceWithAReportAndNonZeroStatus) {
  ScratchDir dir;
  std::filesystem::create_directory(dir / "adir");
  const auto run = runProgram(dir, GetParam().answers);
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.err.find(GetParam().errorText), std::string::npos) << run.err;
  EXPECT_EQ(run.out.find("Stop - Program terminated."), std::string::npos);
}

// The input runs out at the first prompt, at a number and at a yes/no question; the file cases
// check that the message names the path that failed.
INSTANTIATE_TEST_SUITE_P(
    Inputs, DialogFailure,
    ::testing::Values(FailureCase{"NoInputAtAll", "", "end-of-file"},
                      FailureCase{"EndOfInputAtAQuestion", "listing.txt\n40\n", "end-of-file"},
                      FailureCase{"EndOfInputAtYesNo", "listing.txt\n40\n100\n10\n0.5\n", "end-of-file"},
                      FailureCase{"TextForANumber", "listing.txt\nforty\n", "syntax error"},
                      FailureCase{"ListingInMissingFolder", "nofolder/listing.txt\n", "nofolder/listing.txt"},
                      FailureCase{"ListingIsAFolder", "adir\n", "adir"},
                      FailureCase{"ExportInMissingFolder", "listing.txt\n40\n100\n10\n0.5\nn\ny\nnofolder/sub.dat\n",
                                  "nofolder/sub.dat"}),
    [](const auto& info) { return std::string(info.param.name); });

// The x stands where the next subreflector diameter is expected, so a whole design has passed by
// the time the run fails.
TEST(Dialog, LinesWrittenBeforeAFailureStayInTheListing) {
  ScratchDir dir;
  const auto run =
      runProgram(dir, answers({"listing.txt", "40", "100", "10", "0.5", "n", "n", "n", "n", "n", "n", "n", "x"}));
  EXPECT_NE(run.status, 0);
  const std::string listing = readFile(dir / "listing.txt");
  EXPECT_NE(listing.find(" Eccentricity:"), std::string::npos);
  EXPECT_TRUE(listing.ends_with(kMappingHeader));
}

TEST(Dialog, ExportFileThatCannotBeOpenedEndsTheRunAndTheListingKeepsTheDesign) {
  ScratchDir dir;
  const auto run = runProgram(
      dir, answers({"listing.txt", "40", "100", "10", "0.5", "n", "n", "n", "y", "nofolder/main.dat", "0 100 3"}));
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("nofolder/main.dat"), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(dir / "nofolder"));
  // Banner and report, written before the export was asked for, are all there.
  const std::string listing = withoutReports(readFile(dir / "listing.txt"));
  EXPECT_TRUE(listing.starts_with("\r\n Displaced axis single offset Cassegrain\r\n")) << listing;
  // The text stops at the report: the mapping header belongs to a later stage that the failed
  // export never reached.
  EXPECT_TRUE(listing.ends_with(" Feed half subtended angle:     53.13\r\n<report>")) << listing;
}

TEST(Dialog, ExistingListingIsKeptUntilItsFirstLineIsWritten) {
  ScratchDir dir;
  writeFile(dir / "listing.txt", "old contents\n");
  ASSERT_EQ(runProgram(dir, answers({"listing.txt", "0"})).status, 0);
  EXPECT_EQ(readFile(dir / "listing.txt"), "old contents\n");

  // The no-solution message is the first line written here and must replace the old text, not
  // follow it.
  ASSERT_EQ(runProgram(dir, answers({"listing.txt", "40", "10", "10", "0.5", "0", "0"})).status, 0);
  const std::string listing = readFile(dir / "listing.txt");
  EXPECT_EQ(listing.find("old contents"), std::string::npos);
  EXPECT_TRUE(listing.starts_with(" No solution"));
}

TEST(Dialog, BlankFileNameIsAskedAgain) {
  ScratchDir dir;
  const auto run = runProgram(dir, answers({"   ", "listing.txt", "0"}));
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.out, kListingPrompt + " A file name is needed.\r\n" + kListingPrompt + kFocalPrompt + kStop);
}

TEST(Dialog, LongFileNameKeepsItsFirstSeventyCharacters) {
  ScratchDir dir;
  const std::string name(70, 'f');
  ASSERT_EQ(runProgram(dir, answers({name + "0123456789", "0"})).status, 0);
  EXPECT_TRUE(std::filesystem::exists(dir / name));
}

// --version alone prints the project's version (and fails when it cannot) and
// asks nothing; with any other arguments the dialog runs as without them.
TEST(Dialog, VersionAloneIsAnsweredAndOtherArgumentsLeaveTheDialogAsItIs) {
  ScratchDir dir;
  // With /dev/null as input, any question would meet the end of input and show up in the output or
  // status.
  const auto version = rf::test::runShell(dir, "'" RINGFOCUS_BINARY "' --version < /dev/null", "version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "ringfocus " RINGFOCUS_VERSION "\n");
  EXPECT_EQ(version.err, "");
  // Writes to /dev/full fail for lack of space, so the status shows whether the program notices
  // that its output was lost.
  EXPECT_NE(rf::test::runShell(dir, "{ '" RINGFOCUS_BINARY "' --version > /dev/full; }", "full").status, 0);

  const auto plain =
      runProgram(dir, answers({"listing.txt", "40", "100", "10", "0.5", "n", "n", "n", "n", "n", "n", "n", "0", "0"}));
  ASSERT_EQ(plain.status, 0);
  for (const char* arguments : {"--version x", "x --version", "--help", "-v"}) {
    // These runs read the answers.in that the plain run above left in the directory, so they must
    // come after it and are compared with its output.
    const auto run =
        rf::test::runShell(dir, "'" RINGFOCUS_BINARY "' " + std::string(arguments) + " < answers.in", "args");
    EXPECT_EQ(run.status, 0) << arguments;
    EXPECT_EQ(run.out, plain.out) << arguments;
    EXPECT_EQ(run.err, "") << arguments;
  }
}

}  // namespace

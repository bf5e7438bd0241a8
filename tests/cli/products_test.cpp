// The products behind the questions, driven through the real program: their
// prompts in order, their records on the console and in the listing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/run_binary.hpp"

namespace {

using rf::test::readFile;
using rf::test::runProgram;
using rf::test::ScratchDir;

// The fixed start of each run here, in prompt order: listing file, focal length 40, main diameter
// 100, subreflector diameter 10, f/D 0.5. The expected figures below (106.260, -0.263, -0.675)
// hold for this design only.
const std::vector<std::string> kWorkedDesign = {"listing.txt", "40", "100", "10", "0.5"};
// Declines the five surface questions in turn: machining table, subreflector surface table and TOR
// file, then the same two files for the main reflector. The next answer therefore goes to the feed
// question.
const std::vector<std::string> kNoSurfaceProducts = {"n", "n", "n", "n", "n"};
// After a design the program asks for another subreflector diameter. The first 0 declines that,
// the second ends the run.
const std::vector<std::string> kEnd = {"0", "0"};

// Answers carry no label, so each entry is simply the next line read. One entry too many or too
// few shifts all later ones to the wrong prompt.
std::string answers(std::initializer_list<std::vector<std::string>> groups) {
  std::string text;
  for (const auto& group : groups)
    for (const auto& line : group) text += line + "\n";
  return text;
}

// Asserts that the pieces occur in `text` in this order; returns where the last ends.
std::size_t expectInOrder(const std::string& text, const std::vector<std::string>& pieces) {
  // The search resumes after each match, so a prompt listed twice must appear twice. Other text
  // may stand between the pieces.
  std::size_t at = 0;
  for (const auto& piece : pieces) {
    const auto found = text.find(piece, at);
    EXPECT_NE(found, std::string::npos) << "missing after offset " << at << ": [" << piece << "]\n" << text;
    // Stops at the first missing piece, so that one gap does not set off a failure for each piece
    // after it.
    if (found == std::string::npos) return at;
    at = found + piece.size();
  }
  return at;
}

// The lines of `text` that follow the line holding `header`.
std::vector<std::string> linesAfter(const std::string& text, const std::string& header, int count) {
  // Uses the first match of the header, and returns fewer than `count` lines when the header is
  // missing or the text ends early. Callers therefore assert the size before they index.
  std::vector<std::string> lines;
  auto at = text.find(header);
  if (at == std::string::npos) return lines;
  at = text.find("\r\n", at) + 2;
  for (int i = 0; i < count && at < text.size(); ++i) {
    const auto end = text.find("\r\n", at);
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

TEST(Products, MachiningTableIsPrintedToConsoleAndListing) {
  ScratchDir dir;
  // The third number is a step here: 0, 3.5, 7 and 10.5. The six refusals cover the other four
  // surface products, the feed and the loss sweep.
  const auto run = runProgram(dir, answers({kWorkedDesign, {"y", "0 10 3.5", "n", "n", "n", "n", "n", "n"}, kEnd}));
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string listing = readFile(dir / "listing.txt");
  const std::string header = "\r\n Subreflector dimensions\r\n   Diameter   Depth  \r\n";
  for (const std::string* text : {&run.out, &listing}) {
    const auto rows = linesAfter(*text, "   Diameter   Depth  ", 4);
    ASSERT_EQ(rows.size(), 4u);
    // The 1.3 rule gives four rows, the last one beyond stop; the vertex is the lowest point.
    EXPECT_EQ(rows[0], "     0.000    0.000");
    EXPECT_TRUE(rows[1].starts_with("     3.500"));
    EXPECT_TRUE(rows[3].starts_with("    10.500"));
    // Ten columns of diameter and nine of depth.
    for (const auto& row : rows) EXPECT_EQ(row.size(), 19u);
  }
  EXPECT_NE(listing.find(header), std::string::npos);
  expectInOrder(run.out, {" Output subreflector machining dimensions? ", " Enter diameter  start,stop,step ", header,
                          " Ticra output of subreflector? "});
}

TEST(Products, ExportsAskTheirQuestionsAndWriteTheirFiles) {
  ScratchDir dir;
  // Unit 5 is a readable integer outside 1 to 4, so it is asked again instead of ending the run,
  // and 2 is then taken. The third number of each range is a count of points, not a step as in the
  // machining table.
  const auto run = runProgram(dir, answers({kWorkedDesign,
                                            {"n", "y", "sub.dat", "0 10 3", "y", "sub.tor", "5", "2", "0 10 3", "y",
                                             "main.dat", "10 100 3", "y", "main.tor", "4", "10 100 2", "n", "n"},
                                            kEnd}));
  ASSERT_EQ(run.status, 0) << run.err;
  expectInOrder(run.out, {" Ticra output of subreflector? ", " Enter output file ", " Enter diameter  start,stop,# ",
                          " CHAMP subreflector spline w/ variable Z? ", " Enter output file ",
                          " Enter length units: 1 in., 2 ft., 3 mm, 4 m ", " Length units must be 1, 2, 3 or 4.",
                          " Enter length units: 1 in., 2 ft., 3 mm, 4 m ", " Enter diameter  start,stop,# ",
                          " Ticra output of main reflector? ", " Enter output file ", " Enter diameter  start,stop,# ",
                          " CHAMP main reflector spline w/ variable Z? ", " Enter output file ",
                          " Enter length units: 1 in., 2 ft., 3 mm, 4 m ", " Enter diameter  start,stop,# ",
                          "\r\n Aperture distribution calculations\r\n"});
  EXPECT_TRUE(readFile(dir / "sub.dat").starts_with(" Displaced axis subreflector inner dia: "));
  // Feet come from the second answer, 2, which shows that the refused 5 left nothing behind.
  EXPECT_NE(readFile(dir / "sub.tor").find("  length_unit      : ft,\r\n"), std::string::npos);
  const std::string main = readFile(dir / "main.dat");
  // The counts line carries the 3 points asked for. The first point stands at 5, half the starting
  // diameter of 10: the file holds radii, while the prompt takes diameters.
  EXPECT_TRUE(
      main.starts_with(" Displaced axis reflector inner dia:   10.000 outer:  100.000\r\n   3   1   0\r\n"
                       "  0.5000000000E+01  0.0000000000E+00\r\n"));
  // The unit field is two characters wide, hence the blank between m and the comma.
  EXPECT_NE(readFile(dir / "main.tor").find("  length_unit      : m ,\r\n"), std::string::npos);
  // Nothing of the exports reaches the listing.
  EXPECT_EQ(readFile(dir / "listing.txt").find("Displaced axis subreflector"), std::string::npos);
}

TEST(Products, LossSweepReproducesTheWorkedFeeds) {
  ScratchDir dir;
  // The feed is declined, so the sweep runs without one. Choice 3 is refused and asked again; 1
  // then varies the beamwidth over 80, 100 and 120 at a fixed level of 10 dB.
  const auto run =
      runProgram(dir, answers({kWorkedDesign, kNoSurfaceProducts, {"n", "y", "3", "1", "10", "80 120 20"}, kEnd}));
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string heading = "\r\n Beamwidth level dB =    10.00\r\n Beamwidth  Spillover  Taper Loss   Total\r\n";
  expectInOrder(run.out,
                {" Vary: 1 beamwidth, 2 beamwidth level ", " Enter 1 to vary the beamwidth or 2 to vary the level.",
                 " Vary: 1 beamwidth, 2 beamwidth level ", " Enter beamwdth level dB ",
                 " Enter feed beamwidth  start, stop, step ", heading});
  const std::string listing = readFile(dir / "listing.txt");
  ASSERT_NE(listing.find(heading), std::string::npos);
  const auto rows = linesAfter(listing, " Beamwidth  Spillover  Taper Loss   Total", 3);
  ASSERT_EQ(rows.size(), 3u);
  // Beamwidth, spillover, taper and total to the hundredths the worked example gives.
  const double expected[3][4] = {{80, -0.06, -1.34, -1.40}, {100, -0.26, -0.67, -0.94}, {120, -0.63, -0.38, -1.01}};
  for (int r = 0; r < 3; ++r) {
    // The four fields are 8, 11, 12 and 10 columns wide. A shorter row must stop here, before the
    // fixed offsets cut it wrongly or run past its end.
    ASSERT_EQ(rows[r].size(), 41u) << rows[r];
    const double values[4] = {std::stod(rows[r].substr(0, 8)), std::stod(rows[r].substr(8, 11)),
                              std::stod(rows[r].substr(19, 12)), std::stod(rows[r].substr(31, 10))};
    // Half a hundredth plus a little slack: at beamwidth 100 the taper prints as -0.675 against an
    // expected -0.67, a difference of 0.005.
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(values[c], expected[r][c], 0.0051) << rows[r];
    // Each of the three figures is rounded to a thousandth on its own, up to 0.0005 off, so the
    // printed sum may miss the printed total by as much as 0.0015.
    EXPECT_NEAR(values[1] + values[2], values[3], 0.0015);
  }
}

// A beamwidth of 0, or one so narrow that its pattern underflows over the
// whole subreflector, has no losses: asked again, as is the sweep's fixed
// beamwidth of 0; no NaN reaches the console or the listing.
TEST(Products, FeedThatPutsNoPowerOnTheSubreflectorIsAskedAgain) {
  ScratchDir dir;
  // Beamwidths 0 and 0.03 are refused; -100 is accepted and gives the losses of 100. The sweep
  // then varies the level, refuses a fixed beamwidth of 0, and prints one row for 100 at 10 dB.
  const auto run = runProgram(dir, answers({kWorkedDesign,
                                            kNoSurfaceProducts,
                                            {"y", "0 10", "0.03 10", "-100 10", "n", "n", "n"},
                                            {"y", "2", "0", "100", "10 10 1"},
                                            kEnd}));
  ASSERT_EQ(run.status, 0) << run.err;
  // 106.260 degrees is 4 * atan(1 / (4 * 0.5)), the full angle for an f/D of 0.5. Keeping its line
  // in the prompt text checks that it is shown again with each repeat.
  const std::string feedPrompt = " Subreflector subtended angle:  106.260\r\n Enter beamwidth, level (dB) ";
  const std::string again = " A feed this narrow puts no power on the subreflector. Please give a wider beamwidth.\r\n";
  expectInOrder(run.out, {feedPrompt, again, feedPrompt, again, feedPrompt,
                          " Spillover Loss dB =   -0.263\r\n Amplitude Taper   =   -0.675\r\n", " Enter beamwidth ",
                          again, " Enter beamwidth ", "   10.00     -0.263      -0.675    -0.938"});
  const std::string listing = readFile(dir / "listing.txt");
  // The listing shows the beamwidth with the sign it was typed with, directly followed by its
  // losses.
  expectInOrder(listing, {" Feed Beamwidth:  -100.00 Level (dB):    10.00\r\n Spillover Loss dB =   -0.263\r\n"});
  for (const std::string& text : {run.out, listing}) {
    EXPECT_EQ(text.find("NaN"), std::string::npos);
    EXPECT_EQ(text.find("Infinity"), std::string::npos);
  }
}

TEST(Products, USpaceTablesOfOneFeedShareTheirPeak) {
  ScratchDir dir;
  const auto run = runProgram(dir, answers({kWorkedDesign,
                                            kNoSurfaceProducts,
                                            {"y", "100 10", "y", "0 5 0.5", "y", "3 5 0.5", "n", "n", "n", "n"},
                                            kEnd}));
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string header = " Sin(Theta)*dia/wavel  Amplitude dB";
  const auto first = linesAfter(run.out, header, 11);
  // Cuts the text behind the first header, since linesAfter would otherwise find the first table
  // again.
  const auto second = linesAfter(run.out.substr(run.out.find(header) + header.size()), header, 5);
  ASSERT_EQ(first.size(), 11u);
  ASSERT_EQ(second.size(), 5u);
  EXPECT_EQ(first[0], "          0.0000           0.000");
  // The second table starts at 3, which is row 3 / 0.5 = 6 of the first. Scaled to its own highest
  // value instead of the feed's peak, it would print other levels for the same points.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(second[i], first[6 + i]);
}

TEST(Products, AnglePatternPrintsDirectivityAndBothForms) {
  ScratchDir dir;
  const auto run = runProgram(
      dir,
      answers({kWorkedDesign,
               kNoSurfaceProducts,
               {"y", "100 10", "n", "y", "0", "10", "1", "-1 1 1", "y", "y", "10", "3", "0 0 1", "n", "n", "n", "n"},
               kEnd}));
  ASSERT_EQ(run.status, 0) << run.err;
  // Frequency 0 is refused and asked again. The first pattern is normalized, so its row at angle 0
  // reads 0.00; the second, in mm, is absolute, and its range 0 0 1 still gives one row.
  expectInOrder(
      run.out, {" Find pattern? ", " Enter frequency (GHz) ", " The frequency must be greater than 0.",
                " Enter frequency (GHz) ", " Enter length units: 1 in., 2 ft., 3 mm, 4 m ",
                " Main diameter:         100.000 in\r\n Frequency (GHz):       10.0000\r\n Directivity:     ",
                " dB without diffraction loss\r\n", " Enter angle  start,stop,step ", " Normalized pattern? ",
                "\r\n Pattern Angle  Amplitude dB\r\n", "     -1.0000", "      0.0000         0.00\r\n", "      1.0000",
                " Find pattern? ", " Main diameter:         100.000 mm\r\n",
                "\r\n Without Diffraction Loss from Finite Subreflector\r\n\r\n Pattern Angle  Amplitude dB\r\n"});
  const std::string listing = readFile(dir / "listing.txt");
  // The absolute on-axis level is the directivity itself.
  const auto directivity = listing.rfind(" Directivity:         ");
  ASSERT_NE(directivity, std::string::npos);
  const std::string dirdb = listing.substr(directivity + 22, 9);
  const auto rows = linesAfter(listing.substr(directivity), " Pattern Angle  Amplitude dB", 1);
  ASSERT_EQ(rows.size(), 1u);
  // Compares text, padding included, so the level must match the directivity to its last printed
  // digit.
  EXPECT_EQ(rows[0], "      0.0000    " + dirdb);
}

}  // namespace

/*
 * Pins down the text of the surface table line by line: a title with both diameters, a line with
 * the point count and a mark for the reflector, then radius and height pairs. Each test writes the
 * file into its own scratch directory and compares it with strings worked out by hand from the
 * straight subreflector or the whole-number main reflector. The caller's range is both input and
 * output: the writer takes diameters and count from it and stores the step it used there.
 */
#include "export/surface_table.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/export/export_files.hpp"

namespace rf {
namespace {

using Lines = std::vector<std::string>;

using test::squareMain;
using test::straightSub;

// The range is passed on by reference so that a test can read the step afterwards. The file name
// is fixed, so a second call in the same directory replaces the first table.
Lines writeTable(const test::ScratchDir& dir, Reflector which, const DESIGN& d, RANGEVARS& range) {
  return test::writeAndRead(dir.file("surface.tab"),
                            [&](RecordSink& file) { writeSurfaceTable(file, which, d, straightSub(), range); });
}

TEST(SurfaceTable, SubreflectorFileHoldsTitleCountLineAndRadiusHeightPairs) {
  test::ScratchDir dir;
  // The step of 99 is stale and must be overwritten with (10 - 0) / (3 - 1) = 5. Diameters 0, 5
  // and 10 then give radii 0, 2.5 and 5.
  RANGEVARS range{0.0f, 10.0f, 99.0f, 3};
  const Lines lines = writeTable(dir, Reflector::Sub, DESIGN{}, range);
  const Lines expected{
      " Displaced axis subreflector inner dia:    0.000 outer:   10.000",
      "   3   1   1",
      "  0.0000000000E+00  0.2000000000E+01",
      "  0.2500000000E+01  0.3250000000E+01",
      "  0.5000000000E+01  0.4500000000E+01",
  };
  EXPECT_EQ(lines, expected);
  // 39 characters of text, 9 for the inner diameter, 7 for " outer:" and 9 for the outer diameter.
  EXPECT_EQ(lines[0].size(), 64u);
  EXPECT_EQ(range.step, 5.0f);
  EXPECT_EQ(range.count, 3);
}

TEST(SurfaceTable, MainReflectorFileMarksItsCountLineWithZero) {
  test::ScratchDir dir;
  // Radii 2, 3 and 4 give 9 - 9, 16 - 9 and 25 - 9.
  RANGEVARS range{4.0f, 8.0f, 0.0f, 3};
  const Lines lines = writeTable(dir, Reflector::Main, squareMain(), range);
  const Lines expected{
      " Displaced axis reflector inner dia:    4.000 outer:    8.000",
      "   3   1   0",
      "  0.2000000000E+01  0.0000000000E+00",
      "  0.3000000000E+01  0.7000000000E+01",
      "  0.4000000000E+01  0.1600000000E+02",
  };
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(lines[0].size(), 61u);
}

TEST(SurfaceTable, MainReflectorIsNegativeInsideTheInnerEdge) {
  test::ScratchDir dir;
  // At radius 0 the height is 1 - 9 = -8; its minus sign takes a blank's place, so the columns
  // stay aligned.
  RANGEVARS range{0.0f, 4.0f, 0.0f, 2};
  const Lines lines = writeTable(dir, Reflector::Main, squareMain(), range);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[2], "  0.0000000000E+00 -0.8000000000E+01");
  EXPECT_EQ(lines[3], "  0.2000000000E+01  0.0000000000E+00");
}

// Heights formed in double precision and rounded once; at these radii a
// single-precision evaluation would differ in the printed digits.
TEST(SurfaceTable, MainReflectorHeightIsRoundedOnceFromDoublePrecision) {
  test::ScratchDir dir;
  DESIGN d;
  d.FOCAL = 40.0f;
  d.DSUB = 10.0f;
  d.AXOFF = 0.41185796f;
  RANGEVARS range{25.0f, 99.8f, 0.0f, 2};
  Lines lines = writeTable(dir, Reflector::Main, d, range);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[2], "  0.1250000000E+02  0.8589242101E+00");
  EXPECT_EQ(lines[3], "  0.4990000153E+02  0.1563746834E+02");

  // Radius 5.0001 lies just outside the inner edge at 5, where the height is a small difference of
  // nearly equal squares and shows rounding most.
  RANGEVARS one{10.0002f, 0.0f, 0.0f, 1};
  lines = writeTable(dir, Reflector::Main, d, one);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2], "  0.5000100136E+01  0.6774072062E-05");
}

TEST(SurfaceTable, StartAboveStopGivesDecreasingRadii) {
  test::ScratchDir dir;
  // The step becomes (0 - 10) / 2 = -5, and the title keeps the order typed, start before stop.
  RANGEVARS range{10.0f, 0.0f, 0.0f, 3};
  const Lines lines = writeTable(dir, Reflector::Sub, DESIGN{}, range);
  const Lines expected{
      " Displaced axis subreflector inner dia:   10.000 outer:    0.000",
      "   3   1   1",
      "  0.5000000000E+01  0.4500000000E+01",
      "  0.2500000000E+01  0.3250000000E+01",
      "  0.0000000000E+00  0.2000000000E+01",
  };
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(range.step, -5.0f);
}

TEST(SurfaceTable, CountBelowOneWritesTheHeaderWithTheCountAsTyped) {
  test::ScratchDir dir;
  for (const int count : {0, -2}) {
    RANGEVARS range{0.0f, 10.0f, 0.0f, count};
    const Lines lines = writeTable(dir, Reflector::Sub, DESIGN{}, range);
    ASSERT_EQ(lines.size(), 2u) << count;
    EXPECT_EQ(lines[1], count == 0 ? "   0   1   1" : "  -2   1   1");
  }
}

TEST(SurfaceTable, CountOfOneWritesOnePointAtTheStartDiameter) {
  test::ScratchDir dir;
  // A single point leaves no interval to divide, so the old step of 7 must become 0.
  RANGEVARS range{4.0f, 8.0f, 7.0f, 1};
  const Lines lines = writeTable(dir, Reflector::Sub, DESIGN{}, range);
  const Lines expected{
      " Displaced axis subreflector inner dia:    4.000 outer:    8.000",
      "   1   1   1",
      "  0.2000000000E+01  0.3000000000E+01",
  };
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(range.step, 0.0f);
}

TEST(SurfaceTable, ReplacesAnExistingFile) {
  test::ScratchDir dir;
  {
    // The inner block closes this stream before the table is written. Remains of the longer text
    // would fail the line-ending check or the comparison.
    std::ofstream old(dir.file("surface.tab"), std::ios::binary);
    for (int i = 0; i < 200; ++i) old << "an older and much longer line of some other file\n";
  }
  RANGEVARS range{0.0f, 10.0f, 0.0f, 2};
  const Lines lines = writeTable(dir, Reflector::Sub, DESIGN{}, range);
  const Lines expected{
      " Displaced axis subreflector inner dia:    0.000 outer:   10.000",
      "   2   1   1",
      "  0.0000000000E+00  0.2000000000E+01",
      "  0.5000000000E+01  0.4500000000E+01",
  };
  EXPECT_EQ(lines, expected);
}

}  // namespace
}  // namespace rf

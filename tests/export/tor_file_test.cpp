#include "export/tor_file.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "geometry/units.hpp"
#include "tests/export/export_files.hpp"

namespace rf {
namespace {

using Lines = std::vector<std::string>;

const std::string kQuote = "\"";

using test::squareMain;
using test::straightSub;

// The offset block must be written first, into the same sink, because the expected line numbers
// count its five lines.
Lines writeTor(const test::ScratchDir& dir, Reflector which, const DESIGN& d, RANGEVARS& range,
               std::string_view label) {
  return test::writeAndRead(dir.file("reflector.tor"), [&](RecordSink& file) {
    writeTorOffsetBlock(file);
    writeTorNodes(file, which, d, straightSub(), range, label);
  });
}

// Defines the name that the object's z_offset refers to. The empty last line belongs to the block
// and makes it five lines long.
const Lines kOffsetBlock{"z_focal_point   real_variable", "(", "  value    : 0.0", ")", ""};

// Six lines. The blanks after each name fill it to 19 characters so that the colons line up, and
// the label brings its own padding, as in " m ", so no blank is added around it.
Lines objectHeader(const std::string& object, const std::string& label) {
  return {object + "  spline_circ_sym_reflector",
          "(",
          "  z_offset" + std::string(9, ' ') + ": " + kQuote + "ref(z_focal_point)" + kQuote + label + ",",
          "  length_unit" + std::string(6, ' ') + ":" + label + ",",
          "  nodes" + std::string(12, ' ') + ": table",
          "    ("};
}

const Lines kClosing{"    )", ")", ""};

Lines variable(const std::string& name, const std::string& value) {
  return {name + "   real_variable", "(", "   value    : " + value, ")", ""};
}

// Four blanks and a 13-character radius put the reference at offset 17, where a later test cuts
// the row.
std::string nodeRow(const std::string& radius, const std::string& name) {
  return "    " + radius + "   " + kQuote + "ref(" + name + ")" + kQuote;
}

Lines concat(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST(TorFile, SubreflectorFileHasVariablesBeforeTheObjectThatRefersToThem) {
  test::ScratchDir dir;
  RANGEVARS range{0.0f, 10.0f, 99.0f, 3};
  const Lines lines = writeTor(dir, Reflector::Sub, DESIGN{}, range, " m ");
  const Lines expected = concat({
      kOffsetBlock,
      variable("zsub1", " 2.000000E+00"),
      variable("zsub2", " 3.250000E+00"),
      variable("zsub3", " 4.500000E+00"),
      objectHeader("ring_focus_sub_reflector", " m "),
      {nodeRow(" 0.000000E+00", "zsub1"), nodeRow(" 2.500000E+00", "zsub2"), nodeRow(" 5.000000E+00", "zsub3")},
      kClosing,
  });
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(range.step, 5.0f);
  // Every label's colon stands in column 20.
  for (int line : {22, 23, 24}) EXPECT_EQ(lines[line].find(':'), 19u) << lines[line];
}

TEST(TorFile, MainReflectorNodesAreTheMainReflectorAboveTheVertexPlane) {
  test::ScratchDir dir;
  RANGEVARS range{4.0f, 8.0f, 0.0f, 3};
  const Lines lines = writeTor(dir, Reflector::Main, squareMain(), range, " mm");
  const Lines expected = concat({
      kOffsetBlock,
      variable("zmain1", " 0.000000E+00"),
      variable("zmain2", " 7.000000E+00"),
      variable("zmain3", " 1.600000E+01"),
      objectHeader("ring_focus_main_reflector", " mm"),
      {nodeRow(" 2.000000E+00", "zmain1"), nodeRow(" 3.000000E+00", "zmain2"), nodeRow(" 4.000000E+00", "zmain3")},
      kClosing,
  });
  EXPECT_EQ(lines, expected);
}

TEST(TorFile, EveryUnitLabelStandsBeforeTheCommas) {
  const Lines expected[] = {
      {"  z_offset         : \"ref(z_focal_point)\" in,", "  length_unit      : in,"},
      {"  z_offset         : \"ref(z_focal_point)\" ft,", "  length_unit      : ft,"},
      {"  z_offset         : \"ref(z_focal_point)\" mm,", "  length_unit      : mm,"},
      {"  z_offset         : \"ref(z_focal_point)\" m ,", "  length_unit      : m ,"},
  };
  test::ScratchDir dir;
  // The expected pairs are picked by unit index, so they must keep the order and number of
  // UNITTAB's entries.
  for (std::size_t unit = 0; unit < UNITTAB.size(); ++unit) {
    // Without nodes the object follows the offset block at once: 5 + 6 + 3 = 14 lines, with the
    // two labelled ones at 7 and 8.
    RANGEVARS range{0.0f, 10.0f, 0.0f, 0};
    const Lines lines = writeTor(dir, Reflector::Sub, DESIGN{}, range, UNITTAB[unit].label);
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ((Lines{lines[7], lines[8]}), expected[unit]) << "unit " << unit + 1;
  }
}

TEST(TorFile, CountBelowOneGivesAnObjectWithAnEmptyNodeTable) {
  test::ScratchDir dir;
  for (const int count : {0, -5}) {
    // Neither variables nor rows may appear, yet the table's brackets must still open and close.
    RANGEVARS range{0.0f, 10.0f, 0.0f, count};
    const Lines lines = writeTor(dir, Reflector::Sub, DESIGN{}, range, " in");
    EXPECT_EQ(lines, concat({kOffsetBlock, objectHeader("ring_focus_sub_reflector", " in"), kClosing})) << count;
  }
}

TEST(TorFile, NodeNamesTakeAsManyDigitsAsTheirIndex) {
  test::ScratchDir dir;
  // The step is 22 / 11 = 2 in diameter, so node i lies at radius i - 1. Twelve nodes take the
  // names from one digit to two.
  RANGEVARS range{0.0f, 22.0f, 0.0f, 12};
  const Lines lines = writeTor(dir, Reflector::Sub, DESIGN{}, range, " ft");
  ASSERT_EQ(lines.size(), 5u + 5 * 12 + 6 + 12 + 3);
  for (int i = 1; i <= 12; ++i) {
    const std::string name = "zsub" + std::to_string(i);
    EXPECT_EQ(lines[5 * i], name + "   real_variable");
    const std::string& row = lines[5 + 60 + 6 + i - 1];
    EXPECT_EQ(row.substr(17), "   " + kQuote + "ref(" + name + ")" + kQuote);
  }
  // Node 12 lies at radius 11 with height 2 + 11/2.
  EXPECT_EQ(lines[5 * 12 + 2], "   value    :  7.500000E+00");
  EXPECT_EQ(lines[5 + 60 + 6 + 11], nodeRow(" 1.100000E+01", "zsub12"));
}

TEST(TorFile, EveryNodeIsWrittenPastNineHundredNinetyNine) {
  test::ScratchDir dir;
  // The step is 1998 / 999 = 2, which puts the nodes at radii 0 to 999 and gives the last one a
  // four-digit index.
  RANGEVARS range{0.0f, 1998.0f, 0.0f, 1000};
  const Lines lines = writeTor(dir, Reflector::Main, squareMain(), range, " m ");
  ASSERT_EQ(lines.size(), 5u + 5 * 1000 + 6 + 1000 + 3);
  EXPECT_EQ(lines[5 * 999], "zmain999   real_variable");
  // Node 1000 at radius 999: height 1000^2 - 9.
  const Lines node1000(lines.begin() + 5 * 1000, lines.begin() + 5 * 1000 + 5);
  EXPECT_EQ(node1000, variable("zmain1000", " 9.999910E+05"));
  const std::size_t table = 5 + 5 * 1000 + 6;
  EXPECT_EQ(lines[table + 998], nodeRow(" 9.980000E+02", "zmain999"));
  EXPECT_EQ(lines[table + 999], nodeRow(" 9.990000E+02", "zmain1000"));
  // The bracket directly after row 1000 shows that the table has no further rows.
  EXPECT_EQ(lines[table + 1000], "    )");
}

// Thirteen characters for a two-digit exponent: the blank flag keeps a sign column, so 2.5 becomes
// " 2.500000E+00".
std::string e13(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "% .6E", double(value));
  return text;
}

// Radii start/2 + (i-1)*step/2 rounded to single precision once; rounding the
// product (i-1)*step first moves about one node in fifty by one unit of the
// last printed digit, and the subreflector's heights with it.
TEST(TorFile, NodeRadiiAreRoundedOnceFromStartAndStep) {
  test::ScratchDir dir;
  const int count = 500;
  RANGEVARS range{1.3f, 97.7f, 0.0f, count};
  const Lines lines = writeTor(dir, Reflector::Sub, DESIGN{}, range, " in");
  ASSERT_EQ(lines.size(), 5u + 5 * count + 6 + count + 3);
  // Formed in single precision, as the stored step must be; the radii expected below are built on
  // it, so a mismatch stops the test here.
  const float step = (range.stop - range.start) / float(count - 1);
  ASSERT_EQ(range.step, step);
  int roundedTwiceDiffers = 0;
  for (int i = 1; i <= count; ++i) {
    // All terms are doubles, so the cast is the only rounding. The line after it rounds the float
    // product before adding, which is the result to be told apart.
    const float once = float(double(range.start) / 2.0 + double(i - 1) * double(step) / 2.0);
    const float twice = range.start / 2.0f + float(i - 1) * step / 2.0f;
    if (e13(once) != e13(twice)) ++roundedTwiceDiffers;
    const std::string name = "zsub" + std::to_string(i);
    EXPECT_EQ(lines[5 + 5 * count + 6 + i - 1], nodeRow(e13(once), name));
    // The height is taken at the radius already rounded to single precision, so an error in the
    // radius would show here too.
    EXPECT_EQ(lines[5 * i + 2], "   value    : " + e13(straightSub().heightAt(once))) << name;
  }
  // If no node differed between the two ways, the comparisons above would pass for either and
  // prove nothing about the rounding.
  EXPECT_GT(roundedTwiceDiffers, 0) << "the range does not tell the two roundings apart";
}

TEST(TorFile, CountOfOneWritesOneNodeAtTheStartDiameter) {
  test::ScratchDir dir;
  // Only the start diameter counts: radius 2 and height 2 + 2/2 = 3. The step of 7 is replaced by
  // 0.
  RANGEVARS range{4.0f, 8.0f, 7.0f, 1};
  const Lines lines = writeTor(dir, Reflector::Sub, DESIGN{}, range, " in");
  const Lines expected = concat({
      kOffsetBlock,
      variable("zsub1", " 3.000000E+00"),
      objectHeader("ring_focus_sub_reflector", " in"),
      {nodeRow(" 2.000000E+00", "zsub1")},
      kClosing,
  });
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(range.step, 0.0f);
}

}  // namespace
}  // namespace rf

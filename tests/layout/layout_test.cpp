/*
 * Checks how values become fixed-width text, first through formatF, formatE and formatI alone,
 * then through Layout, which combines such fields with literal text and line ends. A layout string
 * is parsed in the constructor, where malformed ones throw; render then fills a Record from a list
 * of values and throws when their types or number do not suit, though too few values just end the
 * output early. The last tests cover reuse of a record's storage and copying of layouts.
 */
#include "layout/layout.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace rf {
namespace {

// With its leading blank, -Infinity takes ten characters, so width 9 falls back to -Inf, and width
// 4 drops the blank too.
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct FieldCase {
  float value;
  char kind;  // 'F', 'E' or 'P' (1P,E)
  int w;
  int d;
  std::string expected;
};

std::string format(const FieldCase& c) {
  if (c.kind == 'F') return formatF(c.value, c.w, c.d);
  return formatE(c.value, c.w, c.d, c.kind == 'P');
}

TEST(NumberFields, RealFieldsMatchTheirRules) {
  // A result too long for its field becomes asterisks: 12345.678 needs nine characters in F8.3.
  // The leading zero is given up first, so 0.5 fits F4.3 as .500, while -0.5 needs five. Rounding
  // can carry into the exponent: 9.9996 in E10.3 has mantissa 0.99996, which rounds to 1.000 and
  // is written 0.100E+02. For ties, 1.03125 keeps the even 2 as 1.0312, and 1.09375 goes up to
  // 1.0938.
  const std::vector<FieldCase> cases = {
      // Fixed point: leading zero only when it fits, no sign on zero.
      {0.5f, 'F', 8, 3, "   0.500"},
      {-0.5f, 'F', 8, 3, "  -0.500"},
      {-0.0004f, 'F', 8, 3, "   0.000"},
      {-0.0f, 'F', 8, 3, "   0.000"},
      {1234.5678f, 'F', 8, 3, "1234.568"},
      {12345.678f, 'F', 8, 3, "********"},
      {0.9996f, 'F', 8, 3, "   1.000"},
      {0.5f, 'F', 4, 3, ".500"},
      {-0.5f, 'F', 5, 3, "-.500"},
      {0.5f, 'F', 5, 3, "0.500"},
      {-0.5f, 'F', 4, 3, "****"},
      {-1234.5f, 'F', 8, 2, "-1234.50"},
      {-12345.5f, 'F', 8, 2, "********"},
      // Exact ties go to the even digit; 2.5 is an exact tie too.
      {1.03125f, 'F', 9, 4, "   1.0312"},
      {1.09375f, 'F', 9, 4, "   1.0938"},
      {2.5f, 'F', 5, 0, "   2."},
      {-0.3f, 'F', 5, 0, "   0."},
      {-0.6f, 'F', 5, 0, "  -1."},
      // The digits are those of the exact binary value (FLT_MAX = 2^128 - 2^104).
      {std::numeric_limits<float>::max(), 'F', 45, 1, "    340282346638528859811704183484516925440.0"},
      // Exponent form: 0.ddd without 1P, d.ddd with it.
      {1.5f, 'E', 18, 10, "  0.1500000000E+01"},
      {-1.5f, 'E', 18, 10, " -0.1500000000E+01"},
      {0.0f, 'E', 18, 10, "  0.0000000000E+00"},
      {-0.0f, 'E', 18, 10, "  0.0000000000E+00"},
      {0.1f, 'E', 18, 10, "  0.1000000015E+00"},
      {1.5f, 'E', 9, 3, "0.150E+01"},
      {1.5f, 'E', 8, 3, ".150E+01"},
      {-1.5f, 'E', 9, 3, "-.150E+01"},
      {-1.5f, 'E', 8, 3, "********"},
      {9.9996f, 'E', 10, 3, " 0.100E+02"},
      {1.0e-40f, 'E', 12, 4, "  0.1000E-39"},
      {12.345678f, 'P', 13, 6, " 1.234568E+01"},
      {-0.001f, 'P', 13, 6, "-1.000000E-03"},
      {0.0f, 'P', 13, 6, " 0.000000E+00"},
      {27.842434f, 'P', 13, 6, " 2.784243E+01"},
      {9.9996f, 'P', 10, 3, " 1.000E+01"},
      // Not finite: a blank and the name, left-aligned; short forms when narrow.
      {kInf, 'F', 10, 3, " Infinity "},
      {-kInf, 'F', 10, 3, " -Infinity"},
      {kNaN, 'F', 10, 3, " NaN      "},
      {-kInf, 'E', 13, 6, " -Infinity   "},
      {kInf, 'F', 8, 3, " Inf    "},
      {-kInf, 'F', 9, 3, " -Inf    "},
      {-kInf, 'F', 4, 1, "-Inf"},
      {kInf, 'F', 3, 1, "Inf"},
      {-kInf, 'F', 3, 1, "***"},
      {kNaN, 'F', 3, 1, "NaN"},
      {kNaN, 'E', 2, 1, "**"},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(std::string(1, c.kind) + std::to_string(c.w) + "." + std::to_string(c.d) + " of " +
                 std::to_string(c.value));
    EXPECT_EQ(format(c), c.expected);
  }
}

TEST(NumberFields, IntegerFieldsRightAlignOrOverflow) {
  EXPECT_EQ(formatI(1234, 3), "***");
  EXPECT_EQ(formatI(-12, 4), " -12");
  EXPECT_EQ(formatI(0, 1), "0");
  EXPECT_EQ(formatI(-1, 1), "*");
  EXPECT_EQ(formatI(999, 3), "999");
  // Ten digits and the sign fill all 11 columns. The magnitude, 2147483648, does not fit an int,
  // so negating the value as an int would overflow.
  EXPECT_EQ(formatI(INT_MIN, 11), "-2147483648");
}

// A fresh record for each call keeps one case's text and open flag out of the next.
Record render(const Layout& layout, const std::vector<FieldValue>& values) {
  Record record;
  layout.render(values, record);
  return record;
}

struct LayoutCase {
  const char* source;
  std::vector<FieldValue> values;
  std::string text;
  bool open;
};

TEST(Layout, RendersTheProgramsLayouts) {
  // A slash puts a line feed in the text, while the end of the layout adds none; a final $ sets
  // open. Doubled quotes stand for one, plain A takes the text's own width, A5 pads on the left
  // and A2 keeps the first two characters.
  const std::vector<LayoutCase> cases = {
      {"(' Axis offset d:             ',F9.5,/,' Effective f/D:             ',F9.5)",
       {0.125f, -2.0f},
       std::string(" Axis offset d:             ") + "  0.12500\n" + " Effective f/D:             " + " -2.00000",
       false},
      {"(/,' Subreflector dimensions',/,'   Diameter   Depth  ')",
       {},
       "\n Subreflector dimensions\n   Diameter   Depth  ",
       false},
      {"(' Enter output file ',$)", {}, " Enter output file ", true},
      {"(F10.3,F9.3,F17.3)", {1.0f, -2.5f, 1000.0f}, "     1.000   -2.500         1000.000", false},
      {"(2E18.10)", {1.5f, -1.5f}, "  0.1500000000E+01 -0.1500000000E+01", false},
      {"(' Displaced axis reflector inner dia: ',F8.3,' outer: ',F8.3,/,3I4)",
       {12.0f, 100.0f, 1, -20, 300},
       " Displaced axis reflector inner dia:   12.000 outer:  100.000\n   1 -20 300",
       false},
      {"('zsub',I1,'   real_variable',/,'(',/,'   value    : ',1P,E13.6,/,')',/)",
       {2, 27.842434f},
       "zsub2   real_variable\n(\n   value    :  2.784243E+01\n)\n",
       false},
      {"(4X,1P,E13.6,3X,'\"ref(zsub',I1,')\"')", {2.5f, 2}, "     2.500000E+00   \"ref(zsub2)\"", false},
      {"(4X,1PE13.6)", {-2.5f}, "    -2.500000E+00", false},
      {"('    )',/,')',/)", {}, "    )\n)\n", false},
      {"(' Main diameter:       ',F9.3,A3,/,' Frequency (GHz):     ',F9.4)",
       {100.0f, " m ", 12.5f},
       " Main diameter:         100.000 m \n Frequency (GHz):       12.5000",
       false},
      {"(' Subreflector subtended angle: ',F8.3,/,' Enter beamwidth, level (dB) ',$)",
       {45.0f},
       " Subreflector subtended angle:   45.000\n Enter beamwidth, level (dB) ",
       true},
      {"(' It''s ',A,'|',A5,'|',A2,'|')", {"as is", "abc", "abc"}, " It's as is|  abc|ab|", false},
      {"()", {}, "", false},
      {"( 2I3 , 2F6.1 )", {1, 2, 0.25f, -0.25f}, "  1  2   0.2  -0.2", false},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.source);
    const Record record = render(Layout(c.source), c.values);
    EXPECT_EQ(record.text, c.text);
    EXPECT_EQ(record.open, c.open);
  }
}

TEST(Layout, StopsAtTheFirstValueItemWithoutAValue) {
  // Two values for three fields: a 19-character line.
  EXPECT_EQ(render(Layout("(F10.3,F9.3,F17.3)"), {1.0f, 2.0f}).text, "     1.000    2.000");
  // Text and line ends before the missing value are still written.
  EXPECT_EQ(render(Layout("(' a',F4.1,' b',/,' c',F4.1,' d')"), {1.0f}).text, " a 1.0 b\n c");
  // A repeat count makes separate fields, so output can stop inside it.
  EXPECT_EQ(render(Layout("(3I4)"), {7}).text, "   7");
  EXPECT_EQ(render(Layout("(F8.3)"), {}).text, "");
  // A prompt cut short is not left open.
  const Record cut = render(Layout("(' Angle: ',F8.3,/,' Enter level ',$)"), {});
  EXPECT_EQ(cut.text, " Angle: ");
  // Output ended at the missing angle, before the $ was reached.
  EXPECT_FALSE(cut.open);
}

TEST(Layout, RejectsWrongValues) {
  // Its real and integer fields show that neither kind is converted to the other: an integer for F
  // throws, and so does a real for I.
  const Layout row("(F8.2,I3)");
  EXPECT_THROW(render(row, {1.0f, 2, 3}), std::logic_error);
  EXPECT_THROW(render(Layout("(' text')"), {1}), std::logic_error);
  EXPECT_THROW(render(row, {1, 2}), std::logic_error);
  EXPECT_THROW(render(row, {1.0f, 2.0f}), std::logic_error);
  EXPECT_THROW(render(row, {"x"}), std::logic_error);
  EXPECT_THROW(render(Layout("(A3)"), {1.0f}), std::logic_error);
}

TEST(Layout, RejectsMalformedLayouts) {
  // Among the rules broken here: no empty items, $ only at the end, a count before X, no zero
  // widths or repeats, and no nested groups. A bare pair of parentheses, by contrast, is valid.
  for (const char* source : {"", "F9.3", "(F9.3", "(F9.3,)", "(,F9.3)", "('abc)", "(Q5)", "(F9)", "(E13.0)", "($,F9.3)",
                             "(F9.3 F9.3)", "(F9.3))", "(2P,E13.6)", "(X)", "(0F9.3)", "(I0)", "(2(F9.3))"}) {
    SCOPED_TRACE(source);
    // The braces matter: as a statement, Layout(source); would declare a new variable named source
    // instead of parsing the string.
    EXPECT_THROW(Layout{source}, std::invalid_argument);
  }
}

TEST(Layout, ReusesTheRecordsStorage) {
  const Layout row("(F8.2,F11.3,F12.3,F10.3)");
  Record record;
  record.text.reserve(100);
  // Taken after the reserve, which may move the text. A row is 8+11+12+10 = 41 characters, so 100
  // leaves no need to grow.
  const char* storage = record.text.data();
  for (int i = 0; i < 10; ++i) {
    const float x = static_cast<float>(i);
    row.render(std::vector<FieldValue>{x, x, x, x}, record);
  }
  EXPECT_EQ(record.text.data(), storage);
  // Only the row for i = 9 is left, as each render replaces the text.
  EXPECT_EQ(record.text, "    9.00      9.000       9.000     9.000");
}

TEST(Layout, CopiesKeepTheirItems) {
  Layout copy("(I2)");
  {
    const Layout original("(' v=',1P,E10.3,$)");
    // Assigns over a layout that already has items. The original is gone before the copy renders,
    // so the copy must not depend on its storage.
    copy = original;
  }
  const Record record = render(copy, {250.0f});
  EXPECT_EQ(record.text, " v= 2.500E+02");
  EXPECT_TRUE(record.open);
  EXPECT_EQ(copy.source(), "(' v=',1P,E10.3,$)");
}

}  // namespace
}  // namespace rf

/*
 * Tests how typed answers become values: list-directed reads into reals and integers, plain lines,
 * yes/no answers and file names. Most tests feed a `Keyboard` from a string, then check the
 * values, the number of lines taken and where the next read begins. Targets start out with marker
 * values, so a null shows as a marker left in place. The last test generates random answers and
 * compares the reader with a compiled Fortran program, bit for bit, over one shared stream of
 * input.
 */
#include "dialog/input.hpp"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "layout/run_error.hpp"
#include "tests/support/scratch_dir.hpp"

namespace rf {
namespace {

using namespace std::string_literals;

// The keyboard fed from a string, counting the lines taken from it.
struct Keyboard {
  // `in` is declared before `reader` because the reader is built on it. The callback holds `this`,
  // so a copied keyboard would go on counting lines in the object it was copied from.
  explicit Keyboard(std::string text) : in(std::move(text)) {}
  std::istringstream in;
  int lines = 0;
  InputReader reader{in, [this](std::string_view) { ++lines; }};
};

template <class T>
std::array<T, 3> triple(T a, T b, T c) {
  return {a, b, c};
}

// Comparing bits tells -0.0 from 0.0, which `==` on floats does not.
std::uint32_t bits(float x) { return std::bit_cast<std::uint32_t>(x); }

// What a read leaves in three reals that held these values before it.
constexpr float kA = -7.0f, kB = -8.0f, kC = -9.0f;
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kMax = std::numeric_limits<float>::max();

struct RealCase {
  std::string input;
  std::array<float, 3> expected;
  int lines;  // lines the answer takes
};

// Reads three reals and checks the values bit for bit, the number of lines
// consumed, and that the next read starts on the line after the answer.
void expectRead3(const RealCase& c) {
  SCOPED_TRACE(::testing::PrintToString(c.input));
  // The extra line catches an answer that takes too much or too little: either way the final
  // `readLine` would not return `NEXT`. The count is compared before that call, which would raise
  // it by one.
  Keyboard kb(c.input + "NEXT\n");
  float a = kA, b = kB, v = kC;
  kb.reader.readList({a, b, v});
  EXPECT_EQ(bits(a), bits(c.expected[0]));
  EXPECT_EQ(bits(b), bits(c.expected[1]));
  EXPECT_EQ(bits(v), bits(c.expected[2]));
  EXPECT_EQ(kb.lines, c.lines);
  EXPECT_EQ(kb.reader.readLine(), "NEXT");
}

// A separator is a run of blanks and line ends with at most one comma in it, so in `1\n\n ,3 4`
// the comma after the blank line still only separates and 3 goes to the second target. Once three
// values are there, the rest of that line is dropped, even `junk ;x`.
TEST(ReadList, SeparatorsLinesAndIgnoredRest) {
  const std::vector<RealCase> cases = {
      {"0,90,0.5\n", {0.0f, 90.0f, 0.5f}, 1},
      {"0 90 0.5\n", {0.0f, 90.0f, 0.5f}, 1},
      {"0 90\n0.5\n", {0.0f, 90.0f, 0.5f}, 2},
      {"0 90 0.5 7\n", {0.0f, 90.0f, 0.5f}, 1},
      {"0 90 0.5 7 junk ;x\n", {0.0f, 90.0f, 0.5f}, 1},
      {"1 , 2 ,3\n", {1.0f, 2.0f, 3.0f}, 1},
      {"\t1\t\t2 \t3\t\n", {1.0f, 2.0f, 3.0f}, 1},
      {"1 2 3,4\n", {1.0f, 2.0f, 3.0f}, 1},
      {"\n\n   \n1\n\t\n2 3\n", {1.0f, 2.0f, 3.0f}, 6},
      {"1,\n2,3\n", {1.0f, 2.0f, 3.0f}, 2},  // a comma ending a line is the separator
      {"1\n,2 3\n", {1.0f, 2.0f, 3.0f}, 2},  // and so is one starting the next line
      {"1\n\n ,3 4\n", {1.0f, 3.0f, 4.0f}, 3},
      {"1 2 3\r\n", {1.0f, 2.0f, 3.0f}, 1},
      {"1\r\n\r\n2 3\r\n", {1.0f, 2.0f, 3.0f}, 3},
  };
  for (const RealCase& c : cases) expectRead3(c);
}

// A null leaves its target as it was, and a slash ends the answer with the remaining targets
// untouched. In `,,\n1 2` the two commas stand for two nulls, 1 fills the third target and 2 is
// dropped. In `1 2,,` the second comma already completes the answer, so no further line is read.
TEST(ReadList, NullValuesAndSlash) {
  const std::vector<RealCase> cases = {
      {"0,,0.5\n", {0.0f, kB, 0.5f}, 1},
      {"1 ,, 3\n", {1.0f, kB, 3.0f}, 1},
      {"1, ,3\n", {1.0f, kB, 3.0f}, 1},
      {",1 2\n", {kA, 1.0f, 2.0f}, 1},
      {" , \n1 2 3\n", {kA, 1.0f, 2.0f}, 2},
      {",,,\n", {kA, kB, kC}, 1},
      {",,\n1 2\n", {kA, kB, 1.0f}, 2},
      {"1,\n,3\n", {1.0f, kB, 3.0f}, 2},
      {"1,\n\n,3\n", {1.0f, kB, 3.0f}, 3},
      {"1 2,,\n", {1.0f, 2.0f, kC}, 1},
      {"0 90 /\n", {0.0f, 90.0f, kC}, 1},
      {"1 2/3\n", {1.0f, 2.0f, kC}, 1},
      {"1/\n", {1.0f, kB, kC}, 1},
      {"/ 1 2 3\n", {kA, kB, kC}, 1},
      {"1,/\n", {1.0f, kB, kC}, 1},
      {"1\n2 /\n", {1.0f, 2.0f, kC}, 2},
      {"1 2\n\n/\n", {1.0f, 2.0f, kC}, 3},
      // Two commas with only line ends and blanks between give a null, and
      // so does a comma before the first value after blank lines.
      {"5\n,\n,6 7\n", {5.0f, kB, 6.0f}, 3},
      {"\n ,1 2\n", {kA, 1.0f, 2.0f}, 2},
  };
  for (const RealCase& c : cases) expectRead3(c);
}

// `r*` with no value directly after it stands for r nulls: `2* 5 1` skips two targets and puts 5
// in the third. In `2*,,5` the first comma separates and the second makes the third null, so 5 is
// not reached. Repeats beyond the last target are dropped, as in `5*1`.
TEST(ReadList, RepeatCounts) {
  const std::vector<RealCase> cases = {
      {"3*4.5\n", {4.5f, 4.5f, 4.5f}, 1},   {"2*4.5 1\n", {4.5f, 4.5f, 1.0f}, 1},
      {"1 2*3 4\n", {1.0f, 3.0f, 3.0f}, 1}, {"5*1\n", {1.0f, 1.0f, 1.0f}, 1},
      {"02*5 1\n", {5.0f, 5.0f, 1.0f}, 1},  {"2*-5 1\n", {-5.0f, -5.0f, 1.0f}, 1},
      {"2*5/\n", {5.0f, 5.0f, kC}, 1},      {"3*\n", {kA, kB, kC}, 1},
      {"1*,2 3\n", {kA, 2.0f, 3.0f}, 1},    {"2* 5 1\n", {kA, kB, 5.0f}, 1},
      {"2*,5\n", {kA, kB, 5.0f}, 1},        {"2*,,5\n", {kA, kB, kC}, 1},
      {"2*\n5 6\n", {kA, kB, 5.0f}, 2},     {"1 2*/\n", {1.0f, kB, kC}, 1},
  };
  for (const RealCase& c : cases) expectRead3(c);
}

// D and Q exponents read like E, and digits may be missing on one side of the point. In the last
// row 100000 zeros and then a 1 make 10^-100001, which the exponent brings back to exactly 1;
// limiting the exponent before counting the zeros would give infinity. 16777218.999999999999999
// lies just below the midpoint 16777219 and must round down, while a double would round it to that
// midpoint and then up to 16777220.
TEST(ReadList, RealForms) {
  const std::vector<RealCase> cases = {
      {"1.5E3 2d-1 3Q1\n", {1500.0f, 0.2f, 30.0f}, 1},
      {"1.5e+3 -2D+1 1q0\n", {1500.0f, -20.0f, 1.0f}, 1},
      {"1.e3 .5 5.\n", {1000.0f, 0.5f, 5.0f}, 1},
      {"-.5e1 +5 -0\n", {-5.0f, 5.0f, -0.0f}, 1},
      {"0.1 -0.1 1e-40\n", {0.1f, -0.1f, 1e-40f}, 1},
      // Beyond the single-precision range: an infinity or a zero of the sign
      // typed. The overflow threshold is (2 - 2^-24) * 2^127
      // = 340282356779733661637539395458142568448.
      {"1e39 -1e39 -1e-50\n", {kInf, -kInf, -0.0f}, 1},
      {"3.4028235677973366e38 3.4028235677973367e38 1e99999999999\n", {kMax, kInf, kInf}, 1},
      // 2^24 + 1 lies halfway between two floats: the tie goes to the even
      // 2^24, but any excess past the 17th digit must round up. Converting
      // through double would lose that excess and round to even.
      {"16777217 16777217.000000000000001 16777218.999999999999999\n", {16777216.0f, 16777218.0f, 16777218.0f}, 1},
      {"0." + std::string(100000, '0') + "1e100001 1 2\n", {1.0f, 1.0f, 2.0f}, 1},
  };
  for (const RealCase& c : cases) expectRead3(c);
}

TEST(ReadList, IntegersAndMixedTargets) {
  Keyboard kb("2147483647 -2147483648 +5\n3*4\n1,,3\n7 2.5E1 -0012\n");
  int i = -7, j = -8, k = -9;
  kb.reader.readList({i, j, k});
  // Written as a subtraction because 2147483648 does not fit in an int, so the lowest value has no
  // literal of its own.
  EXPECT_EQ(triple(i, j, k), triple(2147483647, -2147483647 - 1, 5));
  kb.reader.readList({i, j, k});
  EXPECT_EQ(triple(i, j, k), triple(4, 4, 4));
  // The middle null keeps the 4 left by the read before it, which shows that nulls go by the
  // variable's current value.
  kb.reader.readList({i, j, k});
  EXPECT_EQ(triple(i, j, k), triple(1, 4, 3));
  float x = 0.0f;
  // Each target sets its own rules within one answer: `2.5E1` is accepted only because the second
  // is a real. Leading zeros do not mean octal, so `-0012` is -12.
  kb.reader.readList({i, x, k});
  EXPECT_EQ(i, 7);
  EXPECT_EQ(x, 25.0f);
  EXPECT_EQ(k, -12);
  EXPECT_EQ(kb.lines, 4);
}

TEST(ReadList, SingleTargetAndSpan) {
  Keyboard kb("\n  42 99\n3\n");
  float focal = 1.0f;
  kb.reader.readList({focal});
  EXPECT_EQ(focal, 42.0f);
  int unit = 0;
  // A target refers to the variable it is made from, so `unit` has to outlive the array and
  // receives the value directly.
  const std::array<ListTarget, 1> targets{ListTarget(unit)};
  kb.reader.readList(targets);
  EXPECT_EQ(unit, 3);
  EXPECT_EQ(kb.lines, 3);
}

// The end of the input completes the 3 just as a line end would, and the unfinished line still
// counts as taken.
TEST(ReadList, FinalLineWithoutLineEnd) {
  Keyboard kb("1 2\n3");
  float a = kA, b = kB, c = kC;
  kb.reader.readList({a, b, c});
  EXPECT_EQ(triple(a, b, c), triple(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(kb.lines, 2);
}

// Gives the message of the error a read throws, or `no error`, which matches none of the expected
// texts. `integers` picks the type of all three targets, since the same text can be valid for a
// real and not for an integer.
std::string errorOf(const std::string& input, bool integers) {
  Keyboard kb(input);
  float a = kA, b = kB, c = kC;
  int i = -7, j = -8, k = -9;
  try {
    if (integers) {
      kb.reader.readList({i, j, k});
    } else {
      kb.reader.readList({a, b, c});
    }
  } catch (const RunError& e) {
    return e.what();
  }
  return "no error";
}

// A character directly after the third value still belongs to it, so `1 2 3;` fails although junk
// after a separator is ignored. Spellings such as `inf`, `0x10` and an exponent without its
// letter, `1.0+5`, are refused, as are a zero or signed repeat count. The `s` suffix keeps the
// text after the embedded NUL in the string.
TEST(ReadList, UnreadableTextIsASyntaxError) {
  const std::vector<std::string> reals = {
      "1.5E 2 3\n",  "+ 1 2\n",     "- 1 2\n",    ". 1 2\n",        "1e 2 3\n",     "1e+ 2 3\n",
      "1.5.3 2 3\n", "1e3.5 2 3\n", "--1 2 3\n",  "1d 1 1\n",       "1 2 3abc\n",   "1abc 2 3\n",
      "2*3*4 1\n",   "*5 1 2\n",    "2 *5 1\n",   "+2*5 1\n",       "0*5 1 2\n",    "1.5*3 1\n",
      "1.0+5 2 3\n", "1;2;3\n",     "1 2 3;\n",   "inf 2 3\n",      "nan 1 1\n",    "0x10 1 1\n",
      "1\r2 3\n",    "1\v2 3\n",    "1 2\0 3\n"s, "1 2 \xC3\xA9\n", "1 2 3e\xFF\n", std::string(1 << 20, 'x') + "\n"};
  for (const std::string& input : reals) {
    // Cut to 40 characters so that a failure on the megabyte-long case does not flood the log.
    SCOPED_TRACE(::testing::PrintToString(input.substr(0, 40)));
    const std::string error = errorOf(input, false);
    // With start position 0, `rfind` can only match at the beginning, so this is a prefix test.
    EXPECT_EQ(error.rfind("list-directed I/O syntax error", 0), 0u) << error;
  }
}

// Two kinds of failure share a prefix but not a reason. Text with a point or exponent is not an
// integer at all, while a well-formed integer outside the 32-bit range must mention the overflow.
// 4294967297 is 2^32 + 1, which would turn into 1 if the high bits were dropped; the 26-digit
// value is too large even for 64 bits.
TEST(ReadList, IntegerAnswers) {
  const std::vector<std::string> bad = {"1.5 2 3\n", "1e3 2 3\n", "1. 2 3\n", "+ 1 1\n",
                                        "2*1.5\n",   "1 2 0.\n",  "1 2 3x\n"};
  for (const std::string& input : bad) {
    const std::string error = errorOf(input, true);
    EXPECT_EQ(error.rfind("list-directed I/O syntax error", 0), 0u) << input << error;
    EXPECT_EQ(error.find("overflow"), std::string::npos) << input << error;
  }
  const std::vector<std::string> tooLarge = {"99999999999 2 3\n", "2147483648 1 1\n", "1 -2147483649 1\n",
                                             "1 2 4294967297\n", "1 2 99999999999999999999999999\n"};
  for (const std::string& input : tooLarge) {
    const std::string error = errorOf(input, true);
    EXPECT_EQ(error.rfind("list-directed I/O syntax error", 0), 0u) << input << error;
    EXPECT_NE(error.find("integer overflow"), std::string::npos) << input << error;
  }
  // The repeat count is checked for overflow on its own, whatever the type of the targets.
  EXPECT_NE(errorOf("99999999999*5\n", false).find("repeat count overflow"), std::string::npos);
}

// Each input ends with at least one target still open. `,,` gives only two nulls and `2*4.5` only
// two values, so the reader goes on to look for a third and meets the end. Blank lines count as no
// answer.
TEST(ReadList, EndOfInput) {
  for (const std::string input : {"", "\n", "   \n\n", "1 2\n", "1 2", "2*4.5\n", ",,\n", "1,\n"}) {
    EXPECT_EQ(errorOf(input, false), "end-of-file during read") << input;
  }
}

TEST(ReadList, VeryLongLines) {
  // Three lines of over a million characters each. The first hides its values behind blanks, the
  // second gives three nulls with its first three commas and drops the rest, and the third starts
  // with a number far beyond the float range.
  Keyboard kb(std::string(1 << 20, ' ') + "1 2 3\n" + std::string(1 << 20, ',') + "\n" + std::string(1 << 20, '9') +
              " 1 1\n");
  float a = kA, b = kB, c = kC;
  kb.reader.readList({a, b, c});
  EXPECT_EQ(triple(a, b, c), triple(1.0f, 2.0f, 3.0f));
  kb.reader.readList({a, b, c});
  EXPECT_EQ(triple(a, b, c), triple(1.0f, 2.0f, 3.0f));
  kb.reader.readList({a, b, c});
  EXPECT_EQ(a, kInf);
  EXPECT_EQ(kb.lines, 3);
}

// CR is dropped only where it stands before the line feed; one inside a line stays, as does a NUL.
// A read that fails at the end of the input takes no line, so the count stays at 4.
TEST(ReadLine, LineEndsAndEndOfInput) {
  Keyboard kb("first\r\n\nthird\0x\rz\nlast"s);
  EXPECT_EQ(kb.reader.readLine(), "first");
  EXPECT_EQ(kb.reader.readLine(), "");
  EXPECT_EQ(kb.reader.readLine(), "third\0x\rz"s);
  EXPECT_EQ(kb.reader.readLine(), "last");
  EXPECT_EQ(kb.lines, 4);
  EXPECT_THROW(kb.reader.readLine(), RunError);
  EXPECT_EQ(kb.lines, 4);
}

// 1 is yes, -1 is no and 0 is an answer with no recognised letter. Case does not matter and other
// characters are passed over: `ok then no` is decided by the n of `then`, and `nyet` by its n
// before the y is reached. Only the first 20 characters count, so a y after 19 blanks is a yes and
// one after 20 is not seen.
TEST(Nyes, FirstRecognisedLetterOfTwentyDecides) {
  const std::string blanks20(20, ' ');
  const std::vector<std::pair<std::string, int>> cases = {{"y", 1},
                                                          {"N", -1},
                                                          {"maybe", 1},
                                                          {"ok", 0},
                                                          {"", 0},
                                                          {"no", -1},
                                                          {" N", -1},
                                                          {"yes", 1},
                                                          {"Si", 1},
                                                          {"da", 1},
                                                          {"Ja", 1},
                                                          {"nyet", -1},
                                                          {"\tS", 1},
                                                          {"xyz", 1},
                                                          {"okay then no", 1},
                                                          {"ok then no", -1},
                                                          {"\0\x80j"s, 1},
                                                          {"\xC3\xB1n", -1},
                                                          {"quit", 0},
                                                          {"y\r", 1},
                                                          {blanks20 + "y", 0},
                                                          {std::string(19, ' ') + "y", 1},
                                                          {std::string(20, 'x') + "Nn", 0},
                                                          {std::string(1 << 20, '.') + "y", 0}};
  for (const auto& [line, expected] : cases) {
    Keyboard kb(line + "\nnext\n");
    EXPECT_EQ(NYES(kb.reader), expected) << ::testing::PrintToString(line.substr(0, 30));
    EXPECT_EQ(kb.reader.readLine(), "next");
  }
  Keyboard empty("");
  // With no line left there is an error, not the 0 of an unclear answer.
  EXPECT_THROW(NYES(empty.reader), RunError);
}

// The limit of 70 applies to the line as typed, before trimming. In the second case 2 blanks, 67
// characters of name and 1 blank fill it, so `IGNORED` falls outside. `cut` reports that something
// other than blanks was lost, which is why five trailing blanks do not set it and 70 blanks before
// `late.txt` do, with an empty name. Only blanks are trimmed; a tab stays.
TEST(FileNameAnswer, FirstSeventyCharactersTrimmed) {
  const std::string name70 = std::string(60, 'a') + "bcdefghijk";
  struct Case {
    std::string line, name;
    bool cut;
  };
  const std::vector<Case> cases = {
      {name70 + "0123456789", name70, true},
      {"  " + std::string(60, 'a') + "bcdefgh " + "IGNORED", std::string(60, 'a') + "bcdefgh", true},
      {name70 + "     ", name70, false},
      {"   out.lst   ", "out.lst", false},
      {" my file.txt\t ", "my file.txt\t", false},
      {"out.lst\r", "out.lst", false},
      {std::string(80, ' '), "", false},
      {std::string(70, ' ') + "late.txt", "", true},
      {"", "", false},
  };
  for (const auto& [line, name, cut] : cases) {
    Keyboard kb(line + "\n");
    const FileNameAnswer answer = readFileNameAnswer(kb.reader);
    EXPECT_EQ(answer.name, name) << line;
    EXPECT_EQ(answer.cut, cut) << line;
    EXPECT_EQ(kb.lines, 1);
  }
  Keyboard empty("");
  EXPECT_THROW(readFileNameAnswer(empty.reader), RunError);
}

// Random answers for three reals within the rules that the Fortran run-time's
// list-directed READ shares with this reader: blanks, tabs, commas, line ends,
// blank lines, CR LF line ends, nulls, slashes, repeat counts, E/D/Q
// exponents, values beyond the single-precision range, and decimal texts at,
// just below and just above the midpoint between two adjacent floats.
class AnswerGenerator {
 public:
  explicit AnswerGenerator(unsigned seed) : rng_(seed) {}

  // One complete answer, its last line ended.
  std::string answer() {
    // Left out, where the Fortran run-time takes a comma for a separator
    // that stands for a null here: a comma after blank lines that begin the
    // answer, and a comma after a line that holds nothing but a comma.
    std::string out = chance(10) ? lineEnd() : "";
    out += chance(20) ? blanks() : "";
    int given = 0;
    bool first = true;
    bool afterNull = false;
    bool leadingNull = false;
    // `given` counts the targets served and may pass 3, since a repeat count can cover more than
    // are left.
    while (given < 3) {
      // Out of 100 draws about 5 are a slash, 15 a null, 10 a repeat count and 70 a plain number.
      const int kind = uniform(0, 99);
      const bool slash = kind < 5;
      const bool null = !slash && kind < 20;
      // Draws again rather than start with a null after a line end, the first of the two forms
      // left out above.
      if (first && null && out.find('\n') != std::string::npos) continue;
      // A slash may directly follow a value, as in `2/`, so its separator is optional. After a
      // null it is not, because the comma is the only trace the null leaves.
      if (!first && (!slash || afterNull || chance(50))) {
        // Keeps the next comma on the same line as the one before it. With `\n,` already written,
        // another line break would give `\n,\n,`, whose middle line holds only a comma; after a
        // leading null the break would put blank lines before the answer's first comma. The flag
        // must be read here, before `separator` overwrites it.
        const bool commaLineBefore = afterNull && (leadingNull || breakBeforeComma_);
        // A null has no text of its own, so it needs a comma on both sides: 1, null, 2 becomes
        // `1,,2`.
        out += separator(null || afterNull, !commaLineBefore);
      }
      if (slash) {
        out += "/";
        break;
      }
      if (null) {
        given += 1;
      } else if (kind < 30) {
        const int r = uniform(1, 4);
        out += std::to_string(r) + "*";
        // Without a number `r*` stands for r nulls. It is visible text, though, so it does not
        // count as `null` and the next separator may be blanks alone.
        if (chance(60)) out += number();
        given += r;
      } else {
        out += number();
        given += 1;
      }
      leadingNull = first && null;
      afterNull = null;
      first = false;
    }
    // A null in last place is complete only with a comma after it; otherwise the reader would look
    // for the third value on the following line. After a slash the extra comma falls in the
    // ignored rest.
    if (afterNull) out += ",";
    out += tail();
    return out + lineEnd();
  }

 private:
  int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  bool chance(int percent) { return uniform(0, 99) < percent; }
  char pick(const char* from) { return from[uniform(0, static_cast<int>(std::char_traits<char>::length(from)) - 1)]; }

  std::string blanks() {
    std::string out;
    for (int n = uniform(1, 3); n > 0; --n) out += chance(80) ? ' ' : '\t';
    return out;
  }
  std::string lineEnd() { return chance(10) ? "\r\n" : "\n"; }

  // Blanks, line ends and blank lines around at most one comma.
  std::string separator(bool comma, bool breakBeforeComma) {
    const bool lineBreak = chance(15);
    std::string before = chance(50) ? blanks() : "";
    std::string after = chance(50) ? blanks() : "";
    // Recorded for the next call from `answer`, and false again whenever this separator has no
    // line break before its comma.
    breakBeforeComma_ = lineBreak && breakBeforeComma && chance(50);
    if (lineBreak) {
      std::string& side = breakBeforeComma_ ? before : after;
      side += lineEnd();
      // Adds a line holding only blanks, which both readers have to pass over.
      if (chance(20)) side += blanks() + lineEnd();
    }
    if (comma || chance(40)) return before + "," + after;
    // With neither comma nor line end there must be at least one blank, or 1 and 2 would run
    // together as 12.
    return lineBreak || !before.empty() || !after.empty() ? before + after : blanks();
  }

  // What follows the end of an answer on its line.
  std::string tail() {
    // Each tail that is not empty begins with a blank or a comma, so the last value is already
    // ended when the junk starts. `1.0+5` and `inf` would be errors inside an answer and must be
    // ignored here. Two of the six draws add nothing.
    switch (uniform(0, 5)) {
      case 0:
        return " 7";
      case 1:
        return " junk;1.0+5 inf";
      case 2:
        return ", 4, 5";
      case 3:
        return " /";
      default:
        return "";
    }
  }

  std::string digits(int count) {
    std::string out;
    for (; count > 0; --count) out += static_cast<char>('0' + uniform(0, 9));
    return out;
  }

  std::string sign() { return chance(50) ? "" : std::string(1, pick("+-")); }

  // Roughly 60% everyday forms, 30% values around a rounding midpoint and 10% digit strings of up
  // to 30 places, longer than a double can hold exactly.
  std::string number() {
    const int kind = uniform(0, 9);
    if (kind < 6) return plainNumber();
    if (kind < 9) return nearMidpoint();
    return sign() + digits(uniform(1, 30));
  }

  // Each of the four shapes has at least one digit, on one side of the point or the other. An
  // exponent up to 60 reaches past both ends of the single-precision range, giving infinities and
  // zeros as well.
  std::string plainNumber() {
    std::string out = sign();
    switch (uniform(0, 3)) {
      case 0:
        out += digits(uniform(1, 8));
        break;
      case 1:
        out += digits(uniform(1, 8)) + ".";
        break;
      case 2:
        out += "." + digits(uniform(1, 8));
        break;
      default:
        out += digits(uniform(1, 8)) + "." + digits(uniform(0, 9));
        break;
    }
    if (chance(60)) {
      out += pick("eEdDqQ") + sign() + std::to_string(uniform(0, chance(90) ? 40 : 60));
    }
    return out;
  }

  // The exact decimal value of the midpoint between a random float and the
  // next one up (exact in double), as it is, cut short, or with a 1 added
  // beyond its last digit.
  std::string nearMidpoint() {
    // Drawing the bit pattern rather than the value spreads the floats over all sizes, zero and
    // subnormals included. The upper limit keeps both this float and its neighbour finite.
    const float low = std::bit_cast<float>(static_cast<std::uint32_t>(uniform(0, 0x7EFFFFFF)));
    const float high = std::nextafter(low, std::numeric_limits<float>::infinity());
    const double mid = (static_cast<double>(low) + static_cast<double>(high)) / 2.0;
    char text[128];
    std::snprintf(text, sizeof text, "%.80e", mid);
    std::string exact(text);
    const std::size_t e = exact.find('e');
    // The digits are handled apart from the exponent, so shortening or lengthening them leaves the
    // scale alone. Stripping zeros stops at the point at the latest, so the mantissa is never
    // empty.
    std::string mantissa = exact.substr(0, e);
    const std::string exponent = exact.substr(e + 1);
    mantissa.erase(mantissa.find_last_not_of('0') + 1);
    switch (uniform(0, 2)) {
      case 0:
        break;
      case 1:
        // Dropping digits can only lower the value; the length counts the leading digit and the
        // point as well.
        mantissa.resize(std::min<std::size_t>(mantissa.size(), uniform(3, 40)));
        break;
      default:
        // The added 1 comes after up to 30 zeros, so a reader that looks at a limited number of
        // digits would take the value for the midpoint itself.
        mantissa += std::string(uniform(0, 30), '0') + "1";
        break;
    }
    if (mantissa.back() == '.') mantissa.pop_back();
    return (chance(50) ? "" : "-") + mantissa + pick("eEdDqQ") + exponent;
  }

  std::mt19937 rng_;
  // A value left from an earlier answer has no effect: `answer` uses it only after a null, and for
  // a null in first place `leadingNull` already decides.
  bool breakBeforeComma_ = false;  // of the last separator
};

// Runs a shell command; true when it exits with status 0.
bool run(const std::string& command) { return std::system(command.c_str()) == 0; }

TEST(ReadList, AgreesBitForBitWithFortranListDirectedRead) {
  if (!run("command -v gfortran >/dev/null 2>&1")) GTEST_SKIP() << "gfortran is not on PATH";
  const rf::test::ScratchDir scratch;
  const std::filesystem::path& dir = scratch.path();
  const std::string source = (dir / "read3.f90").string();
  const std::string program = (dir / "read3").string();
  const std::string input = (dir / "answers.txt").string();
  const std::string output = (dir / "bits.txt").string();
  // Sets the same three markers before each read as the loop below, so nulls compare equal, and
  // prints the bits of the reals as integers, which avoids any rounding in the output. It stops at
  // the first error or at the end of the input.
  std::ofstream(source) << R"(program read3
  implicit none
  real :: a, b, c
  integer :: ios
  do
    a = -7.0
    b = -8.0
    c = -9.0
    read (*, *, iostat=ios) a, b, c
    if (ios < 0) then
      print '(A)', 'EOF'
      exit
    else if (ios > 0) then
      print '(A)', 'ERR'
      exit
    end if
    print '(3(I0,1X))', transfer(a, 0), transfer(b, 0), transfer(c, 0)
  end do
end program
)";
  ASSERT_TRUE(run("gfortran -o '" + program + "' '" + source + "'"));

  // The fixed seed gives the same answers on each run with a given standard library, so a mismatch
  // can be reproduced.
  AnswerGenerator generator(20240917u);
  std::vector<std::string> answers(3000);
  std::string all;
  // The assignment on the right is done first: it stores the answer in the list, then appends it
  // to the whole input.
  for (std::string& answer : answers) all += answer = generator.answer();
  // Binary mode keeps the CR LF and LF line ends exactly as generated.
  std::ofstream(input, std::ios::binary) << all;
  ASSERT_TRUE(run("'" + program + "' < '" + input + "' > '" + output + "'"));

  std::ifstream fortran(output);
  std::istringstream keyboard(all);
  InputReader reader(keyboard);
  int mismatches = 0;
  std::string previous;
  // Both sides read one continuous stream. If either takes a line too many or too few, the
  // following answers shift and differ as well, so the number of lines taken is tested along with
  // the values.
  for (const std::string& answer : answers) {
    std::string line;
    ASSERT_TRUE(std::getline(fortran, line));
    std::istringstream fields(line);
    std::array<long long, 3> expected{};
    // `ERR` or an early `EOF` is not three numbers, so the test stops here; the Fortran program
    // would have nothing more to print.
    ASSERT_TRUE(fields >> expected[0] >> expected[1] >> expected[2])
        << line << " after " << ::testing::PrintToString(answer);
    float a = -7.0f, b = -8.0f, c = -9.0f;
    reader.readList({a, b, c});
    const auto got = triple(bits(a), bits(b), bits(c));
    // Fortran prints the bits as signed integers: -0.0 appears as -2147483648, and the cast turns
    // it back into 0x80000000.
    const auto want = triple(static_cast<std::uint32_t>(expected[0]), static_cast<std::uint32_t>(expected[1]),
                             static_cast<std::uint32_t>(expected[2]));
    // Mismatches are all counted, but only the first ten are printed, each with the answer before
    // it, since that one may have left the stream at the wrong line.
    if (got != want && ++mismatches <= 10) {
      ADD_FAILURE() << "after " << ::testing::PrintToString(previous) << ": " << ::testing::PrintToString(answer)
                    << std::hex << " gives " << got[0] << ' ' << got[1] << ' ' << got[2] << ", expected " << want[0]
                    << ' ' << want[1] << ' ' << want[2];
    }
    previous = answer;
  }
  EXPECT_EQ(mismatches, 0);
  std::string last;
  // `EOF` straight after the last answer shows that Fortran found exactly as many answers as were
  // generated; the failing read below shows the same for this reader.
  EXPECT_TRUE(std::getline(fortran, last) && last == "EOF") << last;
  float a = 0.0f;
  EXPECT_THROW(reader.readList({a}), RunError);
}

}  // namespace
}  // namespace rf

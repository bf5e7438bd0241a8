// Lists of numbers typed with commas, each word read by the one number
// reader: the dialog's grammar, in double precision.
#include "reading/number_list.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Tables of typed text go through rf::readNumberList and rf::numberProblem, and both values and
// messages are compared exactly. The list reader returns an optional vector and explains a refusal
// through the string passed to it; the single-number check returns its message directly, empty
// when the number is accepted. The list is held to the range of double, the single number to that
// of float.
TEST(NumberList, EachWordIsReadInTheDialogsGrammar) {
  const struct {
    const char* text;
    std::vector<double> values;
  } cases[] = {
      {"1d-2", {0.01}},          {"4d1,0.5", {40.0, 0.5}}, {"1.0q2,-3.E0,+.5D+1", {100.0, -3.0, 5.0}},
      {"-1E+1,2", {-10.0, 2.0}}, {"0.1", {0.1}},  // the double nearest 0.1, not the float
      {"1e39", {1e39}},                           // past single precision, within double
  };
  for (const auto& c : cases) {
    std::string problem;
    const auto values = rf::readNumberList(c.text, problem);
    // Stops the test here on a refusal, because the next check dereferences the optional.
    ASSERT_TRUE(values.has_value()) << c.text << ": " << problem;
    EXPECT_EQ(*values, c.values) << c.text;
    EXPECT_EQ(problem, "") << c.text;
  }
}

// One bad word refuses the whole list, even after good ones. Empty words count as words: "1,"
// splits into "1" and "", so the message quotes ''.
TEST(NumberList, TheFirstWordThatIsNoNumberIsNamed) {
  const struct {
    const char* text;
    const char* problem;
  } cases[] = {
      {"0x1", "'0x1' is not a number"},
      {"0x1p3", "'0x1p3' is not a number"},
      {"inf", "'inf' is not a number"},
      {"-inf,1", "'-inf' is not a number"},
      {"1,nan", "'nan' is not a number"},
      {"1,,2", "'' is not a number"},
      {"1,", "'' is not a number"},
      {"", "'' is not a number"},
      {"1 ,2", "'1 ' is not a number"},
      {"1;2", "'1;2' is not a number"},
      {"1e999", "'1e999' is beyond double precision"},
      {"2,-1d400", "'-1d400' is beyond double precision"},
  };
  for (const auto& c : cases) {
    std::string problem;
    EXPECT_FALSE(rf::readNumberList(c.text, problem).has_value()) << c.text;
    EXPECT_EQ(problem, c.problem) << c.text;
  }
}

// The largest float is about 3.4028e38, so -3.4e38 fits and 1e39 does not, although the list
// reader accepts 1e39.
TEST(NumberProblem, SaysWhyATypedNumberIsRefused) {
  EXPECT_EQ(rf::numberProblem("4d1"), "");
  EXPECT_EQ(rf::numberProblem("-3.4e38"), "");
  EXPECT_EQ(rf::numberProblem("0x28"), "'0x28' is not a number");
  EXPECT_EQ(rf::numberProblem("nan"), "'nan' is not a number");
  EXPECT_EQ(rf::numberProblem("1e39"), "'1e39' is beyond single precision");
  EXPECT_EQ(rf::numberProblem("-1d39"), "'-1d39' is beyond single precision");
}

}  // namespace

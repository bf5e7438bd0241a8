#pragma once

#include <cmath>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace CLI {
class App;
}

namespace rf::report {

struct ReportOptions;

// What a number option's value must be, and the words that say so.
struct NumberRule {
  bool (*fits)(float);
  const char* need;  // "greater than 0"
};

// A whole number from `least` to `most` (0: no upper bound).
struct IntegerRule {
  int least = 1, most = 0;
};

// Numbers separated by commas: how many, what they must be together, and
// the form the option's refusal names. `keyword` is a word taken instead of
// the numbers ("fit"), which leaves the target untouched.
struct ListRule {
  int least = 1, most = 1;
  bool (*fits)(const std::vector<double>&) = nullptr;  // null: any finite numbers
  const char* form = "";                               // "MAIN[,SUB], each 0 or more"
  const char* keyword = nullptr;
};

// Where an option's value goes; monostate: options.cpp reads its words.
using FlagTarget = void (*)(ReportOptions&);
using TextTarget = void (*)(ReportOptions&, const std::string&);
using WordsTarget = void (*)(ReportOptions&, const std::vector<std::string>&);
using NumberTarget = void (*)(ReportOptions&, float);
using IntegerTarget = void (*)(ReportOptions&, int);
using ListTarget = void (*)(ReportOptions&, const std::vector<double>&);
using Target =
    std::variant<std::monostate, FlagTarget, TextTarget, WordsTarget, NumberTarget, IntegerTarget, ListTarget>;

enum class Arity { Flag, One, Fixed, Any, Version };

// What an option's numbers measure: a length in the design's unit, an
// angle, a frequency or a level; None where they are counts, ratios or of
// more than one kind.
enum class OptionUnit { None, Length, Degrees, Ghz, Db };

// The help's type name of a single number in `unit` ("LENGTH").
const char* unitValueName(OptionUnit unit);

// One option of ringfocus-report, declared once: its registration with
// CLI11 (and so the help), the check of its value and where the value goes
// all come from here.
struct OptionDecl {
  const char* names;
  const char* help;
  const char* valueName = "";          // the help's type name, or its whole text after the names with `wholeText`
  OptionUnit unit = OptionUnit::None;  // of its numbers; names the type when `valueName` is empty
  bool wholeText = false;
  const char* group = "";  // "": the general options
  Arity arity = Arity::One;
  int words = 1;                          // with Arity::Fixed
  std::vector<std::string> choices = {};  // the only words taken, if any
  bool fileName = false;                  // an empty word names no file: refused
  std::variant<std::monostate, NumberRule, IntegerRule, ListRule> rule = {};
  Target target = {};
  bool singleDesign = false;  // excluded by a trade study's ranges
  const char* excludes = nullptr;
  const char* needs = nullptr;
};

// The options of ringfocus-report in the order the help lists them.
std::vector<OptionDecl> reportOptionTable();

// A subreflector turned a right angle or more no longer faces the feed.
inline constexpr const char* kTiltForm = "DEGREES, less than 90 in size";
inline bool tiltInRange(double degrees) { return std::fabs(degrees) < 90.0; }

// The words the command line gave each option of a table.
class CommandWords {
 public:
  explicit CommandWords(const std::vector<OptionDecl>& table) : table_(table), values_(table.size()) {}
  CommandWords(const CommandWords&) = delete;
  CommandWords& operator=(const CommandWords&) = delete;

  // Registers every option of the table with `app`, bound to these words.
  void addTo(CLI::App& app, const char* version);

  bool given(std::string_view name) const;
  const std::string& text(std::string_view name) const;
  const std::vector<std::string>& words(std::string_view name) const;

  // Stores the flags and the words of every text option into their targets.
  void storeWords(ReportOptions& o) const;
  // Stores every number and whole number given (CLI11 has checked them).
  void storeNumbers(ReportOptions& o) const;
  // Reads and stores every list given; the first refusal in `problem`.
  void storeLists(ReportOptions& o, std::string& problem) const;

 private:
  struct Value {
    bool flag = false;
    std::string text;
    std::vector<std::string> words;
  };
  std::size_t indexOf(std::string_view name) const;

  const std::vector<OptionDecl>& table_;
  std::vector<Value> values_;
};

}  // namespace rf::report

/*
 * Registers a table of option declarations with CLI11 and carries the words it parses into
 * ReportOptions. CommandWords keeps one Value for each table entry at the same index; addTo binds
 * CLI11 to those values, parsing fills them, and the store functions then pass them to each
 * entry's target. So addTo comes first, then the parse, then the storing. Single numbers, choices
 * and file names are checked during the parse, but lists only in storeLists, which reports through
 * `problem`.
 */
#include "report/option_table.hpp"

#include <CLI/CLI.hpp>
#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>

#include "reading/number_list.hpp"
#include "reading/number_reader.hpp"

namespace rf::report {
namespace {

CLI::Validator numberCheck(NumberRule rule) {
  // CLI11 takes an empty string as acceptance and other text as the error message. numberProblem
  // has to run first: its empty answer is what the dereference of readReal relies on.
  return CLI::Validator(
      [rule](std::string& text) -> std::string {
        if (std::string problem = numberProblem(text); !problem.empty()) return problem;
        if (!rule.fits(*readReal(text))) return "'" + text + "' must be " + rule.need;
        return {};
      },
      "");
}

// The bounds are worded once, when the option is registered: least 2 and most 8 read "from 2 to
// 8", least 1 and most 0 read "of 1 or more".
CLI::Validator integerCheck(IntegerRule rule) {
  const std::string need = rule.most > 0 ? "from " + std::to_string(rule.least) + " to " + std::to_string(rule.most)
                                         : "of " + std::to_string(rule.least) + " or more";
  return CLI::Validator(
      [rule, need](std::string& text) -> std::string {
        const std::optional<int> value = readInteger(text);
        if (value && *value >= rule.least && (rule.most == 0 || *value <= rule.most)) return {};
        return "'" + text + "' must be a whole number " + need;
      },
      "");
}

// Without this check an empty name would pass unnoticed, since given and storeWords treat an empty
// text as an option not given.
CLI::Validator fileNameCheck() {
  return CLI::Validator(
      [](std::string& text) -> std::string { return text.empty() ? "an empty file name names no file" : ""; }, "");
}

}  // namespace

const char* unitValueName(OptionUnit unit) {
  switch (unit) {
    case OptionUnit::Length:
      return "LENGTH";
    case OptionUnit::Degrees:
      return "DEGREES";
    case OptionUnit::Ghz:
      return "GHZ";
    case OptionUnit::Db:
      return "DB";
    case OptionUnit::None:
      break;
  }
  return "";
}

namespace {

// The strings valueName and group are tested by their first character, so they may be empty but
// not null. A ListRule gets no check here, because readListOption applies it after the parse.
void describe(CLI::Option& option, const OptionDecl& d) {
  if (d.arity == Arity::Fixed) option.expected(d.words);
  const char* valueName = *d.valueName ? d.valueName : unitValueName(d.unit);
  // option_text replaces all that the help prints after the names, including needs and excludes;
  // type_name sets only the type.
  if (*valueName) d.wholeText ? option.option_text(valueName) : option.type_name(valueName);
  if (const auto* rule = std::get_if<NumberRule>(&d.rule)) option.check(numberCheck(*rule));
  if (const auto* rule = std::get_if<IntegerRule>(&d.rule)) option.check(integerCheck(*rule));
  if (!d.choices.empty()) option.check(CLI::IsMember(d.choices));
  if (d.fileName) option.check(fileNameCheck());
  if (*d.group) option.group(d.group);
}

// The excludes and needs of each option, once every option is registered.
void relate(CLI::App& app, const OptionDecl& d) {
  // Looks the option up by its first name: "-o,--output" gives "-o", and a name without a comma is
  // taken whole. get_option throws for an unknown name, which is why all options are registered
  // before this runs.
  const std::string_view names = d.names;
  CLI::Option* option = app.get_option(std::string(names.substr(0, names.find(','))));
  if (d.singleDesign) option->excludes(app.get_option("--sub-diameters"))->excludes(app.get_option("--fd-entries"));
  if (d.excludes) option->excludes(app.get_option(d.excludes));
  if (d.needs) option->needs(app.get_option(d.needs));
}

// CLI11's own formatter, but listing an option's needs and excludes in the
// order the table declares them (CLI11 keeps them in address order).
class DeclaredOrderFormatter : public CLI::Formatter {
 public:
  explicit DeclaredOrderFormatter(std::vector<CLI::Option*> order) : order_(std::move(order)) {}

  std::string make_option_opts(const CLI::Option* opt) const override {
    // An option with its own text ends here, so its needs and excludes are not listed.
    if (!opt->get_option_text().empty()) return " " + opt->get_option_text();
    std::string out;
    if (opt->get_type_size() != 0) {
      if (!opt->get_type_name().empty()) out += " " + get_label(opt->get_type_name());
      if (!opt->get_default_str().empty()) out += "=" + opt->get_default_str();
      if (opt->get_expected_max() == CLI::detail::expected_max_vector_size) {
        out += " ...";
      } else if (opt->get_expected_min() > 1) {
        out += " x " + std::to_string(opt->get_expected());
      }
      if (opt->get_required()) out += " " + get_label("REQUIRED");
    }
    if (!opt->get_envname().empty()) out += " (" + get_label("Env") + ":" + opt->get_envname() + ")";
    out += related("Needs", opt->get_needs()) + related("Excludes", opt->get_excludes());
    return out;
  }

 private:
  // Walks the declared order and tests membership in the set, whose own order is that of pointers.
  // An option absent from order_ is not printed.
  std::string related(const std::string& label, const std::set<CLI::Option*>& options) const {
    if (options.empty()) return {};
    std::string out = " " + get_label(label) + ":";
    for (CLI::Option* option : order_) {
      if (options.count(option) > 0) out += " " + option->get_name();
    }
    return out;
  }

  // The pointers are borrowed from the App, which owns the options.
  std::vector<CLI::Option*> order_;
};

// The count is tested before the rule's own function, which may therefore index up to `least`
// values.
bool sizeFits(const ListRule& rule, const std::vector<double>& values) {
  const auto n = static_cast<int>(values.size());
  return n >= rule.least && n <= rule.most && (!rule.fits || rule.fits(values));
}

// The values of a list option as its rule takes them; `problem` names the
// option and what is wrong otherwise. Empty values for the rule's keyword.
std::vector<double> readListOption(const OptionDecl& option, const std::string& text, std::string& problem) {
  // Throws if the entry's rule is not a ListRule, so a list target in the table must be paired
  // with one.
  const ListRule& rule = std::get<ListRule>(option.rule);
  const std::string name = option.names;
  if (rule.keyword && text == rule.keyword) return {};
  std::string wrong;
  const std::optional<std::vector<double>> values = readNumberList(text, wrong);
  if (!values) {
    // The keyword is suggested only for a single word that is not a number: with keyword "fit",
    // "fti" gets " or 'fit'" added, but "1,x" does not.
    const bool orKeyword = rule.keyword && text.find(',') == std::string::npos && !readReal(text);
    problem = name + ": " + wrong + (orKeyword ? " or '" + std::string(rule.keyword) + "'" : "");
    return {};
  }
  if (!sizeFits(rule, *values)) {
    problem = name + ": " + rule.form;
    return {};
  }
  return *values;
}

}  // namespace

void CommandWords::addTo(CLI::App& app, const char* version) {
  for (std::size_t i = 0; i < table_.size(); ++i) {
    const OptionDecl& d = table_[i];
    // CLI11 keeps references to these members until the parse, so this object must outlive it and
    // values_ must not be resized.
    Value& v = values_[i];
    switch (d.arity) {
      case Arity::Version:
        app.set_version_flag(d.names, std::string(version));
        break;
      case Arity::Flag:
        describe(*app.add_flag(d.names, v.flag, d.help), d);
        break;
      case Arity::One:
        describe(*app.add_option(d.names, v.text, d.help), d);
        break;
      case Arity::Fixed:
      case Arity::Any:
        describe(*app.add_option(d.names, v.words, d.help), d);
        break;
    }
  }
  // A second pass, because an option may need or exclude one declared further down the table.
  for (const OptionDecl& d : table_) {
    if (d.arity != Arity::Version) relate(app, d);
  }
  // Taken last, so that the order covers all the options registered above.
  app.formatter(std::make_shared<DeclaredOrderFormatter>(app.get_options()));
}

// Matches the full names string, such as "-o,--output", not one of its names. A miss is a mistake
// in the calling code, hence the exception.
std::size_t CommandWords::indexOf(std::string_view name) const {
  for (std::size_t i = 0; i < table_.size(); ++i) {
    if (table_[i].names == name) return i;
  }
  throw std::logic_error("no option " + std::string(name) + " in the table");
}

bool CommandWords::given(std::string_view name) const {
  const Value& v = values_[indexOf(name)];
  return v.flag || !v.text.empty() || !v.words.empty();
}

const std::string& CommandWords::text(std::string_view name) const { return values_[indexOf(name)].text; }

const std::vector<std::string>& CommandWords::words(std::string_view name) const {
  return values_[indexOf(name)].words;
}

// A target holds one alternative, so at most one of the three tests succeeds for an entry; the
// other kinds pass through untouched.
void CommandWords::storeWords(ReportOptions& o) const {
  for (std::size_t i = 0; i < table_.size(); ++i) {
    const Target& target = table_[i].target;
    const Value& v = values_[i];
    if (const auto* store = std::get_if<FlagTarget>(&target); store && v.flag) (*store)(o);
    if (const auto* store = std::get_if<TextTarget>(&target); store && !v.text.empty()) (*store)(o, v.text);
    if (const auto* store = std::get_if<WordsTarget>(&target); store && !v.words.empty()) (*store)(o, v.words);
  }
}

void CommandWords::storeNumbers(ReportOptions& o) const {
  for (std::size_t i = 0; i < table_.size(); ++i) {
    const Target& target = table_[i].target;
    const std::string& text = values_[i].text;
    if (text.empty()) continue;
    // The fallback zeros matter only for text that the parse did not check: a number target
    // without its rule would store 0 for an unreadable word.
    if (const auto* store = std::get_if<NumberTarget>(&target)) (*store)(o, readReal(text).value_or(0.0f));
    if (const auto* store = std::get_if<IntegerTarget>(&target)) (*store)(o, readInteger(text).value_or(0));
  }
}

void CommandWords::storeLists(ReportOptions& o, std::string& problem) const {
  // Stops at the first refusal, with earlier lists already stored, and does nothing if `problem`
  // is not empty on entry.
  for (std::size_t i = 0; i < table_.size() && problem.empty(); ++i) {
    const auto* store = std::get_if<ListTarget>(&table_[i].target);
    const std::string& text = values_[i].text;
    if (!store || text.empty()) continue;
    const std::vector<double> values = readListOption(table_[i], text, problem);
    // Empty values without a problem mean the keyword was given, and the target keeps what it had.
    if (problem.empty() && !values.empty()) (*store)(o, values);
  }
}

}  // namespace rf::report

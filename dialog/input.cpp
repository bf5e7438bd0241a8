#include "dialog/input.hpp"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "layout/run_error.hpp"
#include "reading/number_reader.hpp"

namespace rf {
namespace {

constexpr std::size_t kYesNoWidth = 20;
constexpr std::size_t kFileNameWidth = 70;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }
// A value runs from its first character to the next blank, comma, slash or
// the end of the line; whatever else it holds belongs to it.
bool endsValue(char c) { return isBlank(c) || c == ',' || c == '/'; }

// `fault` as the run's error report names it; `plain` says the same to a person.
[[noreturn]] void syntaxError(std::string_view fault, std::string_view plain, std::size_t item) {
  throw RunError("list-directed I/O syntax error: " + std::string(fault) + " in item " + std::to_string(item),
                 RunError::Kind::UnreadableAnswer,
                 "value " + std::to_string(item) + " of the answer " + std::string(plain));
}

// Digits only, at least 1, within 32 bits.
int parseRepeatCount(std::string_view text, std::size_t item) {
  int count = 0;
  constexpr std::string_view plain = "has a repeat count (r*) that is not a whole number from 1 up";
  if (text.empty() || !isDigit(text[0])) syntaxError("bad repeat count", plain, item);
  switch (parseInteger(text, count)) {
    case Parsed::Bad:
      syntaxError("bad repeat count", plain, item);
    case Parsed::Overflow:
      syntaxError("repeat count overflow", plain, item);
    case Parsed::Ok:
      break;
  }
  if (count == 0) syntaxError("zero repeat count", plain, item);
  return count;
}

// One free-form answer in progress: which target comes next, and whether a
// comma met now is the separator after the last item (true) or stands for a
// null value (false, as at the start of the answer and after a comma).
class ListScan {
 public:
  explicit ListScan(std::span<const ListTarget> targets) : targets_(targets) {}

  // Takes the items of one line; true when the answer is complete (every
  // target given or passed over, or a slash met).
  bool line(std::string_view text) {
    std::size_t pos = 0;
    while (!complete() && pos < text.size()) {
      const char c = text[pos];
      if (c == '/') return true;
      if (isBlank(c)) {
        ++pos;
      } else if (c == ',') {
        if (!commaEndsSeparator_) pass(1);
        commaEndsSeparator_ = false;
        ++pos;
      } else {
        std::size_t end = pos;
        while (end < text.size() && !endsValue(text[end])) ++end;
        item(text.substr(pos, end - pos));
        commaEndsSeparator_ = true;
        pos = end;
      }
    }
    return complete();
  }

 private:
  bool complete() const { return next_ == targets_.size(); }

  // A value, r*value or r*.
  void item(std::string_view text) {
    const std::size_t star = text.find('*');
    if (star == std::string_view::npos) return store(text, 1);
    const int count = parseRepeatCount(text.substr(0, star), next_ + 1);
    const std::string_view value = text.substr(star + 1);
    if (value.empty()) return pass(count);
    store(value, count);
  }

  // Null values: the targets keep what they hold.
  void pass(int count) { next_ += std::min<std::size_t>(static_cast<std::size_t>(count), targets_.size() - next_); }

  void store(std::string_view text, int count) {
    for (int k = 0; k < count && !complete(); ++k, ++next_) {
      const ListTarget& target = targets_[next_];
      const std::size_t itemNumber = next_ + 1;
      if (target.real != nullptr) {
        if (parseReal(text, *target.real, scratch_) != Parsed::Ok) {
          syntaxError("bad real number", "is not a number", itemNumber);
        }
      } else {
        switch (parseInteger(text, *target.integer)) {
          case Parsed::Bad:
            syntaxError("bad integer", "is not a whole number", itemNumber);
          case Parsed::Overflow:
            syntaxError("integer overflow", "is too large a whole number", itemNumber);
          case Parsed::Ok:
            break;
        }
      }
    }
  }

  std::span<const ListTarget> targets_;
  std::size_t next_ = 0;
  bool commaEndsSeparator_ = false;
  std::string scratch_;
};

}  // namespace

InputReader::InputReader(std::istream& in, std::function<void(std::string_view)> lineConsumed)
    : in_(in), lineConsumed_(std::move(lineConsumed)) {}

void InputReader::readList(std::span<const ListTarget> targets) {
  ListScan scan(targets);
  while (!scan.line(readLine())) {
  }
}

void InputReader::readList(std::initializer_list<ListTarget> targets) {
  readList(std::span<const ListTarget>(targets.begin(), targets.size()));
}

std::string InputReader::readLine() {
  std::string line;
  if (!std::getline(in_, line)) throw RunError("end-of-file during read");
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (lineConsumed_) lineConsumed_(line);
  return line;
}

int NYES(InputReader& in) {
  const std::string line = in.readLine();
  for (const char c : std::string_view(line).substr(0, kYesNoWidth)) {
    switch (c) {
      case 'y':
      case 'Y':
      case 's':
      case 'S':
      case 'd':
      case 'D':
      case 'j':
      case 'J':
        return 1;
      case 'n':
      case 'N':
        return -1;
      default:
        break;
    }
  }
  return 0;
}

FileNameAnswer readFileNameAnswer(InputReader& in) {
  const std::string line = in.readLine();
  const std::string_view all(line);
  const bool cut = all.size() > kFileNameWidth && all.find_first_not_of(' ', kFileNameWidth) != std::string_view::npos;
  std::string_view name = all.substr(0, kFileNameWidth);
  const std::size_t first = name.find_first_not_of(' ');
  if (first == std::string_view::npos) return {{}, cut};
  name = name.substr(first, name.find_last_not_of(' ') - first + 1);
  return {std::string(name), cut};
}

}  // namespace rf

#pragma once

#include <functional>
#include <initializer_list>
#include <istream>
#include <span>
#include <string>
#include <string_view>

namespace rf {

// A variable that a free-form answer fills: a real or an integer.
struct ListTarget {
  float* real = nullptr;
  int* integer = nullptr;
  ListTarget(float& r) : real(&r) {}
  ListTarget(int& i) : integer(&i) {}
};

// The keyboard, read line by line.
class InputReader {
 public:
  // `lineConsumed` is called with every input line taken from `in`, without
  // its line end.
  explicit InputReader(std::istream& in, std::function<void(std::string_view)> lineConsumed = {});

  // Reads one free-form answer into the targets, starting on a fresh line and
  // going on over further lines while values are missing; the rest of the line
  // after the last value is ignored. Nulls, a slash and r* leave targets as
  // they were. Throws RunError on unreadable text and at the end of input.
  void readList(std::span<const ListTarget> targets);
  void readList(std::initializer_list<ListTarget> targets);

  // One whole line without its line end (a trailing carriage return is
  // dropped too). Throws RunError at the end of input.
  std::string readLine();

 private:
  std::istream& in_;
  std::function<void(std::string_view)> lineConsumed_;
};

// The yes/no reader: 1 for yes, -1 for no, 0 when the first 20 characters of
// the answer hold none of the letters y, s, d, j (yes) or n (no).
int NYES(InputReader& in);

// A file-name answer: the first 70 characters of the line without leading and
// trailing blanks (empty when the answer is blank), and whether anything but
// blanks stood beyond them.
struct FileNameAnswer {
  std::string name;
  bool cut = false;
};
FileNameAnswer readFileNameAnswer(InputReader& in);

}  // namespace rf

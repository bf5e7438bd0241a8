// Fuzz target: the yes/no reader and the file-name answer on an arbitrary
// answer stream.
//
// The first byte chooses, line by line, which of the two readers takes the
// next answer. Each answer is checked against the rule it follows, computed
// here on the same line independently: NYES decides by the first of the
// letters y, Y, s, S, d, D, j, J (1) or n, N (-1) among the first 20
// characters, else 0; a file name is the first 70 characters without leading
// and trailing blanks. Each answer takes exactly one line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "dialog/input.hpp"
#include "layout/run_error.hpp"

namespace {

int expectedYesNo(std::string_view line) {
  const std::size_t at = line.substr(0, 20).find_first_of("yYsSdDjJnN");
  if (at == std::string_view::npos) return 0;
  return line[at] == 'n' || line[at] == 'N' ? -1 : 1;
}

std::string expectedFileName(std::string_view line) {
  std::string_view name = line.substr(0, 70);
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  return std::string(name);
}

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t choice = data[0];
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  std::istringstream in(text);
  std::istringstream mirror(text);  // the same lines, for the expected answers
  int consumed = 0;
  rf::InputReader reader(in, [&consumed](std::string_view) { ++consumed; });
  for (int k = 0;; ++k) {
    std::string line;
    const bool more = static_cast<bool>(std::getline(mirror, line));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const bool yesNo = (choice >> (k % 8)) & 1;
    try {
      if (yesNo) {
        check(rf::NYES(reader) == expectedYesNo(line));
      } else {
        check(rf::readFileNameAnswer(reader).name == expectedFileName(line));
      }
    } catch (const rf::RunError&) {
      check(!more);  // only the end of input ends these answers
      break;
    }
    check(more && consumed == k + 1);
  }
  return 0;
}

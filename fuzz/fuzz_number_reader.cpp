// Fuzz target: the free-form number reader on an arbitrary answer stream.
//
// The first byte chooses the shape of every question (one to three targets,
// each real or integer); the rest is the keyboard. Questions are asked until
// the input runs out. Each read must either fill its targets or end with a
// RunError, and each must take at least one line, so that no question loop of
// the dialog can spin without consuming input.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "dialog/input.hpp"
#include "layout/run_error.hpp"

namespace {

int countLines(const std::string& text) {
  int lines = 0;
  for (const char c : text) lines += c == '\n' ? 1 : 0;
  return lines + (text.empty() || text.back() == '\n' ? 0 : 1);
}

// Asks one question of `shape`: bits 0-1 give the number of targets minus 1
// (3 means 3), bits 2-4 tell each target whether it is an integer.
void askOnce(rf::InputReader& reader, std::uint8_t shape, std::uint8_t round) {
  const int count = std::min(3, (shape & 3) + 1);
  float reals[3] = {-7.0f, -8.0f, -9.0f};
  int integers[3] = {-7, -8, -9};
  std::vector<rf::ListTarget> targets;
  for (int k = 0; k < count; ++k) {
    const bool integer = ((shape >> (2 + k)) ^ round) & 1;
    if (integer) {
      targets.emplace_back(integers[k]);
    } else {
      targets.emplace_back(reals[k]);
    }
  }
  reader.readList(targets);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t shape = data[0];
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  std::istringstream in(text);
  int consumed = 0;
  rf::InputReader reader(in, [&consumed](std::string_view) { ++consumed; });
  const int available = countLines(text);
  for (std::uint8_t round = 0;; ++round) {
    const int before = consumed;
    try {
      askOnce(reader, shape, round);
    } catch (const rf::RunError&) {
      // Unreadable text or the end of input: the dialog ends here.
      break;
    }
    if (consumed <= before || consumed > available) std::abort();
  }
  if (consumed > available) std::abort();
  return 0;
}

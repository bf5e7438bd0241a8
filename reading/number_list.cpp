/*
 * Puts the number reader's results into words or a list, with one message for text that does not
 * parse and another for text that parses to an infinity.
 */
#include "reading/number_list.hpp"

#include <algorithm>
#include <cmath>

#include "reading/number_reader.hpp"

namespace rf {

std::string numberProblem(std::string_view text) {
  const std::optional<float> value = readReal(text);
  if (!value) return "'" + std::string(text) + "' is not a number";
  if (!std::isfinite(*value)) return "'" + std::string(text) + "' is beyond single precision";
  return {};
}

std::optional<std::vector<double>> readNumberList(std::string_view text, std::string& problem) {
  std::vector<double> values;
  // With <= the empty word after a trailing comma is still read and refused: for "1," start
  // reaches 2, the text's size. After the last word start is size + 1, which ends the loop.
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    const std::string_view word = text.substr(start, comma - start);
    const std::optional<double> value = readRealAsDouble(word);
    if (!value || !std::isfinite(*value)) {
      problem = "'" + std::string(word) + (value ? "' is beyond double precision" : "' is not a number");
      return std::nullopt;
    }
    values.push_back(*value);
    start = comma + 1;
  }
  return values;
}

}  // namespace rf

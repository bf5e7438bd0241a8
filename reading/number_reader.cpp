/*
 * Checks decimal text against a strict grammar before any conversion, so that spaces, hexadecimal
 * and trailing characters are refused. Reals pass through mantissaEnd and cText, which leave a
 * copy the C library can read; integers are accumulated digit by digit. The optional-returning
 * readers are thin wrappers that turn failure into an empty result.
 */
#include "reading/number_reader.hpp"

#include <cstdint>
#include <cstdlib>

namespace rf {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isSign(char c) { return c == '+' || c == '-'; }
bool isExponentLetter(char c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd' || c == 'Q' || c == 'q'; }

std::size_t skipDigits(std::string_view text, std::size_t pos) {
  while (pos < text.size() && isDigit(text[pos])) ++pos;
  return pos;
}

// Where the mantissa ends, or npos when the text is not a number.
std::size_t mantissaEnd(std::string_view text) {
  std::size_t pos = !text.empty() && isSign(text[0]) ? 1 : 0;
  const std::size_t integerEnd = skipDigits(text, pos);
  std::size_t end = integerEnd;
  if (end < text.size() && text[end] == '.') end = skipDigits(text, end + 1);
  // Counts digits without the sign and point: "-1.5" gives 4 - 1 - 1 = 2, while "." gives 0 and is
  // refused.
  const std::size_t digitCount = end - pos - (end > integerEnd ? 1 : 0);
  if (digitCount == 0) return std::string_view::npos;
  pos = end;
  if (pos < text.size()) {
    if (!isExponentLetter(text[pos])) return std::string_view::npos;
    ++pos;
    if (pos < text.size() && isSign(text[pos])) ++pos;
    const std::size_t exponentEnd = skipDigits(text, pos);
    // The exponent needs at least one digit and must run to the end of the text.
    if (exponentEnd == pos || exponentEnd != text.size()) return std::string_view::npos;
  }
  return end;
}

// The text with its exponent letter made 'e', for the C library's readers.
bool cText(std::string_view text, std::string& scratch) {
  const std::size_t end = mantissaEnd(text);
  if (end == std::string_view::npos) return false;
  scratch.assign(text);
  // If anything follows the mantissa it is the exponent letter, so "4d1" becomes "4e1".
  if (end < scratch.size()) scratch[end] = 'e';
  return true;
}

}  // namespace

// `value` is written only on success. A second sign, as in "--5", is Bad because just one is
// removed.
Parsed parseInteger(std::string_view text, int& value) {
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && isSign(text[0])) text.remove_prefix(1);
  if (text.empty() || skipDigits(text, 0) != text.size()) return Parsed::Bad;
  // The negative range reaches one further: -2147483648 is accepted, 2147483648 overflows.
  const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
  std::int64_t magnitude = 0;
  for (const char c : text) {
    magnitude = magnitude * 10 + (c - '0');
    // Testing after each digit keeps the 64-bit magnitude from overflowing, however long the text.
    if (magnitude > limit) return Parsed::Overflow;
  }
  value = static_cast<int>(negative ? -magnitude : magnitude);
  return Parsed::Ok;
}

// The copy also supplies the terminating null that a string_view lacks. Overflow still returns Ok,
// with an infinity in `value`.
Parsed parseReal(std::string_view text, float& value, std::string& scratch) {
  if (!cText(text, scratch)) return Parsed::Bad;
  value = std::strtof(scratch.c_str(), nullptr);
  return Parsed::Ok;
}

std::optional<float> readReal(std::string_view text) {
  std::string scratch;
  float value = 0.0f;
  if (parseReal(text, value, scratch) != Parsed::Ok) return std::nullopt;
  return value;
}

std::optional<double> readRealAsDouble(std::string_view text) {
  std::string scratch;
  if (!cText(text, scratch)) return std::nullopt;
  return std::strtod(scratch.c_str(), nullptr);
}

// Bad text and overflow both come back empty.
std::optional<int> readInteger(std::string_view text) {
  int value = 0;
  if (parseInteger(text, value) != Parsed::Ok) return std::nullopt;
  return value;
}

}  // namespace rf

#include "layout/layout_fields.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include "layout/layout.hpp"

namespace rf {
namespace {

// Room for the longest fixed-point text: 39 integer digits of the largest
// float, the point and up to 200 decimals.
using TextBuffer = std::array<char, 256>;

void fillStars(char* field, int w) { std::memset(field, '*', static_cast<std::size_t>(w)); }

// Writes `text` right-aligned after blanks, with a minus sign before it when
// `negative`; asterisks when it does not fit.
void fillRight(char* field, int w, bool negative, const char* text, int length) {
  const int total = length + (negative ? 1 : 0);
  if (total > w) return fillStars(field, w);
  char* at = field + (w - total);
  std::memset(field, ' ', static_cast<std::size_t>(w - total));
  if (negative) *at++ = '-';
  std::memcpy(at, text, static_cast<std::size_t>(length));
}

// NaN and infinities: a blank, then the name, left-aligned. A field too narrow
// for that takes the short name, then the short name without its blank.
void fillNonFinite(char* field, float value, int w) {
  static constexpr const char* kNaN[] = {" NaN", "NaN"};
  static constexpr const char* kPlus[] = {" Infinity", " Inf", "Inf"};
  static constexpr const char* kMinus[] = {" -Infinity", " -Inf", "-Inf"};
  std::memset(field, ' ', static_cast<std::size_t>(w));
  auto tryAll = [&](const auto& names) {
    for (const char* name : names) {
      const std::size_t length = std::strlen(name);
      if (length <= static_cast<std::size_t>(w)) {
        std::memcpy(field, name, length);
        return;
      }
    }
    fillStars(field, w);
  };
  if (std::isnan(value)) return tryAll(kNaN);
  if (value > 0) return tryAll(kPlus);
  tryAll(kMinus);
}

bool allZeroDigits(const char* text, int length) {
  for (int i = 0; i < length; ++i)
    if (text[i] >= '1' && text[i] <= '9') return false;
  return true;
}

// Appends the exponent part: E-dd / E+dd, or +ddd / -ddd without the letter
// when three digits are needed. Returns false when even that does not do.
bool appendExponent(char* text, int& length, int exponent) {
  const int magnitude = exponent < 0 ? -exponent : exponent;
  if (magnitude > 999) return false;
  const char sign = exponent < 0 ? '-' : '+';
  if (magnitude <= 99) {
    length += std::snprintf(text + length, 8, "E%c%02d", sign, magnitude);
  } else {
    length += std::snprintf(text + length, 8, "%c%03d", sign, magnitude);
  }
  return true;
}

void checkField(int w, int d) {
  if (w < 1 || w > 200 || d < 0 || d > 200) throw std::invalid_argument("field size out of range");
}

}  // namespace

void fillF(char* field, float value, int w, int d) {
  if (!std::isfinite(value)) return fillNonFinite(field, value, w);
  // glibc prints the exact binary value rounded to nearest, ties to even.
  TextBuffer digits;
  const int length = std::snprintf(digits.data(), digits.size(), "%#.*f", d, std::fabs(static_cast<double>(value)));
  const bool negative = std::signbit(value) && !allZeroDigits(digits.data(), length);
  // The 0 before the point of a magnitude below 1 only stands when it fits.
  const bool dropZero = digits[0] == '0' && length + (negative ? 1 : 0) > w;
  const int start = dropZero ? 1 : 0;
  fillRight(field, w, negative, digits.data() + start, length - start);
}

void fillE(char* field, float value, int w, int d, bool scaled) {
  if (!std::isfinite(value)) return fillNonFinite(field, value, w);
  // One digit before the point from printf, d significant digits in all
  // without 1P (0.ddd form), d + 1 with it (d.ddd form).
  TextBuffer scientific;
  const int precision = scaled ? d : d - 1;
  std::snprintf(scientific.data(), scientific.size(), "%#.*e", precision, std::fabs(static_cast<double>(value)));
  const char* mark = std::strchr(scientific.data(), 'e');
  int exponent = 0;
  std::from_chars(mark + (mark[1] == '+' ? 2 : 1), scientific.data() + std::strlen(scientific.data()), exponent);
  const bool zero = value == 0.0f;
  const bool negative = std::signbit(value) && !zero;

  TextBuffer text;
  int length = 0;
  if (scaled) {
    length = static_cast<int>(mark - scientific.data());
    std::memcpy(text.data(), scientific.data(), static_cast<std::size_t>(length));
  } else {
    if (!zero) ++exponent;
    const bool leadingZero = d + 6 + (negative ? 1 : 0) <= w;
    if (leadingZero) text[length++] = '0';
    text[length++] = '.';
    text[length++] = scientific[0];
    std::memcpy(text.data() + length, scientific.data() + 2, static_cast<std::size_t>(d - 1));
    length += d - 1;
  }
  if (!appendExponent(text.data(), length, exponent)) return fillStars(field, w);
  fillRight(field, w, negative, text.data(), length);
}

void fillI(char* field, int value, int w) {
  std::array<char, 16> digits;
  const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  fillRight(field, w, false, digits.data(), static_cast<int>(result.ptr - digits.data()));
}

void fillA(char* field, std::string_view text, int w) {
  const auto width = static_cast<std::size_t>(w);
  if (text.size() >= width) {
    std::memcpy(field, text.data(), width);
    return;
  }
  const std::size_t blanks = width - text.size();
  std::memset(field, ' ', blanks);
  std::memcpy(field + blanks, text.data(), text.size());
}

std::string formatF(float value, int w, int d) {
  checkField(w, d);
  std::string field(static_cast<std::size_t>(w), ' ');
  fillF(field.data(), value, w, d);
  return field;
}

std::string formatE(float value, int w, int d, bool scaled) {
  checkField(w, d);
  if (d < 1) throw std::invalid_argument("Ew.d needs d >= 1");
  std::string field(static_cast<std::size_t>(w), ' ');
  fillE(field.data(), value, w, d, scaled);
  return field;
}

std::string formatI(int value, int w) {
  checkField(w, 0);
  std::string field(static_cast<std::size_t>(w), ' ');
  fillI(field.data(), value, w);
  return field;
}

}  // namespace rf

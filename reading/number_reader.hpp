#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rf {

enum class Parsed { Ok, Bad, Overflow };

// Optional sign and digits, within 32 bits.
Parsed parseInteger(std::string_view text, int& value);

// Optional sign, digits with or without a point (at least one digit), and an
// optional exponent: E, D or Q in either case, optional sign, digits.
//
// The decimal text is rounded once, straight to single precision, by strtof
// on a copy whose exponent letter is 'e' (the program runs in the C locale).
// A magnitude beyond the single-precision range reads as an infinity of its
// sign and one below half the smallest subnormal as a zero of its sign, as a
// Fortran list-directed READ into a REAL(4) gives them. `scratch` is the
// copy's storage, reused from call to call.
Parsed parseReal(std::string_view text, float& value, std::string& scratch);

// The whole text as one number in that grammar ("4d1" is 40; "0x28", " 40"
// and "40 m" are not numbers); an infinity where it is beyond single
// precision. Empty when the text is not a number.
std::optional<float> readReal(std::string_view text);

// The same number in double precision, for arithmetic on typed decimals.
std::optional<double> readRealAsDouble(std::string_view text);

// The whole text as a whole number within 32 bits.
std::optional<int> readInteger(std::string_view text);

}  // namespace rf

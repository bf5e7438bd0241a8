#pragma once

#include <optional>
#include <string>
#include <vector>

namespace rf {

// Most values a range of a trade study may hold.
inline constexpr int kMaxRangeValues = 1000;

// The values of a range typed A:B:STEP: A, A + STEP, ... up to B (B itself
// when it falls on a step, within a millionth of one). Each value is the
// decimal A + i*STEP written with the decimals of A and STEP and read as the
// dialog reads an answer, so 0.3:0.7:0.1 gives exactly the floats of 0.3,
// 0.4, ... 0.7. A, B and STEP are numbers as the dialog reads them ("4d1").
// Empty, with `problem` set, when the text is not such a range
// (STEP not above 0, B below A, more than kMaxRangeValues values).
std::vector<float> readRange(const std::string& text, std::string& problem);

}  // namespace rf

#pragma once

#include <string_view>

namespace rf {

// Writers of one layout field: each fills exactly `w` characters at `field`
// (no terminating NUL) and allocates nothing. They expect 1 <= w <= 200 and
// 0 <= d <= 200 (Ew.d: d >= 1), which the layout parser guarantees.
void fillF(char* field, float value, int w, int d);
void fillE(char* field, float value, int w, int d, bool scaled);
void fillI(char* field, int value, int w);
void fillA(char* field, std::string_view text, int w);

}  // namespace rf

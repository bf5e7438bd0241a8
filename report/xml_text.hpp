#pragma once

#include <string>
#include <string_view>

namespace rf::report {

// Text made safe for XML character data and attribute values.
std::string xmlEscape(std::string_view text);

}  // namespace rf::report

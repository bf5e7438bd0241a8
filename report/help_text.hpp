#pragma once

#include <string>

namespace rf::report {

// The help's closing text: what the report holds, the defaults, the warning
// codes from their one table, the examples.
std::string footerText();

}  // namespace rf::report

#pragma once

#include <string>

#include "po/validity.hpp"

namespace rf::report {

// The warning in the command's words, led by the band's frequency where it
// arose at one ("at 12 GHz: the far field carries ...").
std::string warningText(const po::Warning& warning);

}  // namespace rf::report

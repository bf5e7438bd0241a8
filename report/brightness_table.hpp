#pragma once

#include <optional>
#include <string>
#include <vector>

#include "evaluation/noise_temperature.hpp"

namespace rf::report {

// A brightness table's text: a line for each elevation (degrees, ascending,
// within -90 to 90) with its brightness (kelvin, 0 or more), the two numbers
// separated by blanks or a comma; blank lines and lines from '#' are skipped.
// At least two rows. Empty, with `problem` naming the line, when it is not
// such a table.
std::optional<std::vector<evaluation::BrightnessPoint>> readBrightnessTable(const std::string& text,
                                                                            std::string& problem);

// The table of the file at `path`, its problem led by --brightness-table.
std::optional<std::vector<evaluation::BrightnessPoint>> brightnessTableFile(const std::string& path,
                                                                            std::string& problem);

}  // namespace rf::report

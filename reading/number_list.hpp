#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rf {

// Why the text is not a number the command line takes: empty when readReal
// reads it as a finite single-precision number, otherwise "'0x1' is not a
// number" or "'1e39' is beyond single precision".
std::string numberProblem(std::string_view text);

// Numbers separated by commas ("1d-2,0.5"), each in the grammar of readReal,
// read in double precision by readRealAsDouble. Empty, with `problem` naming
// the first word that is not a number ("'0x1' is not a number") or is beyond
// double precision ("'1e999' ..."), otherwise.
std::optional<std::vector<double>> readNumberList(std::string_view text, std::string& problem);

}  // namespace rf

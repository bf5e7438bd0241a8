#pragma once

#include <array>
#include <string_view>

namespace rf {

// One length unit: its three-character label and its length in metres.
struct UnitRow {
  std::string_view label;
  float metres;
};

// The length units in the order of the units question (answers 1 to 4 are
// indices 0 to 3).
inline constexpr std::array<UnitRow, 4> UNITTAB{{
    {" in", 0.0254f},
    {" ft", 0.3048f},
    {" mm", 0.001f},
    {" m ", 1.0f},
}};

}  // namespace rf

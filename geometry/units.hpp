#pragma once

#include <array>
#include <cstddef>
#include <optional>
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

// A design's length unit, in the order of UNITTAB and the units question.
enum class LengthUnit { Inch, Foot, Millimetre, Metre };

inline constexpr std::array<LengthUnit, 4> kLengthUnits{LengthUnit::Inch, LengthUnit::Foot, LengthUnit::Millimetre,
                                                        LengthUnit::Metre};

// The unit's row of UNITTAB, whose single-precision metres the dialog's
// wavelength is formed with.
constexpr const UnitRow& unitRow(LengthUnit unit) { return UNITTAB[static_cast<std::size_t>(unit)]; }

// Metres in one unit, exactly as defined (0.0254 m to the inch).
constexpr double metresPer(LengthUnit unit) {
  constexpr std::array<double, 4> metres{0.0254, 0.3048, 0.001, 1.0};
  return metres[static_cast<std::size_t>(unit)];
}

// The unit's name on a command line and in reports: in, ft, mm, m.
constexpr std::string_view unitName(LengthUnit unit) {
  constexpr std::array<std::string_view, 4> names{"in", "ft", "mm", "m"};
  return names[static_cast<std::size_t>(unit)];
}

// The unit of a name (in, ft, mm, m) or of the units question's answer (1
// to 4, written as digits); empty for anything else.
constexpr std::optional<LengthUnit> unitNamed(std::string_view text) {
  for (std::size_t i = 0; i < kLengthUnits.size(); ++i) {
    const char answer[] = {static_cast<char>('1' + i), '\0'};
    if (text == unitName(kLengthUnits[i]) || text == answer) return kLengthUnits[i];
  }
  return std::nullopt;
}

}  // namespace rf

#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "evaluation/trade_study.hpp"

namespace rf::report {

using evaluation::TradeDesign;
using evaluation::TradeStudy;

// What a design whose best feed lies at an end of the search is marked with.
inline constexpr std::string_view kAtSearchEdge =
    "the best feed lies at an end of the searched beamwidths (1 to 359 degrees): not ranked";

// Why a design has no solution (`fault` with NoSolution::Fault), in the
// dialog's words where it is the design's fault.
std::string noSolutionText(evaluation::NoSolution why, DesignFault fault);

// Why physical optics gave a design chosen for it no figures.
std::string tradePoProblemText(evaluation::TradePoProblem problem);

// One column of the study's table: its name, its unit, and its text for a
// design (empty where the design has no such value).
struct TradeColumn {
  std::string name;
  std::string unit;
  std::function<std::string(const TradeDesign&)> text;
};

// The table's columns: inputs, dimension report, subtended angle, best feed
// and its losses, directivity and aperture efficiency when the study has a
// frequency, and the reason for a design without solution. Numbers are
// printed as the dialog prints them.
std::vector<TradeColumn> tradeColumns(const TradeStudy& study, const std::string& unit);

// One row per design in the study's order, under a header of "name [unit]".
std::string tradeCsv(const TradeStudy& study, const std::string& unit);

// A part's CSV: "# " lines naming the program, the study's inputs and the
// part (as JSON), then tradeCsv of its designs.
std::string tradePartCsv(const TradeStudy& part, const std::string& unit);

// The page: inputs, the best design, the heat map and the designs sorted by
// total loss.
std::string tradeHtml(const TradeStudy& study);

// A value as a typed number: the shortest decimal that reads back the same.
std::string shortestText(float value);

// The note when the study's best design lies at an end of a range it
// searched (see bestAtRangeEnds); empty otherwise.
std::string rangeEndNote(const TradeStudy& s);

// What the signed eccentricity of the table and the CSV means.
inline constexpr const char* kEccentricityNote =
    "eccentricity is the dialog's TWOC/TWOA, signed: its size is the eccentricity of the subreflector's conic (above "
    "1 a hyperbola, below 1 an ellipse), its sign TWOA's; between designs of opposite sign TWOA passes through 0, where the profile "
    "flattens and the size grows without bound.";

}  // namespace rf::report

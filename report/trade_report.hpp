#pragma once

#include <functional>
#include <string>
#include <vector>

#include "evaluation/trade_study.hpp"

namespace rf::report {

using evaluation::TradeDesign;
using evaluation::TradeStudy;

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

}  // namespace rf::report

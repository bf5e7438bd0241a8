#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace rf::report {

// A value over a grid of columns (x) and rows (y), drawn as coloured cells:
// the highest value yellow, the lowest dark blue, a cell without a value grey.
struct HeatMap {
  std::string id;  // unique in the page
  std::string title;
  std::string xLabel, yLabel, valueLabel;
  std::vector<std::string> columns;           // x values, left to right
  std::vector<std::string> rows;              // y values, bottom to top
  std::vector<std::optional<double>> values;  // cell (c, r) at values[c * rows.size() + r]
  std::vector<std::string> tips;              // hover text of each cell, same order; may be empty
  std::optional<std::size_t> marked;          // the cell outlined and named under the map
  std::string markText;
};

// The map as an inline <svg> element with a colour bar and a legend.
std::string renderHeatMap(const HeatMap& map);

// The colour of t from 0 (lowest) to 1 (highest) as "#rrggbb".
std::string heatColour(double t);

}  // namespace rf::report

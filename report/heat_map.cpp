/*
 * Draws a grid of optional values as one inline SVG: coloured cells, axis labels, a colour bar and
 * an outline around a chosen cell. The value range is gathered first and shared by the cells and
 * the colour bar, so both turn a number into the same colour. Cells and outline use the same cell
 * size and the same column-by-column index, with row 0 at the bottom. The helpers return pieces of
 * markup that are joined in drawing order, so later pieces lie on top of earlier ones.
 */
#include "report/heat_map.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

#include "report/nice_numbers.hpp"
#include "report/xml_text.hpp"

namespace rf::report {
namespace {

// With the area below, the picture is 76 + 620 + 110 = 806 wide and 44 + 400 + 96 = 540 high. Axis
// titles, legend and bar labels sit at fixed offsets inside these margins.
constexpr double kLeft = 76.0, kTop = 44.0, kBottom = 96.0, kBar = 110.0;
constexpr double kAreaWidth = 620.0, kAreaHeight = 400.0;
constexpr int kMaxLabels = 12;
const std::string kEmptyColour = "#d9d9d9";

// Stops of a blue-green-yellow scale, light rising with the value.
constexpr std::array<std::array<double, 3>, 5> kStops{
    {{68, 1, 84}, {59, 82, 139}, {33, 145, 140}, {94, 201, 98}, {253, 231, 37}}};

std::string num(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}

struct ColourScale {
  // The initialiser of hi reads lo, so lo must stay declared first. Until a value is taken in, lo
  // > hi marks the range as empty.
  double lo = std::numeric_limits<double>::infinity(), hi = -lo;
  bool empty() const { return !(lo <= hi); }
  // When lo equals hi there is no span to divide by, and 1.0 gives the top colour.
  double fraction(double v) const { return hi > lo ? (v - lo) / (hi - lo) : 1.0; }
};

ColourScale colourScaleOf(const HeatMap& map) {
  ColourScale r;
  for (const auto& v : map.values) {
    // One infinity would stretch the range and flatten the other colours, so only finite values
    // count; cells() greys out the rest.
    if (v && std::isfinite(*v)) r.lo = std::min(r.lo, *v), r.hi = std::max(r.hi, *v);
  }
  return r;
}

// `what` is escaped here, but `extra` goes in as it is and must begin with a space to stand apart
// from the anchor attribute.
std::string text(double x, double y, const std::string& what, const char* anchor, const char* extra = "") {
  return "<text x=\"" + num(x) + "\" y=\"" + num(y) + "\" text-anchor=\"" + anchor + "\"" + extra + ">" +
         xmlEscape(what) + "</text>\n";
}

// Leaves the tag open: `attributes` or the caller must close it, which lets cells() put a title
// element inside.
std::string rect(double x, double y, double w, double h, const std::string& attributes) {
  return "<rect x=\"" + num(x) + "\" y=\"" + num(y) + "\" width=\"" + num(w) + "\" height=\"" + num(h) + "\" " +
         attributes;
}

// Labels every k-th of n cells, so that no more than kMaxLabels show.
std::size_t labelEvery(std::size_t n) { return std::max<std::size_t>(1, (n + kMaxLabels - 1) / kMaxLabels); }

std::string cells(const HeatMap& map, const ColourScale& range, double cw, double ch) {
  std::string s;
  const std::size_t nr = map.rows.size();
  for (std::size_t c = 0; c < map.columns.size(); ++c) {
    for (std::size_t r = 0; r < nr; ++r) {
      // Rows vary fastest: with 3 rows, column 2, row 0 is k = 6. `values` must hold columns times
      // rows entries.
      const std::size_t k = c * nr + r;
      const auto& v = map.values[k];
      const bool shown = v && std::isfinite(*v);
      const std::string fill = shown ? heatColour(range.fraction(*v)) : kEmptyColour;
      // SVG y grows downwards, so the row is flipped: row 0 of 3 is drawn two cells below the top.
      s += rect(kLeft + double(c) * cw, kTop + double(nr - 1 - r) * ch, cw, ch, "fill=\"" + fill + "\"");
      s += k < map.tips.size() ? "><title>" + xmlEscape(map.tips[k]) + "</title></rect>\n" : "/>\n";
    }
  }
  return s;
}

std::string axes(const HeatMap& map, double cw, double ch) {
  std::string s;
  const double bottom = kTop + kAreaHeight;
  // For 30 columns the step is (30 + 11) / 12 = 3, which gives 10 labels. The step is at least 1,
  // so the loop advances.
  const std::size_t xEvery = labelEvery(map.columns.size());
  for (std::size_t c = 0; c < map.columns.size(); c += xEvery)
    s += text(kLeft + (double(c) + 0.5) * cw, bottom + 16, map.columns[c], "middle");
  const std::size_t yEvery = labelEvery(map.rows.size());
  for (std::size_t r = 0; r < map.rows.size(); r += yEvery)
    s += text(kLeft - 6, kTop + (double(map.rows.size() - r) - 0.5) * ch + 4, map.rows[r], "end");
  s += text(kLeft + kAreaWidth / 2, bottom + 36, map.xLabel, "middle");
  s += text(18, kTop + kAreaHeight / 2, map.yLabel, "middle",
            (" transform=\"rotate(-90 18 " + num(kTop + kAreaHeight / 2) + ")\"").c_str());
  s += rect(kLeft, kTop, kAreaWidth, kAreaHeight, "fill=\"none\" stroke=\"#555\"/>\n");
  return s;
}

std::string colourBar(const HeatMap& map, const ColourScale& range) {
  const double x = kLeft + kAreaWidth + 24, w = 18;
  // The gradient runs from y = 1 up to y = 0, so the lowest colour is at the bottom. Its name is
  // built from the map's id because ids are shared by the whole page.
  std::string s = "<defs><linearGradient id=\"" + map.id + "-scale\" x1=\"0\" y1=\"1\" x2=\"0\" y2=\"0\">";
  for (std::size_t i = 0; i < kStops.size(); ++i) {
    const double t = double(i) / double(kStops.size() - 1);
    s += "<stop offset=\"" + num(t) + "\" stop-color=\"" + heatColour(t) + "\"/>";
  }
  s += "</linearGradient></defs>\n";
  s += rect(x, kTop, w, kAreaHeight, "fill=\"url(#" + map.id + "-scale)\" stroke=\"#555\"/>\n");
  s += text(x, kTop - 10, map.valueLabel, "start");
  if (!range.empty()) {
    const Ticks ticks = niceTicks(range.lo, range.hi, 8);
    for (const double v : ticks.values) {
      // Ticks beyond the data would fall off the bar. The small relative tolerance keeps an end
      // tick that misses the limit only by rounding.
      if (v < range.lo - 1e-9 * std::fabs(range.lo) || v > range.hi + 1e-9 * std::fabs(range.hi)) continue;
      const double y = kTop + kAreaHeight * (1.0 - range.fraction(v));
      s += "<line x1=\"" + num(x + w) + "\" y1=\"" + num(y) + "\" x2=\"" + num(x + w + 4) + "\" y2=\"" + num(y) +
           "\" stroke=\"#555\"/>\n";
      s += text(x + w + 6, y + 4, tickLabel(v, ticks.step), "start");
    }
  }
  const double legendY = kTop + kAreaHeight + 56;
  s += rect(kLeft, legendY - 10, 14, 12, "fill=\"" + kEmptyColour + "\" stroke=\"#555\"/>\n");
  s += text(kLeft + 20, legendY, "no solution", "start");
  return s;
}

std::string mark(const HeatMap& map, double cw, double ch) {
  if (!map.marked) return {};
  const std::size_t nr = map.rows.size();
  // Undoes the index of cells(): with 5 rows, cell 13 is column 2, row 3. A marked cell therefore
  // needs at least one row.
  const std::size_t c = *map.marked / nr, r = *map.marked % nr;
  const double x = kLeft + double(c) * cw, y = kTop + double(nr - 1 - r) * ch;
  // The wider white outline goes first, so a white rim stays visible on both sides of the red one
  // against dark and light cells.
  std::string s = rect(x, y, cw, ch, "fill=\"none\" stroke=\"#ffffff\" stroke-width=\"4\"/>\n");
  s += rect(x, y, cw, ch, "fill=\"none\" stroke=\"#b00020\" stroke-width=\"2\" class=\"best\"/>\n");
  s += "<circle cx=\"" + num(x + cw / 2) + "\" cy=\"" + num(y + ch / 2) + "\" r=\"" +
       num(std::max(4.0, std::min(cw, ch) / 4)) + "\" fill=\"#b00020\" stroke=\"#ffffff\" stroke-width=\"1.5\"/>\n";
  const double legendY = kTop + kAreaHeight + 56;
  s += rect(kLeft + 130, legendY - 10, 14, 12, "fill=\"none\" stroke=\"#b00020\" stroke-width=\"2\"/>\n");
  s += text(kLeft + 150, legendY, map.markText, "start");
  return s;
}

}  // namespace

std::string heatColour(double t) {
  // Clamping comes before the cast below, which needs a finite, non-negative number; NaN and both
  // infinities become 0.
  t = std::clamp(std::isfinite(t) ? t : 0.0, 0.0, 1.0);
  const double at = t * double(kStops.size() - 1);
  // The cap at the second-last stop keeps i + 1 in range: t = 1 gives i = 3, f = 1, the last stop.
  // For t = 0.3, at = 1.2, so i = 1, f = 0.2 and the colour is #365f8b.
  const std::size_t i = std::min<std::size_t>(static_cast<std::size_t>(at), kStops.size() - 2);
  const double f = at - double(i);
  char colour[8];
  int rgb[3];
  for (int k = 0; k < 3; ++k)
    rgb[k] = static_cast<int>(std::lround(kStops[i][k] + f * (kStops[i + 1][k] - kStops[i][k])));
  std::snprintf(colour, sizeof colour, "#%02x%02x%02x", rgb[0], rgb[1], rgb[2]);
  return colour;
}

std::string renderHeatMap(const HeatMap& map) {
  const double width = kLeft + kAreaWidth + kBar, height = kTop + kAreaHeight + kBottom;
  // An empty grid counts as one cell here, which avoids a division by zero.
  const double cw = kAreaWidth / double(std::max<std::size_t>(1, map.columns.size()));
  const double ch = kAreaHeight / double(std::max<std::size_t>(1, map.rows.size()));
  const ColourScale range = colourScaleOf(map);
  std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" id=\"" + map.id + "\" width=\"" + num(width) +
                  "\" height=\"" + num(height) + "\" viewBox=\"0 0 " + num(width) + " " + num(height) +
                  "\" font-family=\"Helvetica, Arial, sans-serif\" font-size=\"12\">\n";
  s += text(kLeft, 22, map.title, "start", " font-size=\"15\" font-weight=\"bold\"");
  s += "<g shape-rendering=\"crispEdges\">\n" + cells(map, range, cw, ch) + "</g>\n";
  // The mark comes last so that neither cells nor frame cover its outline.
  s += axes(map, cw, ch) + colourBar(map, range) + mark(map, cw, ch);
  return s + "</svg>\n";
}

}  // namespace rf::report

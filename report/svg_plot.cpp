/*
 * Draws a Plot as a standalone SVG string. The layout comes first: the extent of the data, or a
 * range fixed by the plot, gives each axis its ticks and its pixel span, and these decide the
 * height of the canvas. The drawing functions then append elements to one string, converting data
 * to pixels through Axis::at. SVG paints in document order, so the order of the calls in renderSvg
 * decides what covers what.
 */
#include "report/svg_plot.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "report/nice_numbers.hpp"
#include "report/xml_text.hpp"

namespace rf::report {
namespace {

// Margins around the plot area, in pixels. The top one holds the title, with its baseline at 56 -
// 36 = 20, and the legend, at 56 - 14 = 42, so lowering it moves both.
constexpr double kLeft = 66.0, kRight = 22.0, kTop = 56.0, kBottom = 50.0;
constexpr double kCharWidth = 6.6;  // rough width of one 12px character, for the legend

std::string num(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}

std::string dashAttribute(const Curve& c) { return c.dash.empty() ? "" : " stroke-dasharray=\"" + c.dash + "\""; }

// Where the data lies, over every finite point of every curve and mark.
struct Extent {
  // Starts inside out, low at plus infinity and high at minus infinity, so the first finite value
  // sets both ends. With no data low stays above high, which makeAxis recognises. The other
  // members are built from xlo, so it must be declared first.
  double xlo = std::numeric_limits<double>::infinity(), xhi = -xlo, ylo = xlo, yhi = -xlo;
  void add(double x, double y) {
    if (std::isfinite(x)) xlo = std::min(xlo, x), xhi = std::max(xhi, x);
    if (std::isfinite(y)) ylo = std::min(ylo, y), yhi = std::max(yhi, y);
  }
};

Extent extentOf(const Plot& plot) {
  Extent e;
  for (const Curve& c : plot.curves) {
    for (const Point2& p : c.points) {
      // A point counts only when both coordinates are finite, the same test by which drawCurve
      // decides what to draw.
      if (std::isfinite(p[0]) && std::isfinite(p[1])) e.add(p[0], p[1]);
    }
  }
  for (const Mark& m : plot.marks) {
    // A line mark has a position on one axis only. NaN stands in for the other coordinate, and add
    // ignores it, so that axis is not stretched.
    if (m.kind != Mark::Kind::HorizontalLine) e.add(m.x, std::numeric_limits<double>::quiet_NaN());
    if (m.kind != Mark::Kind::VerticalLine) e.add(std::numeric_limits<double>::quiet_NaN(), m.y);
  }
  return e;
}

// An axis: its range, its ticks, and the pixel span it maps onto.
struct Axis {
  AxisRange range;
  Ticks ticks;
  double from = 0.0, to = 1.0;  // pixels of range.lo and range.hi
  // Linear map from data to pixels. With a range of 0 to 10 on pixels 66 to 1118, the value 5
  // lands on 592. For y, from is the larger pixel number, which turns the axis upwards. The range
  // must not have zero width.
  double at(double v) const { return from + (v - range.lo) / (range.hi - range.lo) * (to - from); }
};

// A fixed range is kept exactly and loses the ticks outside it; a range taken from data is instead
// widened to its outermost ticks.
Axis makeAxis(const std::optional<AxisRange>& fixed, double lo, double hi, int target) {
  Axis a;
  if (fixed) {
    a.range = *fixed;
    a.ticks = niceTicks(a.range.lo, a.range.hi, target);
    std::erase_if(a.ticks.values, [&](double v) {
      // The slack keeps an end tick that rounding has pushed just past the limit; for a range of
      // 80 it is 0.00000008.
      const double slack = 1e-9 * (a.range.hi - a.range.lo);
      return v < a.range.lo - slack || v > a.range.hi + slack;
    });
    return a;
  }
  // Written as a negation so that it catches the inside-out extent of an empty plot and also NaN.
  if (!(lo <= hi)) lo = 0.0, hi = 1.0;
  // A single value such as 3 becomes 2.5 to 3.5, which gives the tick search and Axis::at a width
  // to work with.
  if (lo == hi) lo -= 0.5, hi += 0.5;
  a.ticks = niceTicks(lo, hi, target);
  a.range = {a.ticks.values.front(), a.ticks.values.back()};
  return a;
}

// An SVG <line> with extra attributes.
std::string line(double x1, double y1, double x2, double y2, const std::string& attributes = {}) {
  return "<line x1=\"" + num(x1) + "\" y1=\"" + num(y1) + "\" x2=\"" + num(x2) + "\" y2=\"" + num(y2) + "\" " +
         attributes + "/>\n";
}

// An SVG <text> at (x, y) with extra attributes.
std::string text(double x, double y, const std::string& content, const std::string& attributes) {
  return "<text x=\"" + num(x) + "\" y=\"" + num(y) + "\" " + attributes + ">" + xmlEscape(content) + "</text>\n";
}

// A text with a white outline, readable over grid lines and curves.
std::string haloText(double x, double y, const std::string& content, const char* anchor, const std::string& colour) {
  // paint-order puts the outline beneath the fill; in the default order the white stroke would
  // cover part of the letters.
  return text(x, y, content,
              "text-anchor=\"" + std::string(anchor) + "\" fill=\"" + colour +
                  "\" stroke=\"#ffffff\" stroke-width=\"3\" paint-order=\"stroke\"");
}

void drawGrid(std::string& s, const Axis& x, const Axis& y) {
  s += "<g stroke=\"#d8d8d8\" stroke-width=\"1\">\n";
  for (double v : x.ticks.values) s += line(x.at(v), y.from, x.at(v), y.to);
  for (double v : y.ticks.values) s += line(x.from, y.at(v), x.to, y.at(v));
  // SVG measures a rectangle from its top left corner, so it starts at y.to, the upper edge, and
  // its height is y.from - y.to.
  s += "</g>\n<rect x=\"" + num(x.from) + "\" y=\"" + num(y.to) + "\" width=\"" + num(x.to - x.from) + "\" height=\"" +
       num(y.from - y.to) + "\" fill=\"none\" stroke=\"#333333\"/>\n";
}

void drawAxes(std::string& s, const Plot& plot, const Axis& x, const Axis& y) {
  const std::string tick = "stroke=\"#333333\"";
  s += "<g fill=\"#222222\">\n";
  for (double v : x.ticks.values) {
    s += line(x.at(v), y.from, x.at(v), y.from + 5, tick);
    s += text(x.at(v), y.from + 18, tickLabel(v, x.ticks.step), "text-anchor=\"middle\"");
  }
  for (double v : y.ticks.values) {
    s += line(x.from - 5, y.at(v), x.from, y.at(v), tick);
    // A text's y is its baseline, so moving it down 4 pixels roughly centres the label on its
    // tick.
    s += text(x.from - 8, y.at(v) + 4, tickLabel(v, y.ticks.step), "text-anchor=\"end\"");
  }
  s += text((x.from + x.to) / 2, y.from + 40, plot.xLabel, "text-anchor=\"middle\"");
  const double middle = (y.from + y.to) / 2;
  // Placed at the origin and moved by the transform, so that the text turns about its own middle
  // and not about the corner of the canvas.
  s += text(0, 0, plot.yLabel, "transform=\"translate(16 " + num(middle) + ") rotate(-90)\" text-anchor=\"middle\"");
  s += "</g>\n";
}

// A curve as polylines, broken where a point is not finite.
void drawCurve(std::string& s, const Curve& c, const Axis& x, const Axis& y) {
  std::string style = "fill=\"none\" stroke=\"" + c.colour + "\" stroke-width=\"" + num(c.width) +
                      "\" stroke-linejoin=\"round\"" + dashAttribute(c);
  std::string points;
  points.reserve(c.points.size() * 18);
  // Writes the points gathered so far as one polyline and clears them. With nothing gathered it
  // writes nothing, so several bad points in a row leave no empty elements.
  const auto flush = [&] {
    if (!points.empty()) s.append("<polyline ").append(style).append(" points=\"").append(points).append("\"/>\n");
    points.clear();
  };
  for (const Point2& p : c.points) {
    if (!std::isfinite(p[0]) || !std::isfinite(p[1])) {
      flush();
      continue;
    }
    if (!points.empty()) points += ' ';
    points.append(num(x.at(p[0]))).append(1, ',').append(num(y.at(p[1])));
  }
  flush();
}

void drawMark(std::string& s, const Mark& m, const Axis& x, const Axis& y) {
  const char* anchor = m.textLeft ? "end" : "start";
  // The offset and the anchor change together, so the text always runs away from the mark with a
  // gap of 6 pixels.
  const double dx = m.textLeft ? -6.0 : 6.0;
  const std::string stroke = "stroke=\"" + m.colour + "\" stroke-width=\"1.4\" stroke-dasharray=\"5 3\"";
  switch (m.kind) {
    case Mark::Kind::Dot:
      s += "<circle cx=\"" + num(x.at(m.x)) + "\" cy=\"" + num(y.at(m.y)) + "\" r=\"4\" fill=\"" + m.colour + "\"/>\n";
      s += haloText(x.at(m.x) + dx, y.at(m.y) + (m.textBelow ? 18 : -8), m.text, anchor, m.colour);
      break;
    case Mark::Kind::VerticalLine:
      s += line(x.at(m.x), y.from, x.at(m.x), y.to, stroke);
      s += haloText(x.at(m.x) + dx, m.textBelow ? y.from - 8 : y.to + 16, m.text, anchor, m.colour);
      break;
    case Mark::Kind::HorizontalLine:
      s += line(x.from, y.at(m.y), x.to, y.at(m.y), stroke);
      // Here textLeft selects the right end of the line, where the text ends 6 pixels inside the
      // frame; otherwise it begins 6 pixels from the left edge.
      s += haloText(m.textLeft ? x.to - 6 : x.from + 6, y.at(m.y) - 6, m.text, anchor, m.colour);
      break;
  }
}

void drawLegend(std::string& s, const Plot& plot, double right) {
  double at = right;
  // Fills the row from the right edge, so the curves are taken last to first and read in their own
  // order. From 1118, the label GO takes 2 * 6.6 = 13.2 and starts at 1104.8; its line sample runs
  // from 1074.8 to 1098.8, and the next label ends at 1056.8.
  for (auto c = plot.curves.rbegin(); c != plot.curves.rend(); ++c) {
    if (c->label.empty()) continue;
    at -= kCharWidth * static_cast<double>(c->label.size());
    s += text(at, kTop - 14, c->label, "fill=\"#222222\"");
    s += line(at - 30, kTop - 18, at - 6, kTop - 18,
              "stroke=\"" + c->colour + "\" stroke-width=\"" + num(c->width + 0.6) + "\"" + dashAttribute(*c));
    at -= 30 + 18;
  }
}

// The axes of a plot placed on its canvas; the height follows the data's
// aspect ratio when the plot is to scale.
struct Frame {
  Axis x, y;
  double height = 0.0;
};

Frame layOut(const Plot& plot) {
  const Extent e = extentOf(plot);
  const double plotWidth = plot.width - kLeft - kRight;
  double plotHeight = plot.height - kTop - kBottom;
  Frame f;
  // Aims at one tick per 70 pixels across and 50 upwards, but at least 2. A plot of 1140 by 500
  // has an area of 1052 by 394, hence targets of 15 and 7.
  f.x = makeAxis(plot.x, e.xlo, e.xhi, std::max(2, static_cast<int>(plotWidth / 70)));
  f.y = makeAxis(plot.y, e.ylo, e.yhi, plot.equalAspect ? 6 : std::max(2, static_cast<int>(plotHeight / 50)));
  // Needs the final ranges, since rounding to ticks may have widened them. An x range of 200 and a
  // y range of 50 on 1052 pixels give a height of 263, replacing the one from plot.height.
  if (plot.equalAspect) plotHeight = plotWidth * (f.y.range.hi - f.y.range.lo) / (f.x.range.hi - f.x.range.lo);
  f.height = plotHeight + kTop + kBottom;
  f.x.from = kLeft, f.x.to = kLeft + plotWidth;
  // Pixel rows count downwards, so the low end of y is placed at the bottom edge.
  f.y.from = kTop + plotHeight, f.y.to = kTop;
  return f;
}

// The opening tag, title, clip path of the plot area and background.
std::string header(const Plot& plot, const Frame& f, const std::string& clip) {
  const std::string size = "width=\"" + num(plot.width) + "\" height=\"" + num(f.height) + "\"";
  std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" id=\"" + xmlEscape(plot.id) + "\" " + size +
                  " viewBox=\"0 0 " + num(plot.width) + " " + num(f.height) +
                  "\" font-family=\"Helvetica, Arial, sans-serif\" font-size=\"12\" role=\"img\">\n";
  s += "<title>" + xmlEscape(plot.title) + "</title>\n";
  s += "<defs><clipPath id=\"" + clip + "\"><rect x=\"" + num(f.x.from) + "\" y=\"" + num(f.y.to) + "\" width=\"" +
       num(f.x.to - f.x.from) + "\" height=\"" + num(f.y.from - f.y.to) + "\"/></clipPath></defs>\n";
  s += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
  s += text(kLeft, kTop - 36, plot.title, "font-size=\"14\" font-weight=\"bold\" fill=\"#111111\"");
  return s;
}

}  // namespace

std::string renderSvg(const Plot& plot) {
  const Frame f = layOut(plot);
  // The clip path is found by its id, which is shared across a whole HTML page, so plots on one
  // page need different ids.
  const std::string clip = "clip-" + plot.id;
  std::string s = header(plot, f, clip);
  drawLegend(s, plot, plot.width - kRight);
  drawGrid(s, f.x, f.y);
  drawAxes(s, plot, f.x, f.y);
  s += "<g clip-path=\"url(#" + clip + ")\">\n";
  for (const Curve& c : plot.curves) drawCurve(s, c, f.x, f.y);
  s += "</g>\n";
  // Marks come after the clipped group, so they lie over the curves and their labels may extend
  // past the frame.
  for (const Mark& m : plot.marks) drawMark(s, m, f.x, f.y);
  s += "</svg>\n";
  return s;
}

}  // namespace rf::report

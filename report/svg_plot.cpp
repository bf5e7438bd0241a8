#include "report/svg_plot.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "report/nice_numbers.hpp"
#include "report/xml_text.hpp"

namespace rf::report {
namespace {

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
      if (std::isfinite(p[0]) && std::isfinite(p[1])) e.add(p[0], p[1]);
    }
  }
  for (const Mark& m : plot.marks) {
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
  double at(double v) const { return from + (v - range.lo) / (range.hi - range.lo) * (to - from); }
};

Axis makeAxis(const std::optional<AxisRange>& fixed, double lo, double hi, int target) {
  Axis a;
  if (fixed) {
    a.range = *fixed;
    a.ticks = niceTicks(a.range.lo, a.range.hi, target);
    std::erase_if(a.ticks.values, [&](double v) {
      const double slack = 1e-9 * (a.range.hi - a.range.lo);
      return v < a.range.lo - slack || v > a.range.hi + slack;
    });
    return a;
  }
  if (!(lo <= hi)) lo = 0.0, hi = 1.0;
  if (lo == hi) lo -= 0.5, hi += 0.5;
  a.ticks = niceTicks(lo, hi, target);
  a.range = {a.ticks.values.front(), a.ticks.values.back()};
  return a;
}

std::string haloText(double x, double y, const std::string& text, const char* anchor, const std::string& colour) {
  return "<text x=\"" + num(x) + "\" y=\"" + num(y) + "\" text-anchor=\"" + anchor + "\" fill=\"" + colour +
         "\" stroke=\"#ffffff\" stroke-width=\"3\" paint-order=\"stroke\">" + xmlEscape(text) + "</text>\n";
}

void drawAxes(std::string& s, const Plot& plot, const Axis& x, const Axis& y) {
  s += "<g stroke=\"#d8d8d8\" stroke-width=\"1\">\n";
  for (double v : x.ticks.values) s += "<line x1=\"" + num(x.at(v)) + "\" y1=\"" + num(y.from) + "\" x2=\"" + num(x.at(v)) + "\" y2=\"" + num(y.to) + "\"/>\n";
  for (double v : y.ticks.values) s += "<line x1=\"" + num(x.from) + "\" y1=\"" + num(y.at(v)) + "\" x2=\"" + num(x.to) + "\" y2=\"" + num(y.at(v)) + "\"/>\n";
  s += "</g>\n<rect x=\"" + num(x.from) + "\" y=\"" + num(y.to) + "\" width=\"" + num(x.to - x.from) + "\" height=\"" +
       num(y.from - y.to) + "\" fill=\"none\" stroke=\"#333333\"/>\n<g fill=\"#222222\">\n";
  for (double v : x.ticks.values) {
    s += "<line x1=\"" + num(x.at(v)) + "\" y1=\"" + num(y.from) + "\" x2=\"" + num(x.at(v)) + "\" y2=\"" + num(y.from + 5) + "\" stroke=\"#333333\"/>\n";
    s += "<text x=\"" + num(x.at(v)) + "\" y=\"" + num(y.from + 18) + "\" text-anchor=\"middle\">" + tickLabel(v, x.ticks.step) + "</text>\n";
  }
  for (double v : y.ticks.values) {
    s += "<line x1=\"" + num(x.from - 5) + "\" y1=\"" + num(y.at(v)) + "\" x2=\"" + num(x.from) + "\" y2=\"" + num(y.at(v)) + "\" stroke=\"#333333\"/>\n";
    s += "<text x=\"" + num(x.from - 8) + "\" y=\"" + num(y.at(v) + 4) + "\" text-anchor=\"end\">" + tickLabel(v, y.ticks.step) + "</text>\n";
  }
  s += "<text x=\"" + num((x.from + x.to) / 2) + "\" y=\"" + num(y.from + 40) + "\" text-anchor=\"middle\">" + xmlEscape(plot.xLabel) + "</text>\n";
  s += "<text transform=\"translate(16 " + num((y.from + y.to) / 2) + ") rotate(-90)\" text-anchor=\"middle\">" + xmlEscape(plot.yLabel) + "</text>\n</g>\n";
}

// A curve as polylines, broken where a point is not finite.
void drawCurve(std::string& s, const Curve& c, const Axis& x, const Axis& y) {
  std::string style = "fill=\"none\" stroke=\"" + c.colour + "\" stroke-width=\"" + num(c.width) +
                      "\" stroke-linejoin=\"round\"" + dashAttribute(c);
  std::string points;
  points.reserve(c.points.size() * 18);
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
  const double dx = m.textLeft ? -6.0 : 6.0;
  const std::string stroke = "stroke=\"" + m.colour + "\" stroke-width=\"1.4\"";
  switch (m.kind) {
    case Mark::Kind::Dot:
      s += "<circle cx=\"" + num(x.at(m.x)) + "\" cy=\"" + num(y.at(m.y)) + "\" r=\"4\" fill=\"" + m.colour + "\"/>\n";
      s += haloText(x.at(m.x) + dx, y.at(m.y) + (m.textBelow ? 18 : -8), m.text, anchor, m.colour);
      break;
    case Mark::Kind::VerticalLine:
      s += "<line x1=\"" + num(x.at(m.x)) + "\" y1=\"" + num(y.from) + "\" x2=\"" + num(x.at(m.x)) + "\" y2=\"" + num(y.to) + "\" " + stroke + " stroke-dasharray=\"5 3\"/>\n";
      s += haloText(x.at(m.x) + dx, m.textBelow ? y.from - 8 : y.to + 16, m.text, anchor, m.colour);
      break;
    case Mark::Kind::HorizontalLine:
      s += "<line x1=\"" + num(x.from) + "\" y1=\"" + num(y.at(m.y)) + "\" x2=\"" + num(x.to) + "\" y2=\"" + num(y.at(m.y)) + "\" " + stroke + " stroke-dasharray=\"5 3\"/>\n";
      s += haloText(m.textLeft ? x.to - 6 : x.from + 6, y.at(m.y) - 6, m.text, anchor, m.colour);
      break;
  }
}

void drawLegend(std::string& s, const Plot& plot, double right) {
  double at = right;
  for (auto c = plot.curves.rbegin(); c != plot.curves.rend(); ++c) {
    if (c->label.empty()) continue;
    at -= kCharWidth * static_cast<double>(c->label.size());
    s += "<text x=\"" + num(at) + "\" y=\"" + num(kTop - 14) + "\" fill=\"#222222\">" + xmlEscape(c->label) + "</text>\n";
    s += "<line x1=\"" + num(at - 30) + "\" y1=\"" + num(kTop - 18) + "\" x2=\"" + num(at - 6) + "\" y2=\"" + num(kTop - 18) +
         "\" stroke=\"" + c->colour + "\" stroke-width=\"" + num(c->width + 0.6) + "\"" + dashAttribute(*c) + "/>\n";
    at -= 30 + 18;
  }
}

}  // namespace

std::string renderSvg(const Plot& plot) {
  const Extent e = extentOf(plot);
  const double plotWidth = plot.width - kLeft - kRight;
  Axis x = makeAxis(plot.x, e.xlo, e.xhi, std::max(2, static_cast<int>(plotWidth / 70)));
  Axis y = makeAxis(plot.y, e.ylo, e.yhi, plot.equalAspect ? 6 : std::max(2, static_cast<int>((plot.height - kTop - kBottom) / 50)));
  double plotHeight = plot.height - kTop - kBottom;
  if (plot.equalAspect) plotHeight = plotWidth * (y.range.hi - y.range.lo) / (x.range.hi - x.range.lo);
  const double height = plotHeight + kTop + kBottom;
  x.from = kLeft, x.to = kLeft + plotWidth;
  y.from = kTop + plotHeight, y.to = kTop;

  const std::string clip = "clip-" + plot.id;
  std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" id=\"" + xmlEscape(plot.id) + "\" width=\"" + num(plot.width) +
                  "\" height=\"" + num(height) + "\" viewBox=\"0 0 " + num(plot.width) + " " + num(height) +
                  "\" font-family=\"Helvetica, Arial, sans-serif\" font-size=\"12\" role=\"img\">\n";
  s += "<title>" + xmlEscape(plot.title) + "</title>\n";
  s += "<defs><clipPath id=\"" + clip + "\"><rect x=\"" + num(x.from) + "\" y=\"" + num(y.to) + "\" width=\"" + num(plotWidth) +
       "\" height=\"" + num(plotHeight) + "\"/></clipPath></defs>\n";
  s += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
  s += "<text x=\"" + num(kLeft) + "\" y=\"" + num(kTop - 36) + "\" font-size=\"14\" font-weight=\"bold\" fill=\"#111111\">" +
       xmlEscape(plot.title) + "</text>\n";
  drawLegend(s, plot, plot.width - kRight);
  drawAxes(s, plot, x, y);
  s += "<g clip-path=\"url(#" + clip + ")\">\n";
  for (const Curve& c : plot.curves) drawCurve(s, c, x, y);
  s += "</g>\n";
  for (const Mark& m : plot.marks) drawMark(s, m, x, y);
  s += "</svg>\n";
  return s;
}

}  // namespace rf::report

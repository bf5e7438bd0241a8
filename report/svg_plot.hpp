#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "geometry/raytrac.hpp"

namespace rf::report {

// A polyline of data points.
struct Curve {
  std::vector<Point2> points;
  std::string colour;
  std::string label;  // in the legend when not empty
  double width = 1.8;
  std::string dash;  // SVG stroke-dasharray; empty for a solid line

  Curve(std::vector<Point2> points_, std::string colour_, std::string label_ = {}, double width_ = 1.8,
        std::string dash_ = {})
      : points(std::move(points_)),
        colour(std::move(colour_)),
        label(std::move(label_)),
        width(width_),
        dash(std::move(dash_)) {}
};

inline const std::string kDashed = "6 4";
inline const std::string kDotted = "2 3";
inline const std::string kDashDot = "10 3 2 3";

// An annotation: a dot at (x, y), or a vertical line at x, or a horizontal
// line at y, with its text.
struct Mark {
  enum class Kind { Dot, VerticalLine, HorizontalLine };
  Kind kind = Kind::Dot;
  double x = 0.0, y = 0.0;
  std::string text;
  std::string colour = "#b00020";
  bool textLeft = false;   // put the text left of the dot or line
  bool textBelow = false;  // below the dot; at the foot of a vertical line
};

struct AxisRange {
  double lo = 0.0, hi = 1.0;
};

// One x-y plot: axes with ticks and labels, curves, marks and a legend.
struct Plot {
  std::string id;  // unique in the page (names the clip path)
  std::string title;
  std::string xLabel, yLabel;
  double width = 560.0;  // pixels; the height follows the data when equalAspect
  double height = 360.0;
  std::optional<AxisRange> x, y;  // default: the data's extent, widened to ticks
  bool equalAspect = false;       // one unit of x as long as one unit of y
  std::vector<Curve> curves;
  std::vector<Mark> marks;
};

// The plot as an inline <svg> element (XML, no external references).
std::string renderSvg(const Plot& plot);

}  // namespace rf::report

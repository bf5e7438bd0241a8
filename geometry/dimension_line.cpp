/*
 * Lays out a ring-focus design's dimension report in a fixed order and looks lines up by key.
 */
#include "geometry/dimension_line.hpp"

namespace rf {

DimensionTable dimensionTable(const DESIGN& d) {
  using enum Quantity;
  return {{
      {"axis_offset", "Axis offset d:", d.AXOFF, 5, Length},
      {"effective_fd", "Effective f/D:", d.FD, 5, Ratio},
      {"vertex_to_feed", "Main Vertex to feed:", d.VTXFEED, 4, Length},
      {"feed_to_subreflector", "Feed to subreflect.:", d.FEEDSUB, 4, Length},
      {"main_depth", "Main reflector depth:", d.DEPTH, 4, Length},
      {"vertex_to_subreflector_top", "Vertex to subr. Top:", d.VTXSUB, 4, Length},
      {"axis_tilt", "Axis tilt:", d.TILT / DTR, 2, Angle},
      {"ellipse_2c", "Ellipse 2*C:", d.TWOC, 3, Length},
      {"eccentricity", "Eccentricity:", d.ECC, 5, Ratio},
  }};
}

// Returns a reference into the caller's table, so the table must outlive its use. The front line
// always exists because the array has a fixed, nonzero size.
const DimensionLine& dimensionLine(const DimensionTable& table, std::string_view key) {
  for (const DimensionLine& line : table) {
    if (line.key == key) return line;
  }
  return table.front();
}

}  // namespace rf

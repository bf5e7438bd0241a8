/*
 * Turns a solved classical design into labelled report lines, narrowing its double values to the
 * float a DimensionLine holds and its rim angle from radians to degrees.
 */
#include "export/classical_dimensions.hpp"

#include <algorithm>
#include <numbers>

namespace rf {
namespace {

float degrees(double radians) { return static_cast<float>(radians * 180.0 / std::numbers::pi); }

}  // namespace

std::vector<DimensionLine> classicalDimensionTable(const ClassicalDesign& g) {
  using enum Quantity;
  // Only narrows to float, which is why the plain ratios pass through it too.
  const auto length = [](double v) { return static_cast<float>(v); };
  // The subreflector's top is the higher of its vertex and its rim: a Cassegrain's convex mirror
  // has the rim on top, a Gregorian's concave one the vertex.
  return {
      {"effective_fd", "Effective f/D:", length(g.fd), 5, Ratio},
      {"main_rim_half_angle", "Main rim half angle:", degrees(g.rimAngle), 2, Angle},
      {"magnification", "Magnification:", length(g.magnification), 5, Ratio},
      {"equivalent_focal_length", "Equivalent focal length:", length(g.equivalentFocal()), 4, Length},
      {"eccentricity", "Eccentricity:", length(g.eccentricity), 5, Ratio},
      {"interfocal_distance", "Interfocal distance 2c:", length(g.twoC), 4, Length},
      {"vertex_to_feed", "Main Vertex to feed:", length(g.feedZ), 4, Length},
      {"feed_to_subreflector", "Feed to subreflect.:", length(g.feedToSubVertex()), 4, Length},
      {"vertex_to_subreflector_vertex", "Main vertex to subr. vertex:", length(g.subVertexZ), 4, Length},
      {"vertex_to_subreflector_top", "Vertex to subr. Top:", length(std::max(g.subVertexZ, g.subRimZ)), 4, Length},
      {"main_depth", "Main reflector depth:", length(g.mainDepth()), 4, Length},
  };
}

}  // namespace rf

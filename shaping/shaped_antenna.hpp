#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/solved_antenna.hpp"
#include "shaping/shaped_pair.hpp"
#include "shaping/trace.hpp"

namespace rf::shaping {

// A dimension the shaping changed: its key, the unshaped value and the
// shaped one, in the dimension line's quantity.
struct ChangedDimension {
  std::string_view key;
  double unshaped = 0.0, shaped = 0.0;
};

// What the shaping made and how well: the target, the trace's checks and
// the dimensions it changed.
struct ShapingSummary {
  std::string target;
  TraceCheck check;
  std::vector<ChangedDimension> changed;
};

// The shaped pair as one more solved antenna: the unshaped one's record
// with the feed-to-subreflector distance, the main reflector's depth and the
// subreflector's top and bottom of the shaped pair; its dimension lines
// without the conic's (axis offset, tilt, 2c, eccentricity), which a shaped
// pair has none of; both meridians, its GO mapping, aperture tables,
// cross-section and surface heights from the pair, its profile the shaped
// subreflector's 201 knots (for the machining table); conicArcs false.
SolvedAntenna shapedAntenna(const SolvedAntenna& unshaped, const ShapedPair& pair);

// The dimensions shapedAntenna changed.
std::vector<ChangedDimension> changedDimensions(const SolvedAntenna& unshaped, const SolvedAntenna& shaped);

}  // namespace rf::shaping

#pragma once

#include <functional>
#include <string_view>

#include "export/range.hpp"
#include "export/reflector.hpp"
#include "layout/record_sink.hpp"

namespace rf {

// Writes the offset variable z_focal_point that opens every TOR file.
void writeTorOffsetBlock(RecordSink& file);

// Writes the rest of a TOR file: one real_variable per node holding its
// height, the spline_circ_sym_reflector object labelled with `unitLabel`
// whose node table refers to those variables, and the closing. Reads
// range.start, stop and count as typed and stores the diameter step into
// range.step.
void writeTorNodes(RecordSink& file, Reflector which, const DESIGN& d, const SUBPROF& prof, RANGEVARS& range,
                   std::string_view unitLabel);

// The same with each node's height from `height` at the node's radius, for a
// reflector that is neither the profile nor the paraboloid (a shaped pair's).
void writeTorNodes(RecordSink& file, Reflector which, const std::function<float(float)>& height, RANGEVARS& range,
                   std::string_view unitLabel);

}  // namespace rf

#pragma once

#include <functional>
#include <string_view>

#include "export/range.hpp"
#include "export/reflector.hpp"
#include "layout/record_sink.hpp"

namespace rf {

// Writes a surface table file: the title with the typed diameters, the count
// line, then one (radius, height) line per point. Reads range.start, stop and
// count as typed and stores the computed diameter step into range.step.
void writeSurfaceTable(RecordSink& file, Reflector which, const DESIGN& d, const SUBPROF& prof, RANGEVARS& range);

// The same table of any reflector: `title` (such as "Cassegrain
// subreflector") before the typed diameters, the height at a radius from
// `height`.
void writeSurfaceTable(RecordSink& file, Reflector which, std::string_view title,
                       const std::function<float(float)>& height, RANGEVARS& range);

}  // namespace rf

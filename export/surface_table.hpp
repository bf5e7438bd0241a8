#pragma once

#include "export/range.hpp"
#include "export/reflector.hpp"
#include "layout/record_sink.hpp"

namespace rf {

// Writes a surface table file: the title with the typed diameters, the count
// line, then one (radius, height) line per point. Reads range.start, stop and
// count as typed and stores the computed diameter step into range.step.
void writeSurfaceTable(RecordSink& file, Reflector which, const DESIGN& d, const SUBPROF& prof, RANGEVARS& range);

}  // namespace rf

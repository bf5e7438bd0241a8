#pragma once

#include "export/range.hpp"
#include "geometry/subprof.hpp"
#include "layout/layout.hpp"

namespace rf {

// Number of rows of the machining table for the typed start, stop and step:
// a further row is added when the last step falls short of stop by less than
// 0.3 of a step. Less than 1 means no rows.
int machiningRowCount(const RANGEVARS& range);

struct MachiningRow {
  float diameter, depth;
};

// Row i (from 1): the diameter (i-1)*step + start and the subreflector's
// height there above its lowest profile point ZSUBMIN.
MachiningRow machiningRow(int i, const RANGEVARS& range, const SUBPROF& prof, float ZSUBMIN);

// The table's header record (an empty line, the title and the column heads)
// and its row record, taking a row's diameter and depth.
const Layout& machiningHeader();
const Layout& machiningRowLayout();

}  // namespace rf

#include "export/surface_table.hpp"

namespace rf {
namespace {

const Layout& titleLayout(Reflector which) {
  static const Layout sub("(' Displaced axis subreflector inner dia: ',F8.3,' outer: ',F8.3,/,3I4)");
  static const Layout main("(' Displaced axis reflector inner dia: ',F8.3,' outer: ',F8.3,/,3I4)");
  return which == Reflector::Sub ? sub : main;
}

}  // namespace

void writeSurfaceTable(RecordSink& file, Reflector which, const DESIGN& d, const SUBPROF& prof, RANGEVARS& range) {
  static const Layout point("(2E18.10)");
  range.step = pointStep(range.start, range.stop, range.count);
  const int isSub = which == Reflector::Sub ? 1 : 0;
  file.put(titleLayout(which), range.start, range.stop, range.count, 1, isSub);
  for (int k = 0; k < range.count; ++k) {  // point k + 1
    const float diameter = float(k) * range.step + range.start;
    const float radius = diameter / 2.0f;
    file.put(point, radius, reflectorHeight(which, d, prof, radius));
  }
}

}  // namespace rf

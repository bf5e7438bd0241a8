/*
 * Writes the radius and height table of a reflector. Both public overloads only choose a title
 * layout and a height function; writeTable then does the shared work.
 */
#include "export/surface_table.hpp"

namespace rf {
namespace {

const Layout& titleLayout(Reflector which) {
  static const Layout sub("(' Displaced axis subreflector inner dia: ',F8.3,' outer: ',F8.3,/,3I4)");
  static const Layout main("(' Displaced axis reflector inner dia: ',F8.3,' outer: ',F8.3,/,3I4)");
  return which == Reflector::Sub ? sub : main;
}

template <class Height>
void writeTable(RecordSink& file, Reflector which, const Layout& title, const Height& height, RANGEVARS& range) {
  static const Layout point("(2E18.10)");
  // The step has to be stored before the loop reads it. From 10 to 20 with 5 points it is 2.5, so
  // k = 2 gives diameter 15 and radius 7.5. A count of 0 writes the title record alone.
  range.step = pointStep(range.start, range.stop, range.count);
  const int isSub = which == Reflector::Sub ? 1 : 0;
  file.put(title, range.start, range.stop, range.count, 1, isSub);
  for (int k = 0; k < range.count; ++k) {  // point k + 1
    const float diameter = float(k) * range.step + range.start;
    const float radius = diameter / 2.0f;
    file.put(point, radius, height(radius));
  }
}

}  // namespace

void writeSurfaceTable(RecordSink& file, Reflector which, const DESIGN& d, const SUBPROF& prof, RANGEVARS& range) {
  const auto height = [&](float r) { return reflectorHeight(which, d, prof, r); };
  writeTable(file, which, titleLayout(which), height, range);
}

void writeSurfaceTable(RecordSink& file, Reflector which, std::string_view title,
                       const std::function<float(float)>& height, RANGEVARS& range) {
  // Built on each call because the title varies. The title lands inside a quoted literal, so it
  // must hold no single quote.
  const Layout layout("(' " + std::string(title) + " inner dia: ',F8.3,' outer: ',F8.3,/,3I4)");
  writeTable(file, which, layout, height, range);
}

}  // namespace rf

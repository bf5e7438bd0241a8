#include "package/design_package.hpp"

#include "layout/text_file.hpp"
#include "export/machining.hpp"
#include "export/surface_table.hpp"
#include "export/tor_file.hpp"
#include "geometry/units.hpp"

namespace rf {
namespace {

RANGEVARS countedRange(const SurfaceRequest& request) {
  RANGEVARS range;
  range.start = request.start;
  range.stop = request.stop;
  range.count = request.count;
  return range;
}

void writeTableFile(const SurfaceRequest& request, Reflector which, const DESIGN& d, const SUBPROF& prof) {
  const auto file = TextFile::open(request.file);
  RANGEVARS range = countedRange(request);
  writeSurfaceTable(*file, which, d, prof, range);
  file->close();
}

void writeTorFile(const SurfaceRequest& request, Reflector which, const DESIGN& d, const SUBPROF& prof) {
  const auto file = TextFile::open(request.file);
  writeTorOffsetBlock(*file);
  RANGEVARS range = countedRange(request);
  writeTorNodes(*file, which, d, prof, range, unitRow(request.unit).label);
  file->close();
}

}  // namespace

void writeMachiningFile(const MachiningRequest& request, const SUBPROF& prof, float ZSUBMIN) {
  const auto file = TextFile::open(request.file);
  RANGEVARS range;
  range.start = request.start;
  range.stop = request.stop;
  range.step = request.step;
  range.count = machiningRowCount(range);
  file->put(machiningHeader());
  for (int k = 0; k < range.count; ++k) {  // row k + 1
    const MachiningRow row = machiningRow(k + 1, range, prof, ZSUBMIN);
    file->put(machiningRowLayout(), row.diameter, row.depth);
  }
  file->close();
}

void writePackage(const PackageRequest& request, const DESIGN& d, const SUBPROF& prof) {
  if (request.machining) writeMachiningFile(*request.machining, prof, d.ZSUBMIN);
  if (request.subTable) writeTableFile(*request.subTable, Reflector::Sub, d, prof);
  if (request.subTor) writeTorFile(*request.subTor, Reflector::Sub, d, prof);
  if (request.mainTable) writeTableFile(*request.mainTable, Reflector::Main, d, prof);
  if (request.mainTor) writeTorFile(*request.mainTor, Reflector::Main, d, prof);
}

}  // namespace rf

/*
 * Writes the output files of a solved antenna: a machining table, surface tables and TOR files for
 * the sub and main reflector. writePackage picks the products and hands each request to a helper
 * that builds a range, opens the file, writes and closes it. The remaining public functions write
 * to a sink or file the caller has already opened.
 */
#include "package/design_package.hpp"

#include <string>

#include "export/machining.hpp"
#include "export/surface_table.hpp"
#include "export/tor_file.hpp"
#include "geometry/units.hpp"
#include "layout/text_file.hpp"

namespace rf {
namespace {

// Leaves step unset because the request brings its own row count; writeMachiningRequest does the
// reverse.
RANGEVARS countedRange(const SurfaceRequest& request) {
  RANGEVARS range;
  range.start = request.start;
  range.stop = request.stop;
  range.count = request.count;
  return range;
}

void writeTableRequest(const SurfaceRequest& request, Reflector which, const SolvedAntenna& a) {
  RANGEVARS range = countedRange(request);
  const auto file = TextFile::open(request.file);
  const std::string title = std::string(a.surfaceTitle) + (which == Reflector::Sub ? " subreflector" : " reflector");
  writeSurfaceTable(*file, which, title, which == Reflector::Sub ? a.subHeight : a.mainHeight, range);
  // Closed explicitly because close() throws RunError on failure, while the destructor would
  // ignore it.
  file->close();
}

void writeTorRequest(const SurfaceRequest& request, Reflector which, const SolvedAntenna& a) {
  RANGEVARS range = countedRange(request);
  const auto file = TextFile::open(request.file);
  if (a.conicArcs) {
    // The range is already known, so the callback returns the local, which outlives the call.
    // writeTorFile closes the file itself, hence the early return.
    writeTorFile(*file, which, a.design, a.profile, request.unit, [&]() -> RANGEVARS& { return range; });
    return;
  }
  writeTorOffsetBlock(*file);
  writeTorNodes(*file, which, which == Reflector::Sub ? a.subHeight : a.mainHeight, range, unitRow(request.unit).label);
  file->close();
}

void writeMachiningRequest(const MachiningRequest& request, const SUBPROF& prof, float ZSUBMIN) {
  const auto file = TextFile::open(request.file);
  RANGEVARS range;
  range.start = request.start;
  range.stop = request.stop;
  range.step = request.step;
  writeMachiningTable(*file, range, prof, ZSUBMIN);
  file->close();
}

}  // namespace

void writeMachiningTable(RecordSink& sink, RANGEVARS& range, const SUBPROF& prof, float ZSUBMIN) {
  // Overwrites any count the caller passed in; with zero rows only the header is written.
  range.count = machiningRowCount(range);
  sink.put(machiningHeader());
  for (int k = 0; k < range.count; ++k) {  // row k + 1; no overflow at INT_MAX rows
    const MachiningRow row = machiningRow(k + 1, range, prof, ZSUBMIN);
    sink.put(machiningRowLayout(), row.diameter, row.depth);
  }
}

void writeSurfaceTableFile(TextFile& file, Reflector which, const DESIGN& d, const SUBPROF& prof, RANGEVARS& range) {
  writeSurfaceTable(file, which, d, prof, range);
  file.close();
}

void writeTorFile(TextFile& file, Reflector which, const DESIGN& d, const SUBPROF& prof, LengthUnit unit,
                  const std::function<RANGEVARS&()>& range) {
  writeTorOffsetBlock(file);
  // range() is called once, after the offset block, so if it throws the file is already begun.
  writeTorNodes(file, which, d, prof, range(), unitRow(unit).label);
  file.close();
}

void writePackage(const PackageRequest& request, const SolvedAntenna& a) {
  // Without profile products, machining and TOR requests are skipped silently; surface tables are
  // still written. An exception stops the remaining products but leaves finished files in place.
  const bool profile = a.profileProducts;
  if (request.machining && profile) writeMachiningRequest(*request.machining, a.profile, a.design.ZSUBMIN);
  if (request.subTable) writeTableRequest(*request.subTable, Reflector::Sub, a);
  if (request.subTor && profile) writeTorRequest(*request.subTor, Reflector::Sub, a);
  if (request.mainTable) writeTableRequest(*request.mainTable, Reflector::Main, a);
  if (request.mainTor && profile) writeTorRequest(*request.mainTor, Reflector::Main, a);
}

}  // namespace rf

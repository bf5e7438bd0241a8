#pragma once

#include <functional>
#include <optional>
#include <string>

#include "export/range.hpp"
#include "export/reflector.hpp"
#include "geometry/design.hpp"
#include "geometry/solved_antenna.hpp"
#include "geometry/subprof.hpp"
#include "geometry/units.hpp"
#include "layout/record_sink.hpp"
#include "layout/text_file.hpp"

namespace rf {

// The machining table's answers: diameters from start to stop in steps.
struct MachiningRequest {
  std::string file;
  float start = 0.0f, stop = 0.0f, step = 0.0f;
};

// A surface table's or TOR file's answers: `count` points from the diameter
// start to stop; `unit` labels a TOR file.
struct SurfaceRequest {
  std::string file;
  float start = 0.0f, stop = 0.0f;
  int count = 0;
  LengthUnit unit = LengthUnit::Inch;
};

// The files of one design's package, each written when asked for.
struct PackageRequest {
  std::optional<MachiningRequest> machining;
  std::optional<SurfaceRequest> subTable, mainTable;
  std::optional<SurfaceRequest> subTor, mainTor;

  bool empty() const { return !machining && !subTable && !mainTable && !subTor && !mainTor; }
};

// The machining table's header and rows for `range` (its count set from
// start, stop and step), as the dialog prints them, to `sink`.
void writeMachiningTable(RecordSink& sink, RANGEVARS& range, const SUBPROF& prof, float ZSUBMIN);

// A surface table of `which` over `range` to an open file, closed when done.
void writeSurfaceTableFile(TextFile& file, Reflector which, const DESIGN& d, const SUBPROF& prof, RANGEVARS& range);

// A TOR file of `which` to an open file, closed when done: the offset block,
// then `range()` (where the dialog asks for the range, once the block is
// written), then the nodes labelled with `unit`.
void writeTorFile(TextFile& file, Reflector which, const DESIGN& d, const SUBPROF& prof, LengthUnit unit,
                  const std::function<RANGEVARS&()>& range);

// Writes the files of the package, byte for byte as the dialog writes them
// for the same design and answers, in the dialog's order: the surface tables
// of every antenna, the machining table and TOR files of one the dialog's
// profile describes. Throws RunError naming the file that cannot be opened
// or written.
void writePackage(const PackageRequest& request, const SolvedAntenna& antenna);

}  // namespace rf

#pragma once

#include <optional>
#include <string>

#include "geometry/design.hpp"
#include "geometry/subprof.hpp"
#include "geometry/units.hpp"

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

// Writes the machining table as the dialog prints it, header and rows.
void writeMachiningFile(const MachiningRequest& request, const SUBPROF& prof, float ZSUBMIN);

// Writes the files of the package, byte for byte as the dialog writes them
// for the same design and answers, in the dialog's order. Throws RunError
// naming the file that cannot be opened or written.
void writePackage(const PackageRequest& request, const DESIGN& d, const SUBPROF& prof);

}  // namespace rf

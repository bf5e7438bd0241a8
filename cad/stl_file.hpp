#pragma once

#include <TopoDS_Shape.hxx>
#include <string>

namespace rf::cad {

// Writes the triangulation of a meshed shape as binary STL, every coordinate
// times `scale`: facets wound outwards by each face's orientation, normals
// from the single-precision vertices as written, facets that collapse in
// single precision left out. `title` starts the 80-byte header. Returns what
// went wrong, or an empty string.
std::string writeBinaryStl(const std::string& path, const TopoDS_Shape& meshed, double scale, const std::string& title);

}  // namespace rf::cad

#pragma once

#include <TopoDS_Shape.hxx>
#include <string>

namespace rf::cad {

// Writes the triangulation of a meshed shape as binary STL: facets wound
// outwards by each face's orientation, normals from the single-precision
// vertices as written, facets that collapse in single precision left out.
// Returns what went wrong, or an empty string.
std::string writeBinaryStl(const std::string& path, const TopoDS_Shape& meshed);

}  // namespace rf::cad

/*
 * Gathers the triangles already stored on a shape's faces, builds the binary STL image in memory
 * and writes it in one piece. The faces are walked first because the format puts the facet count
 * ahead of the records. Nothing here meshes a shape, so that has to happen before the call.
 */
#include "cad/stl_file.hpp"

#include <BRep_Tool.hxx>
#include <Poly_Triangulation.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace rf::cad {

namespace {

using Vertex = std::array<float, 3>;
using Facet = std::array<Vertex, 3>;

Vertex vertexOf(const gp_Pnt& p, double scale) {
  return {float(p.X() * scale), float(p.Y() * scale), float(p.Z() * scale)};
}

// Nodes are numbered from 1 and lie in the face's own frame, so each is moved by the face's
// location before scaling. A face with no triangulation adds no facets and raises no error.
void appendFaceFacets(const TopoDS_Face& face, double scale, std::vector<Facet>& facets) {
  TopLoc_Location location;
  const Handle(Poly_Triangulation) mesh = BRep_Tool::Triangulation(face, location);
  if (mesh.IsNull()) return;
  const bool reversed = face.Orientation() == TopAbs_REVERSED;
  for (int i = 1; i <= mesh->NbTriangles(); ++i) {
    int n[3];
    mesh->Triangle(i).Get(n[0], n[1], n[2]);
    // Exchanging two corners turns the winding round: 1, 2, 3 becomes 1, 3, 2, and unitNormal then
    // points the opposite way.
    if (reversed) std::swap(n[1], n[2]);
    Facet f;
    for (int k = 0; k < 3; ++k) f[k] = vertexOf(mesh->Node(n[k]).Transformed(location.Transformation()), scale);
    if (f[0] != f[1] && f[1] != f[2] && f[2] != f[0]) facets.push_back(f);
  }
}

Vertex unitNormal(const Facet& f) {
  const double a[3] = {double(f[1][0]) - f[0][0], double(f[1][1]) - f[0][1], double(f[1][2]) - f[0][2]};
  const double b[3] = {double(f[2][0]) - f[0][0], double(f[2][1]) - f[0][1], double(f[2][2]) - f[0][2]};
  const double n[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
  const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  // Three distinct corners on one line pass the duplicate test but span no area, so they get a
  // zero normal instead of a division by zero.
  if (!(length > 0.0)) return {0.0f, 0.0f, 0.0f};
  return {float(n[0] / length), float(n[1] / length), float(n[2] / length)};
}

void put(std::vector<char>& out, const void* data, std::size_t size) {
  const char* bytes = static_cast<const char*>(data);
  out.insert(out.end(), bytes, bytes + size);
}

}  // namespace

std::string writeBinaryStl(const std::string& path, const TopoDS_Shape& meshed, double scale,
                           const std::string& title) {
  std::vector<Facet> facets;
  for (TopExp_Explorer e(meshed, TopAbs_FACE); e.More(); e.Next())
    appendFaceFacets(TopoDS::Face(e.Current()), scale, facets);
  std::vector<char> out(80, ' ');
  std::memcpy(out.data(), title.data(), std::min<std::size_t>(title.size(), out.size()));
  const std::uint32_t count = static_cast<std::uint32_t>(facets.size());
  // Each record takes 12 + 36 + 2 = 50 bytes after the 80-byte header and 4-byte count, so two
  // facets give 184 bytes.
  put(out, &count, sizeof count);
  const std::uint16_t attributes = 0;
  for (const Facet& f : facets) {
    const Vertex n = unitNormal(f);
    put(out, n.data(), sizeof n);
    for (const Vertex& v : f) put(out, v.data(), sizeof v);
    put(out, &attributes, sizeof attributes);
  }
  std::ofstream file(path, std::ios::binary);
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  // Closing flushes the buffer, so a late write failure shows in the stream state tested next, as
  // does a failed open.
  file.close();
  return file ? std::string() : "cannot write " + path;
}

}  // namespace rf::cad

#pragma once

#include <cmath>

#include "po/rings.hpp"

namespace rf::po {

// A point or direction in the antenna's frame: z its axis, x the E plane.
struct Vec3 {
  double x, y, z;
};

// A complex vector: a field or a current.
struct CVec3 {
  Complex x, y, z;
};

inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(double s, Vec3 a) { return {s * a.x, s * a.y, s * a.z}; }
inline double dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline double length(Vec3 a) { return std::sqrt(dot(a, a)); }

inline CVec3 operator+(const CVec3& a, const CVec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline CVec3 operator*(Complex s, const CVec3& a) { return {s * a.x, s * a.y, s * a.z}; }
inline Complex dot(const CVec3& a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Complex dot(const CVec3& a, const CVec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline CVec3 cross(Vec3 a, const CVec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// A rigid placement of a part: turned by `tilt` radians about the y axis
// through `pivot` (z towards +x for a positive tilt), then moved by `shift`.
struct Placement {
  double tilt = 0.0;
  Vec3 pivot{0.0, 0.0, 0.0};
  Vec3 shift{0.0, 0.0, 0.0};

  Vec3 turn(Vec3 v) const {
    const double c = std::cos(tilt), s = std::sin(tilt);
    return {c * v.x + s * v.z, v.y, -s * v.x + c * v.z};
  }
  Vec3 turnBack(Vec3 v) const {
    const double c = std::cos(tilt), s = std::sin(tilt);
    return {c * v.x - s * v.z, v.y, s * v.x + c * v.z};
  }
  Vec3 toGlobal(Vec3 local) const { return turn(local - pivot) + pivot + shift; }
  Vec3 toLocal(Vec3 global) const { return turnBack(global - shift - pivot) + pivot; }
};

}  // namespace rf::po

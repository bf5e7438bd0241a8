#pragma once

#include <array>

namespace rf {

// The subreflector profile: height PROFZ against radius PROFR at 233 knots
// (knot 1 the vertex, 201 the rim, 202..233 beyond the rim) with the natural
// cubic spline coefficients B, C, D. `count` is the number of leading knots
// the spline is fitted on and evaluated over (233 unless the radii stop
// increasing beyond the rim; never fewer than 201).
struct SUBPROF {
  static constexpr int kKnots = 233;
  std::array<float, kKnots> PROFR{}, PROFZ{}, B{}, C{}, D{};
  int count = kKnots;

  // The spline's value at radius r (SPEVL over the kept knots).
  float heightAt(float r) const;
};

}  // namespace rf

#pragma once

// Definition of RTFLSP; included from numeric/rtflsp.hpp.

#include <cmath>
#include <span>

namespace rf {

// The two ends of a bracket with the function's values there, oriented so
// that the function is negative at xl (unless a value is exactly zero).
struct Bracket {
  float xl, xh, fl, fh;
  bool changesSign;  // false when both values have the same sign, neither zero
};

// Evaluates func with trial set to x1, then to x2, and orients the bracket.
template <class Func>
Bracket orientBracket(Func& func, float x1, float x2, std::span<float> p, float& trial) {
  trial = x1;
  const float f1 = func(p);
  trial = x2;
  const float f2 = func(p);
  if (f1 * f2 > 0.0f) return {x1, x2, f1, f2, false};
  if (f1 < 0.0f) return {x1, x2, f1, f2, true};
  return {x2, x1, f2, f1, true};
}

template <class Func>
RootResult RTFLSP(Func&& func, float x1, float x2, std::span<float> p, int k, float xacc) {
  constexpr int kMaxSteps = 30;
  float& trial = p[static_cast<std::size_t>(k - 1)];
  auto [xl, xh, fl, fh, changesSign] = orientBracket(func, x1, x2, p, trial);
  if (!changesSign) return {1.5f * x2, RootStatus::NoBracket, 0};
  float dx = xh - xl;
  for (int step = 1; step <= kMaxSteps; ++step) {
    const float rt = xl + (dx * fl) / (fl - fh);
    trial = rt;
    const float f = func(p);
    float moved;
    if (f < 0.0f) {
      moved = xl - rt;
      xl = rt;
      fl = f;
    } else {
      moved = xh - rt;
      xh = rt;
      fh = f;
    }
    dx = xh - xl;
    if (f == 0.0f || std::fabs(moved) < xacc) return {rt, RootStatus::Found, step};
  }
  return {0.66f * x1, RootStatus::NotConverged, kMaxSteps};
}

}  // namespace rf

#pragma once

// Definition of RTFLSP; included from numeric/rtflsp.hpp.

#include <cmath>
#include <span>
#include <utility>

namespace rf {

template <class Func>
RootResult RTFLSP(Func&& func, float x1, float x2, std::span<float> p, int k, float xacc) {
  constexpr int kMaxSteps = 30;
  float& trial = p[static_cast<std::size_t>(k - 1)];

  trial = x1;
  float fl = func(p);
  trial = x2;
  float fh = func(p);
  if (fl * fh > 0.0f) return {1.5f * x2, RootStatus::NoBracket, 0};

  // Orient the bracket so that the function is negative at xl.
  float xl = x1;
  float xh = x2;
  if (!(fl < 0.0f)) {
    std::swap(xl, xh);
    std::swap(fl, fh);
  }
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

#pragma once

#include <cmath>
#include <span>

#include "numeric/rtflsp.hpp"

namespace rf {

// False position with the Illinois modification: when the same bracket end
// moves twice running, the function value kept at the other end is halved, so
// that end moves too. Used to finish roots that plain false position leaves
// creeping. Same calling convention, orientation and settling test as RTFLSP
// (the end that moved moves by less than xacc, or the function is zero); on
// failure the status says why and root holds the last estimate.
template <class Func>
RootResult illinois(Func&& func, float x1, float x2, std::span<float> p, int k, float xacc, int maxSteps) {
  float& trial = p[static_cast<std::size_t>(k - 1)];
  auto [xl, xh, fl, fh, changesSign] = orientBracket(func, x1, x2, p, trial);
  if (!changesSign) return {x2, RootStatus::NoBracket, 0};
  int lastSide = 0;  // -1: the low end moved last, +1: the high end
  float rt = xl;
  for (int step = 1; step <= maxSteps; ++step) {
    rt = xl + ((xh - xl) * fl) / (fl - fh);
    trial = rt;
    const float f = func(p);
    float moved;
    if (f < 0.0f) {
      moved = xl - rt;
      xl = rt;
      fl = f;
      if (lastSide < 0) fh /= 2.0f;
      lastSide = -1;
    } else {
      moved = xh - rt;
      xh = rt;
      fh = f;
      if (lastSide > 0) fl /= 2.0f;
      lastSide = 1;
    }
    if (f == 0.0f || std::fabs(moved) < xacc) return {rt, RootStatus::Found, step};
  }
  return {rt, RootStatus::NotConverged, maxSteps};
}

}  // namespace rf

#pragma once

#include <cmath>
#include <span>

namespace rf {

enum class RootStatus {
  Found,         // false position settled: an end moved by less than xacc, or F = 0
  NoBracket,     // same sign at both ends: the result is the preset 1.5*x2
  NotConverged,  // 30 steps without settling: the result is 0.66*x1
};

struct RootResult {
  float root = 0.0f;
  RootStatus status = RootStatus::NoBracket;
  int steps = 0;  // false-position steps taken
};

// False position on element k (1-based) of the parameter vector p, between
// x1 and x2, until the bracket end that moved moves by less than xacc.
// func is called as func(p) and returns float.
template <class Func>
RootResult RTFLSP(Func&& func, float x1, float x2, std::span<float> p, int k, float xacc);

}  // namespace rf

#include "numeric/rtflsp_impl.hpp"

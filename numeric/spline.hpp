#pragma once

namespace rf {

// Natural cubic spline through n knots (x strictly increasing, n >= 2).
// Writes the slopes b(1..n), the quadratic coefficients c(1..n-1) and the
// cubic coefficients d(1..n-1); every array holds n entries. Arrays are
// 0-based here: knot i, counted from 1, is index i-1.
void SPLIN(const float* x, const float* y, int n, float* b, float* c, float* d);

// Value s, slope s1 and curvature s2 of the spline at xx; outside the knots
// the end intervals' cubics are continued.
void SPEVL(const float* x, const float* y, const float* b, const float* c, const float* d, int n, float xx, float& s,
           float& s1, float& s2);

}  // namespace rf

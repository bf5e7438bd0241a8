#pragma once

namespace rf {

// Integral over n equally spaced samples y(1..n) at spacing h: Simpson's rule
// for odd n, the trapezoidal rule for even n; 0 for n < 2.
float SIMP(const float* y, int n, float h);

}  // namespace rf

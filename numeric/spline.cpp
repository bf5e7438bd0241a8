#include "numeric/spline.hpp"

#include <cmath>

namespace rf {

namespace {

// Each coefficient is formed in double precision and rounded once when stored.
inline float store(double v) { return static_cast<float>(v); }

// Assembles the tridiagonal system for the knot slopes: c holds the
// off-diagonal 1/h(i), d the diagonal and b the right-hand side.
void assemble(const float* x, const float* y, int n, float* b, float* c, float* d) {
  b[0] = 0.0f;
  d[0] = 0.0f;
  for (int i = 0; i < n - 1; ++i) {
    c[i] = store(1.0 / (double(x[i + 1]) - double(x[i])));
    b[i + 1] = store(3.0 * (double(y[i + 1]) - double(y[i])) * double(c[i]) * double(c[i]));
    d[i + 1] = store(2.0 * double(c[i]));
    b[i] = store(double(b[i]) + double(b[i + 1]));
    d[i] = store(double(d[i]) + double(d[i + 1]));
  }
}

// Gaussian elimination without pivoting, leaving the slopes in b.
void solve(int n, float* b, const float* c, float* d) {
  for (int i = 1; i < n; ++i) {
    const float t = store(double(c[i - 1]) / double(d[i - 1]));
    d[i] = store(double(d[i]) - double(t) * double(c[i - 1]));
    b[i] = store(double(b[i]) - double(t) * double(b[i - 1]));
  }
  b[n - 1] = store(double(b[n - 1]) / double(d[n - 1]));
  for (int i = n - 2; i >= 0; --i) {
    b[i] = store((double(b[i]) - double(c[i]) * double(b[i + 1])) / double(d[i]));
  }
}

// Turns the slopes into the quadratic and cubic coefficient of every interval.
void coefficients(const float* y, int n, const float* b, float* c, float* d) {
  for (int i = 0; i < n - 1; ++i) {
    const double inv_h = c[i];
    const float chord = store((double(y[i + 1]) - double(y[i])) * inv_h);
    d[i] = store((double(b[i + 1]) - 2.0 * double(chord) + double(b[i])) * inv_h * inv_h);
    c[i] = store((3.0 * double(chord) - double(b[i + 1]) - 2.0 * double(b[i])) * inv_h);
  }
}

// Bisection for the interval holding xx (0-based, 0..n-2). A knot hit exactly
// ends the search; so does an abscissa that is not a number.
int findInterval(const float* x, int n, float xx) {
  int lo = 0;
  int hi = n - 1;
  while (hi > lo + 1) {
    const int mid = (lo + hi) / 2;
    if (xx > x[mid]) {
      lo = mid;
    } else if (xx < x[mid]) {
      hi = mid;
    } else {
      return mid;
    }
  }
  return lo;
}

}  // namespace

void SPLIN(const float* x, const float* y, int n, float* b, float* c, float* d) {
  assemble(x, y, n, b, c, d);
  solve(n, b, c, d);
  coefficients(y, n, b, c, d);
}

void SPEVL(const float* x, const float* y, const float* b, const float* c, const float* d, int n, float xx, float& s,
           float& s1, float& s2) {
  const int l = findInterval(x, n, xx);
  const float t = xx - x[l];
  s1 = t * d[l];
  s = c[l] + s1;
  s1 = s + s1;
  s = t * s + b[l];
  s1 = t * s1 + s;
  s = t * s + y[l];
  const float second = d[l] * 6.0f * t + c[l] * 2.0f;
  s2 = second / std::pow(1.0f + s1 * s1, 1.5f);
}

}  // namespace rf

#include "numeric/simpson.hpp"

namespace rf {

float SIMP(const float* y, int n, float h) {
  if (n < 2) return 0.0f;
  // Odd n: s1 sums the even-numbered samples y(2), y(4), ..., y(n-1) and s2 the
  // odd-numbered ones y(3), ..., y(n). Even n: s1 sums y(2) ... y(n).
  const int stride = 2 - (n + 1) % 2;
  float s1 = 0.0f;
  float s2 = 0.0f;
  for (int i = 1; i <= n - 1; i += stride) {
    s1 += y[i];
    if (stride == 2) s2 += y[i + 1];
  }
  const double first = y[0];
  const double last = y[n - 1];
  if (stride == 2) {
    return static_cast<float>(static_cast<double>(h) / 3.0 * (4.0 * s1 + first + 2.0 * s2 - last));
  }
  return static_cast<float>(static_cast<double>(h) / 2.0 * (2.0 * s1 + first - last));
}

}  // namespace rf

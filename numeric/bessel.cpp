#include "numeric/bessel.hpp"

#include <cmath>

namespace rf {
namespace {

// Horner's scheme from the highest coefficient down.
template <int N>
double horner(const double (&c)[N], double y) {
  double sum = c[N - 1];
  for (int i = N - 2; i >= 0; --i) sum = sum * y + c[i];
  return sum;
}

constexpr double kR1[] = {57568490574.0, -13362590354.0, 651619640.7, -11214424.18, 77392.33017, -184.9052456};
constexpr double kR2[] = {57568490411.0, 1029532985.0, 9494680.718, 59272.64853, 267.8532712, 1.0};
constexpr double kP1[] = {1.0, -0.001098628627, 2.734510407e-05, -2.073370639e-06, 2.093887211e-07};
constexpr double kP2[] = {-0.01562499995, 0.0001430488765, -6.911147651e-06, 7.621095161e-07, -9.34945152e-08};

}  // namespace

float BESSJ0(float x) {
  if (std::fabs(x) < 8.0f) {
    const double y = static_cast<double>(x) * x;
    return static_cast<float>(horner(kR1, y) / horner(kR2, y));
  }
  // Asymptotic form with polynomial corrections in (8/|x|)^2.
  const float a = std::fabs(x);
  const float z = 8.0f / a;
  const float w = a - 0.78539819f;
  // Square root, sine and cosine of the single-precision values, and the
  // combination, in double precision; rounded once.
  const double y = static_cast<double>(z) * z;
  const double wd = w;
  const double scale = std::sqrt(static_cast<double>(0.63661975f) / a);
  return static_cast<float>(scale *
                            (std::cos(wd) * horner(kP1, y) - static_cast<double>(z) * std::sin(wd) * horner(kP2, y)));
}

}  // namespace rf

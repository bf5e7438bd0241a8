#include "po/quadrature.hpp"

#include <cmath>
#include <numbers>

namespace rf::po {
namespace {

struct Legendre {
  double value, slope;
};

// P_n(x) and its derivative by the three-term recurrence.
Legendre legendre(int n, double x) {
  double p0 = 1.0, p1 = x;
  for (int j = 2; j <= n; ++j) {
    const double p2 = ((2.0 * j - 1.0) * x * p1 - (j - 1.0) * p0) / j;
    p0 = p1;
    p1 = p2;
  }
  if (n == 0) return {1.0, 0.0};
  return {p1, n * (x * p1 - p0) / (x * x - 1.0)};
}

}  // namespace

Quadrature gaussLegendre(int n) {
  Quadrature q;
  q.x.resize(static_cast<std::size_t>(n));
  q.w.resize(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    double x = std::cos(std::numbers::pi * (i + 0.75) / (n + 0.5));
    for (int iteration = 0; iteration < 100; ++iteration) {
      const double dx = legendre(n, x).value / legendre(n, x).slope;
      x -= dx;
      if (std::fabs(dx) < 1e-15) break;
    }
    const double slope = legendre(n, x).slope;
    q.x[static_cast<std::size_t>(n - 1 - i)] = x;
    q.w[static_cast<std::size_t>(n - 1 - i)] = 2.0 / ((1.0 - x * x) * slope * slope);
  }
  return q;
}

Quadrature gaussPanels(double a, double b, int panels, int order) {
  const Quadrature rule = gaussLegendre(order);
  const double half = (b - a) / (2.0 * panels);
  Quadrature q;
  q.x.reserve(static_cast<std::size_t>(panels * order));
  q.w.reserve(q.x.capacity());
  for (int p = 0; p < panels; ++p) {
    const double centre = a + (2.0 * p + 1.0) * half;
    for (std::size_t i = 0; i < rule.x.size(); ++i) {
      q.x.push_back(centre + half * rule.x[i]);
      q.w.push_back(half * rule.w[i]);
    }
  }
  return q;
}

}  // namespace rf::po

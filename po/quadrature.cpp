#include "po/quadrature.hpp"

#include <cmath>
#include <numbers>

#include "po/parallel.hpp"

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

Quadrature gaussLegendre(int n, int threads) {
  Quadrature q;
  q.x.resize(static_cast<std::size_t>(n));
  q.w.resize(static_cast<std::size_t>(n));
  const double nn = n;
  // The rule is symmetric: Newton from Tricomi's estimate for the roots in
  // (0, 1], mirrored.
  parallelFor(static_cast<std::size_t>((n + 1) / 2), threads, [&](std::size_t first, std::size_t last, int) {
    for (auto i = static_cast<int>(first); i < static_cast<int>(last); ++i) {
      double x = (1.0 - (nn - 1.0) / (8.0 * nn * nn * nn)) * std::cos(std::numbers::pi * (i + 0.75) / (nn + 0.5));
      Legendre p = legendre(n, x);
      for (int iteration = 0; iteration < 100; ++iteration) {
        const double dx = p.value / p.slope;
        x -= dx;
        p = legendre(n, x);
        if (std::fabs(dx) < 1e-15) break;
      }
      const double w = 2.0 / ((1.0 - x * x) * p.slope * p.slope);
      q.x[static_cast<std::size_t>(n - 1 - i)] = x;
      q.w[static_cast<std::size_t>(n - 1 - i)] = w;
      q.x[static_cast<std::size_t>(i)] = -x;
      q.w[static_cast<std::size_t>(i)] = w;
    }
  });
  if (n % 2 == 1) q.x[static_cast<std::size_t>(n / 2)] = 0.0;
  return q;
}

Quadrature gaussPanels(double a, double b, int panels, int order) {
  std::vector<double> cuts;
  cuts.reserve(static_cast<std::size_t>(panels) + 1);
  const double half = (b - a) / (2.0 * panels);
  for (int p = 0; p <= panels; ++p) cuts.push_back(a + 2.0 * p * half);
  return gaussPanels(cuts, order);
}

Quadrature gaussPanels(const std::vector<double>& cuts, int order) {
  const Quadrature rule = gaussLegendre(order);
  Quadrature q;
  if (cuts.size() < 2) return q;
  q.x.reserve((cuts.size() - 1) * static_cast<std::size_t>(order));
  q.w.reserve(q.x.capacity());
  for (std::size_t p = 0; p + 1 < cuts.size(); ++p) {
    const double centre = 0.5 * (cuts[p] + cuts[p + 1]), half = 0.5 * (cuts[p + 1] - cuts[p]);
    for (std::size_t i = 0; i < rule.x.size(); ++i) {
      q.x.push_back(centre + half * rule.x[i]);
      q.w.push_back(half * rule.w[i]);
    }
  }
  return q;
}

}  // namespace rf::po

#include "po/quadrature.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "po/parallel.hpp"
#include "po/simd.hpp"

namespace rf::po {
namespace {

// Roots found at once, one to a lane: several registers' worth, so that the
// independent recurrences keep the arithmetic busy while each waits on its
// last result (on narrower registers the compiler splits them).
using Roots32 = double __attribute__((vector_size(256)));
using Roots16 = double __attribute__((vector_size(128)));
using Roots8 = double __attribute__((vector_size(64)));

template <class V>
struct Legendre {
  V value, slope;
};

// P_n(x) and its derivative by the three-term recurrence, n >= 1.
template <class V>
[[gnu::always_inline]] inline Legendre<V> legendre(int n, V x) {
  V p0 = V{} + 1.0, p1 = x;
  for (int j = 2; j <= n; ++j) {
    const double inverse = 1.0 / j;
    const V p2 = ((2.0 * j - 1.0) * inverse) * x * p1 - ((j - 1.0) * inverse) * p0;
    p0 = p1;
    p1 = p2;
  }
  return {p1, n * (x * p1 - p0) / (x * x - 1.0)};
}

// The roots first ... last - 1 in (0, 1] from the largest down, and their
// weights, mirrored into q: Newton from Tricomi's estimate, every lane until
// the last has converged.
template <class V>
[[gnu::always_inline]] inline void addRoots(int n, std::size_t first, std::size_t last, Quadrature& q) {
  constexpr std::size_t kWidth = kLanesOf<V>;
  const double nn = n;
  for (std::size_t block = first; block < last; block += kWidth) {
    V x;
    for (std::size_t l = 0; l < kWidth; ++l) {
      const double i = static_cast<double>(std::min(block + l, last - 1));
      x[l] = (1.0 - (nn - 1.0) / (8.0 * nn * nn * nn)) * std::cos(std::numbers::pi * (i + 0.75) / (nn + 0.5));
    }
    Legendre<V> p = legendre(n, x);
    for (int iteration = 0; iteration < 100; ++iteration) {
      const V dx = p.value / p.slope;
      x -= dx;
      p = legendre(n, x);
      if (allOf((dx < 1e-15) & (dx > -1e-15))) break;
    }
    const V w = 2.0 / ((1.0 - x * x) * p.slope * p.slope);
    for (std::size_t l = 0; l < kWidth && block + l < last; ++l) {
      const std::size_t i = block + l, mirror = static_cast<std::size_t>(n) - 1 - i;
      q.x[mirror] = x[l];
      q.w[mirror] = w[l];
      q.x[i] = -x[l];
      q.w[i] = w[l];
    }
  }
}

RF_PO_TARGET("avx512f,avx512dq,avx512vl,fma")
void addRootsWidest(int n, std::size_t first, std::size_t last, Quadrature& q) { addRoots<Roots32>(n, first, last, q); }

RF_PO_TARGET("avx2,fma")
void addRootsWide(int n, std::size_t first, std::size_t last, Quadrature& q) { addRoots<Roots16>(n, first, last, q); }

void addRootsNarrow(int n, std::size_t first, std::size_t last, Quadrature& q) { addRoots<Roots8>(n, first, last, q); }

auto addRootsOn(Vectors vectors) { return forLanes(vectors, addRootsWidest, addRootsWide, addRootsNarrow); }

}  // namespace

Quadrature gaussLegendre(int n, int threads, Vectors vectors) {
  Quadrature q;
  q.x.resize(static_cast<std::size_t>(n));
  q.w.resize(static_cast<std::size_t>(n));
  // The rule is symmetric: the roots in (0, 1], mirrored; a block of them
  // to a vector.
  const auto roots = static_cast<std::size_t>((n + 1) / 2), block = std::size_t{32};
  const auto add = addRootsOn(vectors);
  parallelFor((roots + block - 1) / block, threads, [&](std::size_t first, std::size_t last, int) {
    add(n, first * block, std::min(roots, last * block), q);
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

#pragma once

#include <vector>

#include "po/vectors.hpp"

namespace rf::po {

// Nodes and weights of a quadrature rule over an interval.
struct Quadrature {
  std::vector<double> x, w;
};

// The n-point Gauss-Legendre rule on [-1, 1], its nodes shared out over
// `threads` threads, computed on the given vectors.
Quadrature gaussLegendre(int n, int threads = 1, Vectors vectors = Vectors::Widest);

// [a, b] cut into `panels` equal parts, each with the `order`-point
// Gauss-Legendre rule.
Quadrature gaussPanels(double a, double b, int panels, int order);

// The panels between successive cuts (ascending), each with the
// `order`-point Gauss-Legendre rule.
Quadrature gaussPanels(const std::vector<double>& cuts, int order);

}  // namespace rf::po

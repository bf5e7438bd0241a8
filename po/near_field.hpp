#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "parallel/parallel.hpp"
#include "po/rings.hpp"
#include "po/vectors.hpp"

namespace rf::po {

// Points where near fields are wanted: rings of a surface (only rho and z
// are read).
using FieldPoints = std::vector<Ring>;

// Number of azimuth nodes over half a turn for a ring pair whose phase swings
// by at most x radians round the turn (x = k min(rho, rho')): enough for the
// trapezoid rule to resolve Bessel orders up to x with margin, times the
// sampling scale.
int azimuthHalfCount(double x, const Sampling& sampling);
// The same count in double, for estimates where it may not fit an int.
double azimuthHalfCountAsReal(double x, const Sampling& sampling);

// Azimuth nodes per half turn for the field of a source ring of radius
// rhoSource at a point of radius rho, dz above it: the split rule's where it
// takes fewer than azimuthHalfCount.
double azimuthNodesAsReal(double rhoSource, double rho, double dz, double k, const Sampling& sampling);

// Work done by a field computation: source-node x field-point evaluations of
// the kernel.
struct Effort {
  std::uint64_t kernels = 0;
  int fewestNodes = 0, mostNodes = 0;  // azimuth nodes per half turn of a pair, 0 before the first

  void count(int nodes) {
    kernels += static_cast<std::uint64_t>(nodes);
    fewestNodes = fewestNodes == 0 ? nodes : std::min(fewestNodes, nodes);
    mostNodes = std::max(mostNodes, nodes);
  }
  void add(const Effort& other) {
    kernels += other.kernels;
    if (other.fewestNodes > 0)
      fewestNodes = fewestNodes == 0 ? other.fewestNodes : std::min(fewestNodes, other.fewestNodes);
    mostNodes = std::max(mostNodes, other.mostNodes);
  }
};

enum class Fields { ElectricAndMagnetic, Magnetic };

// E and H of the currents at the points, with every term of the free-space
// dyadic Green's function (1/R, 1/R^2 and 1/R^3), wavenumber k; with
// Fields::Magnetic only H (E left 0), which is all a PO current needs. Once
// `stop` is raised the points not yet reached are left 0.
std::vector<BorField> radiate(const RingCurrents& currents, const FieldPoints& at, double k, const Sampling& sampling,
                              int threads, Effort& effort, Fields wanted = Fields::ElectricAndMagnetic,
                              Vectors vectors = Vectors::Widest, StopFlag stop = {});

}  // namespace rf::po

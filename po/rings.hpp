#pragma once

#include <complex>
#include <functional>
#include <vector>

#include "geometry/reflector_curves.hpp"

namespace rf::po {

using Complex = std::complex<double>;

using rf::Curve;
using rf::CurvePoint;

// One quadrature node of a surface of revolution: a ring at (rho, z) with the
// unit normal (nr, nz) on the side that carries the current, and the surface
// measure per radian of azimuth, rho * |dP/dt| * quadrature weight.
struct Ring {
  double rho, z, nr, nz, weight;
};

// How finely surfaces, azimuths and far-field angles are sampled.
struct Sampling {
  static constexpr int kPanelOrder = 8;
  static constexpr double kNodesPerWavelength = 8.0;
  double scale = 1.0;  // multiplies every count below
  // Integrate the fast part of each ring pair's azimuthal phase exactly and
  // sample only the rest (false: sample the whole kernel).
  bool splitPhase = true;

  double nodesPerWavelength() const { return kNodesPerWavelength * scale; }
};

// Panels of kPanelOrder nodes that a curve of this length takes: at least
// one, enough for the sampling's nodes per wavelength.
int panelCount(double length, double wavelength, const Sampling& sampling);

// Gauss-Legendre rings along the curve for t in [t0, t1], in panels of equal
// length, at least one, as many as its length in wavelengths asks. The normal is the
// tangent turned a quarter turn counter-clockwise (towards +z for a curve
// running outwards), times `normalSign`.
std::vector<Ring> sampleRings(const Curve& curve, double t0, double t1, double wavelength, const Sampling& sampling,
                              double normalSign);

// The plane z as a curve of radius: a disc about the axis, its normal towards
// +z when sampled with normalSign 1.
Curve axialDisc(double z);

// Length of the curve between t0 and t1 (a fine polyline).
double curveLength(const Curve& curve, double t0, double t1);

// Fields of a source with one cos/sin azimuthal dependence:
// E = (er cos, ep sin, ez cos), H = (hr sin, hp cos, hz sin) in (rho, phi, z).
struct BorField {
  Complex er, ep, ez, hr, hp, hz;
};

// Surface currents on rings: J = jt cos(phi) m + jp sin(phi) phi_hat, where m
// = (-nz, nr) is the meridian direction of the ring.
struct RingCurrents {
  std::vector<Ring> rings;
  std::vector<Complex> jt, jp;
};

// Physical-optics current 2 n x H of the fields incident on the rings.
RingCurrents physicalOpticsCurrents(const std::vector<Ring>& rings, const std::vector<BorField>& incident);

// Time-average power flowing through the rings against their normals,
// 1/2 Re(E x H*) . (-n) integrated over the surface (impedance 1).
double powerInto(const std::vector<Ring>& rings, const std::vector<BorField>& fields);

}  // namespace rf::po

#pragma once

#include <vector>

#include "po/rings.hpp"
#include "po/space.hpp"

namespace rf::po {

// A vector in the cylindrical components (rho, phi, z) of its own azimuth.
struct CylinderVector {
  Complex r, p, z;
};

// J_0(x) .. J_n(x) at x >= 0: forward recurrence from J0 and J1 where every
// order is below x (stable there), else Miller's backward recurrence.
std::vector<double> besselOrders(int n, double x);

// The modes m = -maxOrder..maxOrder (index m + maxOrder) of samples taken at
// the azimuths 2 pi i/N: (1/N) sum s_i exp(-j m phi_i). N must exceed
// 2 maxOrder; modes past N/2 fold onto the ones kept.
std::vector<CylinderVector> azimuthalModes(const std::vector<CylinderVector>& samples, int maxOrder);

// Surface currents of a surface of revolution as a sum of azimuthal modes:
// on ring i, J = sum_m (jt m_hat + jp phi_hat) exp(j m phi), m_hat = (-nz, nr)
// the ring's meridian direction. Each mode is a body-of-revolution current of
// its own.
struct ModalCurrents {
  std::vector<Ring> rings;
  int maxOrder = 0;
  std::vector<std::vector<Complex>> jt, jp;  // [ring][m + maxOrder]
};

// The physical-optics current 2 n x H of each mode of the incident magnetic
// field, h[ring][m + maxOrder]: physical optics does not couple the modes.
ModalCurrents physicalOpticsModes(const std::vector<Ring>& rings, const std::vector<std::vector<CylinderVector>>& h,
                                  int maxOrder);

// The current of ring i at azimuth phi, Cartesian.
CVec3 currentAt(const ModalCurrents& c, std::size_t ring, double phi);

// A far field at one direction (theta, phi) in its spherical components,
// times exp(-jkr)/r.
struct DirectionalField {
  Complex eTheta, ePhi;
};

// The far field of the modal currents, E = -jk/(4 pi) N_perp: the azimuth
// integral of mode m in closed form with J_(m-1), J_m and J_(m+1) of
// k rho sin(theta).
DirectionalField modalFarField(const ModalCurrents& c, double k, double theta, double phi);

}  // namespace rf::po

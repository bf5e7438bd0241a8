/*
 * Handles fields and currents on surfaces of revolution that vary with azimuth, as sums of modes
 * exp(j m phi). azimuthalModes splits samples around a ring into modes, physicalOpticsModes turns
 * the magnetic field's modes into currents, and currentAt or modalFarField sums them again at a
 * point or in a direction. All of them store mode m at index m + maxOrder.
 */
#include "po/azimuthal_modes.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "po/bessel.hpp"

namespace rf::po {
namespace {

constexpr double kPi = std::numbers::pi;

// J_m for a signed order: J_(-m) = (-1)^m J_m.
double signedOrder(const std::vector<double>& j, int m) {
  // The remainder of a negative odd number is -1 in C++, so the test is against 0 and not 1. For m
  // = -3 this gives -J_3.
  const double v = j[static_cast<std::size_t>(std::abs(m))];
  return m < 0 && m % 2 != 0 ? -v : v;
}

// Adding 4 brings negative remainders into 0..3: m = -1 gives index 3, which is -j, the inverse of
// j.
Complex powerOfJ(int m) {
  static constexpr Complex kPowers[4] = {{1.0, 0.0}, {0.0, 1.0}, {-1.0, 0.0}, {0.0, -1.0}};
  return kPowers[((m % 4) + 4) % 4];
}

}  // namespace

std::vector<double> besselOrders(int n, double x) {
  std::vector<double> j(static_cast<std::size_t>(n) + 1);
  besselSequence(x, n + 1, j.data());
  return j;
}

std::vector<CylinderVector> azimuthalModes(const std::vector<CylinderVector>& samples, int maxOrder) {
  const auto n = static_cast<double>(samples.size());
  std::vector<CylinderVector> modes;
  modes.reserve(static_cast<std::size_t>(2 * maxOrder + 1));
  for (int m = -maxOrder; m <= maxOrder; ++m) {
    CylinderVector c{};
    for (std::size_t i = 0; i < samples.size(); ++i) {
      // The factor 1/n is carried as the modulus of the rotation. Four equal samples of 1 thus
      // give mode 0 the value 1, while the turns of mode 1 cancel to 0.
      const Complex turn = std::polar(1.0 / n, -m * 2.0 * kPi * static_cast<double>(i) / n);
      c.r += turn * samples[i].r;
      c.p += turn * samples[i].p;
      c.z += turn * samples[i].z;
    }
    modes.push_back(c);
  }
  return modes;
}

// Each h[i] must hold 2 maxOrder + 1 modes in index order; the length is not checked, and the
// position alone says which m a current belongs to.
ModalCurrents physicalOpticsModes(const std::vector<Ring>& rings, const std::vector<std::vector<CylinderVector>>& h,
                                  int maxOrder) {
  ModalCurrents c{rings, maxOrder, {}, {}};
  for (std::size_t i = 0; i < rings.size(); ++i) {
    const Ring& r = rings[i];
    std::vector<Complex> jt, jp;
    for (const CylinderVector& mode : h[i]) {
      // With the normal (nr, 0, nz), n x H is (-nz Hp, nz Hr - nr Hz, nr Hp). Its part along (-nz,
      // nr) is Hp (nz^2 + nr^2), which is Hp for a unit normal.
      jt.push_back(2.0 * mode.p);
      jp.push_back(2.0 * (r.nz * mode.r - r.nr * mode.z));
    }
    c.jt.push_back(std::move(jt));
    c.jp.push_back(std::move(jp));
  }
  return c;
}

CVec3 currentAt(const ModalCurrents& c, std::size_t ring, double phi) {
  Complex t = 0.0, p = 0.0;
  for (int m = -c.maxOrder; m <= c.maxOrder; ++m) {
    const Complex turn = std::polar(1.0, m * phi);
    const auto index = static_cast<std::size_t>(m + c.maxOrder);
    t += c.jt[ring][index] * turn;
    p += c.jp[ring][index] * turn;
  }
  const Ring& r = c.rings[ring];
  const double cosP = std::cos(phi), sinP = std::sin(phi);
  const Complex radial = -r.nz * t;
  // Turns the radial and azimuthal parts into x and y with the unit vectors (cos, sin) and (-sin,
  // cos) at phi.
  return {radial * cosP - p * sinP, radial * sinP + p * cosP, r.nr * t};
}

// With psi = phi' - phi, the integrals over a turn of exp(j m phi') times 1,
// cos(psi) and sin(psi) times exp(jx cos psi), by Jacobi-Anger:
// 2 pi j^m J_m, j pi j^m (J_(m+1) - J_(m-1)) and pi j^m (J_(m+1) + J_(m-1)),
// each times exp(j m phi).
DirectionalField modalFarField(const ModalCurrents& c, double k, double theta, double phi) {
  const double sinT = std::sin(theta), cosT = std::cos(theta);
  // Modes at both ends of the range need a neighbour one order further out, so the Bessel table
  // goes to maxOrder + 1.
  const int top = c.maxOrder + 1;
  Complex nTheta = 0.0, nPhi = 0.0;
  for (std::size_t i = 0; i < c.rings.size(); ++i) {
    const Ring& r = c.rings[i];
    // theta must lie in [0, pi], because besselSequence treats a negative argument like 0. On the
    // axis only J_0 = 1 remains, so i0 survives for m = 0 and ic and is for m = 1 and -1.
    const std::vector<double> j = besselOrders(top, k * r.rho * sinT);
    const double mr = -r.nz, mz = r.nr;
    Complex ringTheta = 0.0, ringPhi = 0.0;
    for (int m = -c.maxOrder; m <= c.maxOrder; ++m) {
      const Complex unit = powerOfJ(m) * std::polar(1.0, m * phi);
      const double up = signedOrder(j, m + 1), down = signedOrder(j, m - 1);
      const Complex i0 = 2.0 * kPi * signedOrder(j, m) * unit;
      const Complex ic = Complex(0.0, kPi) * (up - down) * unit;
      const Complex is = kPi * (up + down) * unit;
      const auto index = static_cast<std::size_t>(m + c.maxOrder);
      const Complex a = c.jt[i][index], b = c.jp[i][index];
      // These are the projections of the meridian and azimuth directions at phi' on the theta and
      // phi directions of the observer, with cos(psi) and sin(psi) replaced by their integrals ic
      // and is.
      ringTheta += a * (mr * cosT * ic - mz * sinT * i0) - b * cosT * is;
      ringPhi += a * mr * is + b * ic;
    }
    // All points of a ring share one z, so the axial phase comes out of the azimuth integral. The
    // weight enters as the modulus, which std::polar requires to be non-negative.
    const Complex phase = std::polar(r.weight, k * r.z * cosT);
    nTheta += ringTheta * phase;
    nPhi += ringPhi * phase;
  }
  const Complex factor(0.0, -k / (4.0 * kPi));
  return {factor * nTheta, factor * nPhi};
}

}  // namespace rf::po

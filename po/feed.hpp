#pragma once

#include "po/rings.hpp"

namespace rf::po {

// Far field with the azimuth taken out: E = eTheta cos(phi) theta_hat +
// ePhi sin(phi) phi_hat, times exp(-jkr)/r.
struct FarField {
  Complex eTheta, ePhi;
};

// A feed in its own frame: origin at 0, beam along +z, polarised along x, so
// that its fields have the cos/sin azimuthal form of BorField. Impedance 1.
class Feed {
 public:
  virtual ~Feed() = default;
  // E and H at (rho, z) of the meridian plane.
  virtual BorField nearField(double rho, double z) const = 0;
  // The far field at polar angle theta, phase referred to the origin.
  virtual FarField farField(double theta) const = 0;
  // Power radiated, (pi/2) integral of (|eTheta|^2 + |ePhi|^2) sin(theta).
  virtual double power() const = 0;
  // Fraction of the power inside the cone theta <= edge.
  virtual double coneFraction(double edge) const;
  // A far-field pattern used at every distance, not a field any source makes.
  virtual bool farFieldOnly() const { return false; }
};

// A feed on the antenna axis with its origin at height z, its beam along +z
// (axis +1) or -z (axis -1), wavenumber k.
struct PlacedFeed {
  const Feed& feed;
  double z = 0.0;
  int axis = 1;
  double k = 0.0;
};

BorField feedField(const PlacedFeed& feed, double rho, double z);
FarField feedFarField(const PlacedFeed& feed, double theta);

// Directivity of a far-field amplitude for this feed's power: 4 pi |E|^2 /(2 P).
double directivity(const Feed& feed, double amplitudeSquared);

// Power of the far field inside theta <= edge, by Gauss-Legendre panels.
double farFieldPower(const Feed& feed, double edge);

// E and H in Cartesian components.
struct CartesianField {
  Complex ex, ey, ez, hx, hy, hz;
};

// The meridian-plane field of a source with the BorField azimuthal form, from
// its Cartesian field at azimuth 0 and at azimuth 90 degrees.
BorField borField(const CartesianField& atZero, const CartesianField& atQuarter);

}  // namespace rf::po

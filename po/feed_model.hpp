#pragma once

#include "po/rings.hpp"

namespace rf::po {

// The feed: a point source on the axis at height z, its beam along +z
// (axis +1) or -z (axis -1), with E = A(psi)(theta cos phi - phi sin phi)
// exp(-jkR)/R and A = cos^q(psi/2), psi measured from the beam axis; the same
// form at every distance. Impedance 1, so H = R_hat x E.
struct FeedModel {
  double q = 0.0;
  double z = 0.0;
  int axis = 1;
  double k = 0.0;  // wavenumber
};

// Far field with the azimuth taken out: E = eTheta cos(phi) theta_hat +
// ePhi sin(phi) phi_hat, times exp(-jkr)/r.
struct FarField {
  Complex eTheta, ePhi;
};

double feedAmplitude(double q, double psi);

// Power the feed radiates: 2 pi/(q + 1).
double feedPower(double q);

// Fraction of the feed power inside the cone psi <= edge: 1 - cos^(2q+2)(edge/2).
double coneFraction(double q, double edge);

BorField feedField(const FeedModel& feed, double rho, double z);
FarField feedFarField(const FeedModel& feed, double theta);

// Directivity of a far-field amplitude for this feed's power: 4 pi |E|^2 /(2 P).
double directivity(double q, double amplitudeSquared);

}  // namespace rf::po

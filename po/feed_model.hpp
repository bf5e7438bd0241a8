#pragma once

#include "po/feed.hpp"

namespace rf::po {

// The point-source feed: E = A(psi)(theta cos phi - phi sin phi) exp(-jkR)/R
// with A = cos^q(psi/2), psi measured from the beam axis; the same form at
// every distance. Impedance 1, so H = R_hat x E.
class CosqFeed final : public Feed {
 public:
  CosqFeed(double q, double k) : q_(q), k_(k) {}
  BorField nearField(double rho, double z) const override;
  FarField farField(double theta) const override;
  double power() const override;
  double coneFraction(double edge) const override;
  bool farFieldOnly() const override { return true; }
  double q() const { return q_; }

 private:
  double q_, k_;
};

double feedAmplitude(double q, double psi);

// Power the feed radiates: 2 pi/(q + 1).
double feedPower(double q);

// Fraction of the feed power inside the cone psi <= edge: 1 - cos^(2q+2)(edge/2).
double coneFraction(double q, double edge);

// Directivity of a far-field amplitude for the cos^q feed's power.
double directivity(double q, double amplitudeSquared);

}  // namespace rf::po

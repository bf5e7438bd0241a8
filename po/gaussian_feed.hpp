#pragma once

#include <optional>

#include "po/feed.hpp"

namespace rf::po {

// A Gaussian beam of waist radius w0 with its waist at z = zw: the field of a
// Huygens source (an x-directed electric dipole and a y-directed magnetic
// dipole of equal strength) at the complex point z = zw - jb, b = k w0^2/2.
// An exact solution of Maxwell's equations at every real point off the
// branch-cut disc rho < b of the waist plane; the forward side (z >= zw) is
// the beam. Near its axis it is the paraxial beam exp(-rho^2/w(z)^2); its far
// field is A(theta) = (1 + cos theta)/2 exp(kb(cos theta - 1)) times the
// phase of the waist's position, A(0) = 1, equal in the E and H planes.
class GaussianFeed final : public Feed {
 public:
  // k w0 must be at least kMinWaist.
  GaussianFeed(double waistRadius, double waistPosition, double k);
  BorField nearField(double rho, double z) const override;
  FarField farField(double theta) const override;
  double power() const override;

  static constexpr double kMinWaist = 1.0;

 private:
  CartesianField cartesian(double x, double y, double z) const;
  double zw_, k_, b_;
};

// The waist radius whose far field A(angle) is taperDb (negative) below the
// peak: kb = (taperDb - 20 log10((1 + cos angle)/2)) / (20 log10(e) (cos angle - 1)),
// w0 = sqrt(2b/k). Empty when no beam of k w0 >= kMinWaist tapers that way.
std::optional<double> waistForTaper(double taperDb, double angle, double k);

}  // namespace rf::po

#pragma once

#include "po/feed.hpp"

namespace rf::po {

// A corrugated horn in its hybrid HE11 mode: the aperture of radius a in the
// plane z = 0 carries E = x J0(kHe11 rho/a) exp(-jk rho^2/(2L)) (slant
// length L; 0 for a plane phase front) and H = z x E, radiated forward by the
// equivalent currents J = z x H and M = -z x E with the full near-field
// integral: valid at any distance in front of the aperture (z > 0), not
// behind it. Normalised to a far field of 1 on the axis.
class HornFeed final : public Feed {
 public:
  HornFeed(double radius, double slant, double k, const Sampling& sampling = Sampling{kApertureDensity});
  BorField nearField(double rho, double z) const override;
  FarField farField(double theta) const override;
  double power() const override { return power_; }

  static constexpr double kHe11 = 2.405;
  static constexpr double kApertureDensity = 2.0;  // sampling scale of the aperture integral

 private:
  FarField rawFarField(double theta) const;
  RingCurrents currents_;  // of J; M is the same current turned a quarter turn
  Sampling sampling_;
  double k_;
  Complex norm_ = 1.0;
  double power_ = 0.0;
};

}  // namespace rf::po

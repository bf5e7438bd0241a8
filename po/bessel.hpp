#pragma once

#include "po/sincos.hpp"

namespace rf::po {

struct Bessel012 {
  double j0, j1, j2;
};

// J0, J1 and J2 at x >= 0 to about 1e-14: the power series below 8, Miller's
// backward recurrence from 8 to 20, Hankel's asymptotic expansion from 20 up
// (the standard library's cyl_bessel_j takes up to 2 microseconds there).
Bessel012 bessel012(double x);

struct Bessel012Lanes {
  Lanes j0, j1, j2;
};

// The same on two lanes: Hankel's expansion to a fixed order where both
// arguments are 30 or more, lane by lane otherwise.
Bessel012Lanes bessel012(Lanes x);

}  // namespace rf::po

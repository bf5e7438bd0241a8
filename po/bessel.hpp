#pragma once

namespace rf::po {

struct Bessel012 {
  double j0, j1, j2;
};

// J0, J1 and J2 at x >= 0 to about 1e-14: the power series below 8, the
// standard library from 8 to 20, Hankel's asymptotic expansion from 20 up
// (where the standard library is slowest).
Bessel012 bessel012(double x);

}  // namespace rf::po

#pragma once

namespace rf::evaluation {

// The smallest of 1, 2, 2.5 and 5 times a power of ten that is at least x
// (x > 0).
double niceCeil(double x);

// The pattern's last angle, degrees: a round angle out to about ten
// beamwidths, sin(theta) = 10 WAVEL/DIAM, at most 90.
float patternSpan(float DIAM, float WAVEL);

}  // namespace rf::evaluation

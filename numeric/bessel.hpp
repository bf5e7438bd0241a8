#pragma once

namespace rf {

// Bessel function of the first kind of order zero, single precision.
float BESSJ0(float x);

}  // namespace rf

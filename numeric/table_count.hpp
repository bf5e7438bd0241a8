#pragma once

namespace rf {

// Number of rows of a table running from start by step towards stop:
// trunc((stop - start)/step + extra), the difference, quotient and sum taken
// in double precision. `extra` is the single-precision allowance past stop
// (1.3f for the machining table, 1.4f for sweeps and pattern tables). A sum
// that is not finite or lies outside the 32-bit range, and any count below 1,
// give 0: no rows.
int tableCount(float start, float stop, float step, float extra);

}  // namespace rf

#pragma once

namespace rf {

// Heapsort of ra(1..n) into ascending order in place, applying every move to
// the companion arrays rb and rc as well. Not stable. n < 2: nothing to do.
void SORT3(int n, float* ra, float* rb, float* rc);

}  // namespace rf

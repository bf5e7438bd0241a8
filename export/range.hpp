#pragma once

namespace rf {

// The diameter range shared by the machining table and the surface exports.
// Each product reads its answers into it and stores what it computes; the
// values persist from one product, and one design, to the next.
struct RANGEVARS {
  float start = 0, stop = 0, step = 0;
  int count = 0;
};

}  // namespace rf

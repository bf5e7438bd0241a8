#pragma once

#include <array>

namespace rf {

// The aperture mapping table: 201 radii from 0 to DIAM/2, the feed angle of
// the ray reaching each, the isotropic-feed amplitude and the feed-weighted
// amplitude (both normalised to their largest entry).
struct APMAP {
  static constexpr int kRows = 201;
  std::array<float, kRows> RHO{}, PSI{}, AMP{}, AMPF{};
};

// The 201 traced rays (aperture radius ascending, feed angle) with the spline
// of feed angle against radius; built by DACRAD mode 1, read by mode 2.
struct RAYMAP {
  static constexpr int kRays = 201;
  std::array<float, kRays> RHO{}, PSI{}, B{}, C{}, D{};
};

}  // namespace rf

#pragma once

#include <cstddef>
#include <vector>

#include "analysis/apmap.hpp"
#include "analysis/sweep.hpp"
#include "evaluation/go_illumination.hpp"

namespace rf::evaluation {

// Illumination losses against feed beamwidth at one edge level, and the
// beamwidth of least total loss.
struct BeamwidthSearch {
  float level = 0.0f;            // dB at the beamwidth edge
  std::vector<SweepRow> grid;    // whole degrees, 1 to 359
  std::size_t gridBest = 0;      // index in `grid` of the least total loss
  std::vector<SweepRow> refine;  // tenths of a degree within a degree of the grid's best
  SweepRow least{};              // the row of `refine` with the least total loss
  bool atRangeEnd = false;       // the grid's best is its first or last beamwidth
};

// Beamwidths of the grid, whole degrees: every beamwidth a cos^q(psi/2) feed
// can have (at 360 degrees and beyond the pattern is isotropic).
inline constexpr int kGridFirst = 1;
inline constexpr int kGridLast = 359;
inline constexpr float kRefineStep = 0.1f;

// The taper and total loss of a search row whose feed lights nothing outside
// the blocked cone, dB.
inline constexpr float kUnlitLossDb = -300.0f;

// Sweeps the beamwidth at `level` over the grid with the dialog's loss-sweep
// row, then in tenths of a degree around the grid's least total. Overwrites
// ap.AMPF and feed.QEXP, as the dialog's sweep does. With a blocked centre
// each row's taper is the blocked aperture's (blockedTaperDb) and its total
// adds the blockage loss of the power inside the blocked angle.
BeamwidthSearch searchBeamwidth(float level, float PSIE, APMAP& ap, FEED& feed, BlockedCentre* blocked = nullptr);

// The row searchBeamwidth(...).least gives, found with about a sixth of its
// feeds: every tenth beamwidth of the grid, then downhill from the best of
// them by whole degrees, then by tenths. The same row as long as the total
// loss over the beamwidth falls to a single minimum and rises after it.
SweepRow leastTotalLoss(float level, float PSIE, APMAP& ap, FEED& feed, BlockedCentre* blocked = nullptr);

// Index of the row of least total loss, the total nearest 0 dB (the first of
// equal ones); rows not empty.
std::size_t leastTotal(const std::vector<SweepRow>& rows);

}  // namespace rf::evaluation

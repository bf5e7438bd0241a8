/*
 * Finds the feed beamwidth with the least total loss by evaluating rows on successively finer
 * grids and keeping the best row of the last one. searchBeamwidth scans whole degrees, then
 * tenths, and returns both scans with the result; leastTotalLoss returns one row and starts from a
 * coarse grid to need fewer evaluations. The caller's ap and feed are handed by reference to each
 * evaluation.
 */
#include "report/beam_search.hpp"

#include <algorithm>

namespace rf::report {
namespace {

constexpr int kSweepBeamwidth = 1;
constexpr int kRefineSpan = 10;  // tenths of a degree on either side of the grid's best
constexpr int kCoarseStep = 10;  // whole degrees between the beamwidths of the coarse grid

void sweep(std::vector<SweepRow>& rows, float first, float step, int count, float level, float PSIE, APMAP& ap,
           FEED& feed) {
  rows.clear();
  rows.reserve(static_cast<std::size_t>(count));
  for (int j = 0; j < count; ++j) {
    // Computed from the index rather than by adding the step up, so rounding does not build up
    // along the grid.
    const float V = static_cast<float>(j) * step + first;
    rows.push_back(sweepRow(kSweepBeamwidth, level, V, PSIE, ap, feed));
  }
}

// Tenths of a degree from a degree below the grid's best beamwidth to a
// degree above, kept inside the grid's range.
void refine(std::vector<SweepRow>& rows, int gridBestBeamwidth, float level, float PSIE, APMAP& ap, FEED& feed) {
  const int bestTenths = gridBestBeamwidth * 10;
  // A best of 60 gives 590 to 610 tenths, 21 rows; at an end of the grid one side is cut off.
  const int firstTenths = std::max(bestTenths - kRefineSpan, kGridFirst * 10);
  const int lastTenths = std::min(bestTenths + kRefineSpan, kGridLast * 10);
  sweep(rows, static_cast<float>(firstTenths) / 10.0f, kRefineStep, lastTenths - firstTenths + 1, level, PSIE, ap,
        feed);
}

}  // namespace

std::size_t leastTotal(const std::vector<SweepRow>& rows) {
  std::size_t best = 0;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    // The strict comparison keeps the first of equal rows; an empty list yields 0, which callers
    // must not index with.
    if (rows[i].total > rows[best].total) best = i;  // losses are dB of 0 or less
  }
  return best;
}

BeamwidthSearch searchBeamwidth(float level, float PSIE, APMAP& ap, FEED& feed) {
  BeamwidthSearch s;
  s.level = level;
  sweep(s.grid, static_cast<float>(kGridFirst), 1.0f, kGridLast - kGridFirst + 1, level, PSIE, ap, feed);
  s.gridBest = leastTotal(s.grid);
  s.atRangeEnd = s.gridBest == 0 || s.gridBest + 1 == s.grid.size();
  refine(s.refine, kGridFirst + static_cast<int>(s.gridBest), level, PSIE, ap, feed);
  s.least = s.refine[leastTotal(s.refine)];
  return s;
}

SweepRow leastTotalLoss(float level, float PSIE, APMAP& ap, FEED& feed) {
  std::vector<SweepRow> rows;
  const int coarseCount = (kGridLast - kGridFirst) / kCoarseStep + 1;
  sweep(rows, static_cast<float>(kGridFirst), static_cast<float>(kCoarseStep), coarseCount, level, PSIE, ap, feed);
  // The coarse steps can stop short of the range's end, so it is evaluated as well.
  rows.push_back(sweepRow(kSweepBeamwidth, level, static_cast<float>(kGridLast), PSIE, ap, feed));
  // For that extra row, index times step can pass the range's end; the minimum brings it back to
  // kGridLast.
  const int coarseBest = std::min(kGridFirst + static_cast<int>(leastTotal(rows)) * kCoarseStep, kGridLast);

  const int first = std::max(coarseBest - kCoarseStep, kGridFirst);
  const int last = std::min(coarseBest + kCoarseStep, kGridLast);
  sweep(rows, static_cast<float>(first), 1.0f, last - first + 1, level, PSIE, ap, feed);
  refine(rows, first + static_cast<int>(leastTotal(rows)), level, PSIE, ap, feed);
  return rows[leastTotal(rows)];
}

}  // namespace rf::report

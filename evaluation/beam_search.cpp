#include "evaluation/beam_search.hpp"

#include <algorithm>
#include <cmath>

namespace rf::evaluation {
namespace {

constexpr int kSweepBeamwidth = 1;
constexpr int kRefineSpan = 10;  // tenths of a degree on either side of the grid's best
constexpr int kCoarseStep = 10;  // whole degrees between the beamwidths of the coarse grid

// Beamwidths first + j*step, formed as every sweep of the report forms them.
struct SweepAxis {
  float first, step;
  float at(int j) const { return static_cast<float>(j) * step + first; }
};

// What every row of a search is formed from.
struct SearchInputs {
  float level, PSIE;
  APMAP& ap;
  FEED& feed;
  BlockedCentre* blocked;
};

// The dialog's loss-sweep row; with a blocked centre, its taper the blocked
// aperture's and its total with the blockage loss. A feed so narrow that it
// lights nothing outside the blocked cone has no taper: its taper and total
// are floored.
SweepRow lossRow(const SearchInputs& in, float beamwidth) {
  SweepRow row = sweepRow(kSweepBeamwidth, in.level, beamwidth, in.PSIE, in.ap, in.feed);
  if (!in.blocked) return row;
  const float blockage = cosqBlockageDb(in.feed.QEXP, in.PSIE, in.blocked->angle);
  const Losses unblocked = illuminate(in.feed.QEXP, in.PSIE, in.blocked->unblocked);
  row.taper = blockedTaperDb(unblocked.taper, centralBlockageDb(in.blocked->unblocked, in.blocked->radius), blockage);
  row.total = row.spill + row.taper + blockage;
  if (!std::isfinite(row.taper)) row.taper = kUnlitLossDb;
  if (!std::isfinite(row.total)) row.total = kUnlitLossDb;
  return row;
}

void sweep(std::vector<SweepRow>& rows, const SweepAxis& axis, int count, const SearchInputs& in) {
  rows.clear();
  rows.reserve(static_cast<std::size_t>(count));
  for (int j = 0; j < count; ++j) rows.push_back(lossRow(in, axis.at(j)));
}

// Tenths of a degree from a degree below the grid's best beamwidth to a
// degree above, kept inside the grid's range: the axis and its row count.
struct RefineWindow {
  SweepAxis axis;
  int count;
  int best;  // the row of the grid's best beamwidth
};

RefineWindow refineWindow(int gridBestBeamwidth) {
  const int bestTenths = gridBestBeamwidth * 10;
  const int firstTenths = std::max(bestTenths - kRefineSpan, kGridFirst * 10);
  const int lastTenths = std::min(bestTenths + kRefineSpan, kGridLast * 10);
  return {
      {static_cast<float>(firstTenths) / 10.0f, kRefineStep}, lastTenths - firstTenths + 1, bestTenths - firstTenths};
}

struct FoundRow {
  int index;
  SweepRow row;
};

// The first row of least total loss among rows 0 to count - 1 of the axis,
// walking downhill from row `start`: left while the loss does not grow, else
// right while it falls. The row leastTotal picks over them all when the total
// loss falls to a single minimum and rises after it.
FoundRow walkDownhill(const SweepAxis& axis, int count, int start, const SearchInputs& in) {
  const auto rowAt = [&](int j) { return lossRow(in, axis.at(j)); };
  FoundRow found{start, rowAt(start)};
  bool movedLeft = false;
  for (; found.index > 0; movedLeft = true) {
    const SweepRow left = rowAt(found.index - 1);
    if (!(left.total >= found.row.total)) break;  // losses are dB of 0 or less
    found = {found.index - 1, left};
  }
  while (!movedLeft && found.index + 1 < count) {
    const SweepRow right = rowAt(found.index + 1);
    if (!(right.total > found.row.total)) break;
    found = {found.index + 1, right};
  }
  return found;
}

}  // namespace

std::size_t leastTotal(const std::vector<SweepRow>& rows) {
  std::size_t best = 0;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    if (rows[i].total > rows[best].total) best = i;  // losses are dB of 0 or less
  }
  return best;
}

BeamwidthSearch searchBeamwidth(float level, float PSIE, APMAP& ap, FEED& feed, BlockedCentre* blocked) {
  const SearchInputs in{level, PSIE, ap, feed, blocked};
  BeamwidthSearch s;
  s.level = level;
  sweep(s.grid, {static_cast<float>(kGridFirst), 1.0f}, kGridLast - kGridFirst + 1, in);
  s.gridBest = leastTotal(s.grid);
  s.atRangeEnd = s.gridBest == 0 || s.gridBest + 1 == s.grid.size();
  const RefineWindow window = refineWindow(kGridFirst + static_cast<int>(s.gridBest));
  sweep(s.refine, window.axis, window.count, in);
  s.least = s.refine[leastTotal(s.refine)];
  return s;
}

SweepRow leastTotalLoss(float level, float PSIE, APMAP& ap, FEED& feed, BlockedCentre* blocked) {
  const SearchInputs in{level, PSIE, ap, feed, blocked};
  std::vector<SweepRow> coarse;
  const int coarseCount = (kGridLast - kGridFirst) / kCoarseStep + 1;
  sweep(coarse, {static_cast<float>(kGridFirst), static_cast<float>(kCoarseStep)}, coarseCount, in);
  coarse.push_back(lossRow(in, static_cast<float>(kGridLast)));
  const int coarseBest = std::min(kGridFirst + static_cast<int>(leastTotal(coarse)) * kCoarseStep, kGridLast);

  const SweepAxis grid{static_cast<float>(kGridFirst), 1.0f};
  const FoundRow gridBest = walkDownhill(grid, kGridLast - kGridFirst + 1, coarseBest - kGridFirst, in);
  const RefineWindow window = refineWindow(kGridFirst + gridBest.index);
  return walkDownhill(window.axis, window.count, window.best, in).row;
}

}  // namespace rf::evaluation

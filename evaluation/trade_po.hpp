#pragma once

#include <cstddef>
#include <vector>

#include "evaluation/trade_study.hpp"
#include "geometry/solved_antenna.hpp"

namespace rf::evaluation {

// The physical optics of one solved design of a study at the study's
// wavelength: its feed of least total loss as a cos^q feed, automatic
// sampling, single-threaded, the far field on the axis only. Sets t.po, or
// t.poProblem when the model does not cover the design or its figures are
// not finite.
// The study keeps its designs' figures, not their antennas: the design is
// solved again as the study solved it. Once `cancel` is raised the analysis
// stops and sets neither.
void analyseTradeDesign(const TradeStudy& study, TradeDesign& t, StopFlag cancel = {});
// The same with the design's antenna.
void analyseTradeDesign(const TradeStudy& study, const SolvedAntenna& antenna, TradeDesign& t, StopFlag cancel = {});

// analyseTradeDesign for study.designs[i] of every i in `chosen`, on
// `threads` threads (0: one per core) taking one design at a time, none
// begun once `cancel` is raised.
void analyseTradeDesigns(TradeStudy& study, const std::vector<std::size_t>& chosen, int threads, StopFlag cancel = {});

}  // namespace rf::evaluation

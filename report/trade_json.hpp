#pragma once

#include "evaluation/trade_study.hpp"
#include "report/json_report.hpp"

namespace rf::report {

// The program that computed a part, which a merge requires to be the same
// for every part.
inline constexpr const char* kProgram = "ringfocus-report " RINGFOCUS_VERSION;

// Every number of the study, reals in single precision.
Json tradeJson(const evaluation::TradeStudy& study);

// A part of the study: the study's inputs, which part it is and its designs
// as tradeJson gives them, every number a merge needs to rebuild them.
Json tradePartJson(const evaluation::TradeStudy& part);

// What names the study: its inputs, grid and physical optics.
Json tradeInputsJson(const evaluation::TradeStudy& study);

// Which part: index and count, and the study's designs it holds, first to end.
Json partJson(const evaluation::TradeStudy& part);

// The name of a choice of designs for physical optics in the inputs.
const char* poChoiceName(evaluation::PoChoice choice);

}  // namespace rf::report

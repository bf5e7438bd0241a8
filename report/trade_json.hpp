#pragma once

#include "evaluation/trade_study.hpp"
#include "report/json_report.hpp"

namespace rf::report {

// Every number of the study, reals in single precision.
Json tradeJson(const evaluation::TradeStudy& study);

}  // namespace rf::report

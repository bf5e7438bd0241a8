#pragma once

#include <string>

#include "evaluation/design_evaluation.hpp"
#include "report/json_report.hpp"

namespace rf::report {

using evaluation::BandSweep;

// The band sweep's HTML section: its table and plots against frequency.
std::string bandSection(const BandSweep& band);

// Its figures as JSON arrays, one entry per frequency.
Json bandJson(const BandSweep& band);

// Its table as CSV, one row per frequency.
std::string bandCsv(const BandSweep& band);

}  // namespace rf::report

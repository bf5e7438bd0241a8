#pragma once

#include <string>

#include "evaluation/design_evaluation.hpp"
#include "report/json_report.hpp"

namespace rf::report {

// The tolerance sweep's plot of gain against offset, with its two offsets.
std::string toleranceSection(const evaluation::DesignEvaluation& s, const std::string& unit);

// The sweep as JSON, null without one.
Json toleranceJson(const evaluation::DesignEvaluation& s);

}  // namespace rf::report

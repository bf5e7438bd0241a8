#pragma once

#include <string>

#include "evaluation/design_evaluation.hpp"
#include "report/json_report.hpp"

namespace rf::report {

// The gain budget's table, and the struts' patterns when there are struts.
std::string budgetSection(const evaluation::DesignEvaluation& s);

// The budget as JSON, null without one.
Json budgetJson(const evaluation::DesignEvaluation& s);

// The struts' blockage and patterns as JSON, null without struts.
Json strutsJson(const evaluation::DesignEvaluation& s);

}  // namespace rf::report

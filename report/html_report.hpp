#pragma once

#include <string>

#include "evaluation/design_evaluation.hpp"
#include "report/options.hpp"

namespace rf::report {

// The whole report as one self-contained XHTML page: styles and plots
// inline, nothing fetched.
std::string htmlReport(const EvaluationRequest& options, const DesignEvaluation& study);

// The page up to and including <body>, with the report's styles and `style`.
std::string htmlPageStart(const std::string& title, const std::string& style = {});

}  // namespace rf::report

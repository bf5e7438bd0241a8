#pragma once

#include <string>
#include <vector>

#include "evaluation/geometry_comparison.hpp"
#include "report/json_report.hpp"

namespace rf::report {

using evaluation::ComparedDesign;

// The three geometries side by side: one table and one pattern figure.
std::string comparisonHtml(const EvaluationRequest& request, const std::vector<ComparedDesign>& designs);

// kind "comparison": one design report per geometry, or its geometry and why
// it has no (usable) solution.
Json comparisonJson(const std::vector<ComparedDesign>& designs);

}  // namespace rf::report

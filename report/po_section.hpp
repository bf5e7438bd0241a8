#pragma once

#include <string>

#include "evaluation/design_evaluation.hpp"
#include "report/json_report.hpp"
#include "report/svg_plot.hpp"

namespace rf::report {

// The physical-optics patterns over the GO pattern: co-polar in the E and H
// planes and cross-polar in the 45-degree plane (Ludwig's third definition).
Plot poPatternPlot(const AnglePattern& go, const PoEvaluation& po);

// The HTML section of the physical-optics analysis: table GO against PO,
// the figure and the model's notes; empty without --po.
std::string poSection(const DesignEvaluation& s);

// The `po` object of the JSON report; null without --po.
Json poJson(const DesignEvaluation& s);

}  // namespace rf::report

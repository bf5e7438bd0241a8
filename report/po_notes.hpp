#pragma once

#include <string>

#include "evaluation/design_evaluation.hpp"
#include "report/json_report.hpp"

namespace rf::report {

// The physical-optics warnings: a JSON array of {code, message} (empty
// without any), an HTML box (empty without any) and lines for standard error.
Json warningsJson(const DesignEvaluation& s);
std::string warningsBox(const DesignEvaluation& s);
// `about`, when given, leads each line's message ("cassegrain: ").
std::string warningsText(const DesignEvaluation& s, const std::string& about = "");

// The feed model with its parameters and figures.
Json poFeedJson(const PoEvaluation& p);
std::string poFeedNote(const PoEvaluation& p);

// The far-field cuts at phi 0, 45 and 90 degrees in the .cut layout, |E|^2
// the directivity; empty without the physical optics.
std::string cutFileText(const DesignEvaluation& s);

// The sampling levels tried, the final density and the last changes.
Json convergenceJson(const PoEvaluation& p);
std::string convergenceNote(const PoEvaluation& p);

}  // namespace rf::report

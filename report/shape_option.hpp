#pragma once

#include <optional>
#include <string>

#include "evaluation/design_evaluation.hpp"
#include "shaping/target.hpp"

namespace rf::report {

// The target of --shape: "uniform", "taper:DB" or "table:FILE", the file's
// rows two numbers each (the radius as a share of the main reflector's, the
// relative amplitude), blank lines and lines from '#' ignored; empty, with
// `problem` set, otherwise.
std::optional<shaping::Target> shapeTarget(const std::string& text, std::string& problem);

// The line that states how closely the CAD's B-splines follow a shaped
// pair's meridians.
std::string fitErrorText(double fitError, const evaluation::EvaluationRequest& request);

// Why the target cannot be a distribution, in the report's words.
std::string targetFaultText(shaping::TargetFault fault, double innerFraction);

}  // namespace rf::report

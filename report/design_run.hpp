#pragma once

#include <optional>
#include <string>

#include "evaluation/design_evaluation.hpp"
#include "evaluation/work_limits.hpp"
#include "package/design_package.hpp"

namespace rf::report {

// Why a single design's run stops: the exit status and the message, worded
// as the command words it.
struct RunStop {
  int status = 0;
  std::string message;
};

// The checks and steps before a design is evaluated: the request's problems,
// the solution, the shaped pair in place of it, the build and, with limits,
// the work (pastLimitNote follows a problem of work). Empty when the design
// in `e` is ready for evaluateSolved with `request`, which the shaping may
// complete (the feed it shaped for).
std::optional<RunStop> prepareDesign(evaluation::EvaluationRequest& request, const PackageRequest& package,
                                     const std::optional<evaluation::WorkLimits>& limits,
                                     const std::string& pastLimitNote, evaluation::DesignEvaluation& e);

// What makes an evaluated design no result: a problem of the result or a
// figure that is not finite.
std::optional<RunStop> resultStop(const evaluation::EvaluationRequest& request, const evaluation::DesignEvaluation& e);

}  // namespace rf::report

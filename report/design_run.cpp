/*
 * Takes a design from request to usable result in fixed steps and turns the first obstacle into an
 * exit status and a message. prepareDesign runs before the evaluation and resultStop after it, and
 * an empty answer from either means to go on.
 */
#include "report/design_run.hpp"

#include "evaluation/buildable.hpp"
#include "evaluation/shaping_step.hpp"
#include "report/options.hpp"
#include "report/problem_text.hpp"

namespace rf::report {

// The order is needed: shaping and the build check work on the solution that solveDesign leaves in
// `e`, and the work is judged on the design as finally shaped.
std::optional<RunStop> prepareDesign(evaluation::EvaluationRequest& request, const PackageRequest& package,
                                     const std::optional<evaluation::WorkLimits>& limits,
                                     const std::string& pastLimitNote, evaluation::DesignEvaluation& e) {
  if (const auto problem = evaluation::requestProblem(request))
    return RunStop{kStatusUsage, problemText(*problem, request)};
  if (const DesignFault fault = evaluation::solveDesign(request.inputs, e); fault != DesignFault::None)
    return RunStop{kStatusFailed, "No solution for this design: " + std::string(describeFault(fault))};
  if (const auto problem = evaluation::shapeSolved(request, e)) {
    // Decides the exit status. A target that is unusable, or a problem outside the shape, lies in
    // the request and counts as usage; other shape problems mean the pair could not be made, a
    // failed design.
    const bool unmade =
        problem->subject == evaluation::Subject::Shape && problem->code != evaluation::ProblemCode::ShapeTargetUnusable;
    if (!unmade) return RunStop{kStatusUsage, problemText(*problem, request)};
    return RunStop{kStatusFailed, "No shaped pair for this design: " + problemText(*problem, request)};
  }
  if (const auto problem = evaluation::buildProblem(request, e))
    return RunStop{kStatusUsage, problemText(*problem, request)};
  if (limits) {
    if (const auto problem = evaluation::designWorkProblem(request, package, e, *limits))
      return RunStop{kStatusUsage, problemText(*problem, request) + pastLimitNote};
  }
  return std::nullopt;
}

// A problem of the result is reported ahead of a figure that is not finite, so it decides the
// status when both are present.
std::optional<RunStop> resultStop(const evaluation::EvaluationRequest& request, const evaluation::DesignEvaluation& e) {
  if (const auto problem = evaluation::resultProblem(e)) return RunStop{kStatusUsage, problemText(*problem, request)};
  if (const auto figure = evaluation::nonFiniteFigure(e))
    return RunStop{kStatusFailed,
                   "No usable solution for this design: " + figureText(*figure) + " is not a finite number"};
  return std::nullopt;
}

}  // namespace rf::report

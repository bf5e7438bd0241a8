#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "evaluation/design_evaluation.hpp"

namespace rf::evaluation {

inline constexpr std::array<Geometry, 3> kComparedGeometries{Geometry::RingFocus, Geometry::Cassegrain,
                                                             Geometry::Gregorian};

// One geometry of a comparison: its request (the shared feed) and its
// evaluation, solved, and evaluated once the comparison runs.
struct ComparedDesign {
  Geometry geometry = Geometry::RingFocus;
  DesignFault fault = DesignFault::None;
  EvaluationRequest request;
  std::unique_ptr<DesignEvaluation> evaluation;
  std::optional<double> goSidelobe;    // of the GO pattern, dB below its peak
  std::optional<NonFinite> notFinite;  // the figure of the evaluation that is not a finite number
  // Why the shaped pair (request.shape) was not made.
  std::optional<Problem> shapeProblem;

  bool evaluated() const { return solved() && !notFinite; }
  bool solved() const { return fault == DesignFault::None && !shapeProblem; }
};

// The request's design solved in each geometry, unshaped; with
// request.shape, the shaped ring-focus pair after them.
std::vector<ComparedDesign> solveComparison(const EvaluationRequest& request);

// Evaluates every solved design with the same feed: the one given, or the
// feed of least total loss of the first solved geometry.
void evaluateComparison(std::vector<ComparedDesign>& designs);

}  // namespace rf::evaluation

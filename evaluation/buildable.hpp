#pragma once

#include <optional>

#include "evaluation/design_evaluation.hpp"
#include "evaluation/problem.hpp"
#include "evaluation/tolerance.hpp"
#include "po/reflectors.hpp"

namespace rf::evaluation {

// Why the antenna with the feed and the subreflector moved as `a` says
// cannot stand: the feed behind the main reflector, outside its rim or at
// the subreflector, the subreflector past the rim, a main reflector's width
// away, or turned a right angle or more (subject Alignment). None when it can.
std::optional<Problem> placementProblem(const po::DualReflector& g, const Alignment& a);

// Why the solved design cannot be analysed as the request asks: the
// antenna as built or an offset of its tolerance sweep placing a part where
// it cannot stand, or a main reflector whose hole
// leaves less than a wavelength of it, or struts whose size alone shadows
// more than half the aperture. None when it can.
std::optional<Problem> buildProblem(const EvaluationRequest& request, const DesignEvaluation& solved);

// Why the evaluated design's struts are no struts: shadows over more than
// half the aperture, where the sum of small shadows no longer holds.
std::optional<Problem> strutProblem(const DesignEvaluation& e);

// Why the evaluated feed puts no power on the subreflector that is a
// finite number: a cos^q feed's beamwidth too narrow, or the model's own
// description. None when its losses are finite or come from the search for
// the least loss, which says so itself.
std::optional<Problem> feedPowerProblem(const DesignEvaluation& e);

// Why the request leaves nothing to evaluate, before the design is solved:
// its frequencies (frequencyProblem), then its surface errors
// (surfaceRmsProblem). None when neither does.
std::optional<Problem> requestProblem(const EvaluationRequest& request);

// Why the evaluation gives no result, the first of: the physical-optics
// feed that could not be built, feedPowerProblem, bandProblem and
// strutProblem. None when it gives one.
std::optional<Problem> resultProblem(const DesignEvaluation& e);

}  // namespace rf::evaluation

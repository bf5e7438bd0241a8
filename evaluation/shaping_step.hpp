#pragma once

#include <optional>

#include "evaluation/design_evaluation.hpp"
#include "evaluation/problem.hpp"

namespace rf::evaluation {

// Replaces the solved ring-focus antenna of `e` by the pair shaped for
// request.shape, lit by the feed's GO power pattern: cos^q(psi/2) of the
// feed given, or without one of the least-loss feed of the unshaped design,
// which is then fixed in request.feedBeamwidth so that the shaped pair is
// evaluated with the feed it was shaped for; with a physical-optics feed
// model other than cos^q and a frequency, that model's pattern, the root
// mean square round the azimuth. Fills e.shaping. A target the feed cannot
// make is refused with the reason (Subject::Shape), a feed model that makes
// no feed with its own problem, and `e` keeps the unshaped antenna. Nothing
// to do without request.shape.
std::optional<Problem> shapeSolved(EvaluationRequest& request, DesignEvaluation& e);

}  // namespace rf::evaluation

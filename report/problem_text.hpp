#pragma once

#include <string>

#include "evaluation/design_evaluation.hpp"
#include "evaluation/problem.hpp"
#include "evaluation/work_limits.hpp"

namespace rf::report {

// The options a problem's subject stands for, as the command line names
// them ("--feed-offset, --sub-offset, --sub-tilt"; "--feed-model horn").
std::string optionsOf(evaluation::Subject subject, const evaluation::EvaluationRequest& request);

// What a front end calls a subject: optionsOf for the command.
using SubjectWords = std::string (*)(evaluation::Subject subject, const evaluation::EvaluationRequest& request);

// The problem in the command's words: its options, where it happened and
// why ("--tolerance-sweep: at 0.5: the feed is moved behind ..."); with
// `words`, a front end's own names for the subjects lead it.
std::string problemText(const evaluation::Problem& problem, const evaluation::EvaluationRequest& request,
                        SubjectWords words = optionsOf);

// The figure in the command's words ("the directivity", "the dimension
// report's \"Main focal length\"").
std::string figureText(const evaluation::NonFinite& figure);

// The note said on standard error for a package file that runs past the
// subreflector profile's last knot.
std::string pastLastKnotText(const evaluation::PastLastKnot& note);

}  // namespace rf::report

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "evaluation/design_evaluation.hpp"
#include "report/json_report.hpp"

namespace rf::report {

// The Monte-Carlo budget's figure and tables; empty without one.
std::string monteCarloSection(const evaluation::MonteCarlo& m, const std::string& unit);

// The run, its sensitivities, statistics and draws as JSON.
Json monteCarloJson(const evaluation::MonteCarlo& m);

// The draws as CSV, one row each.
std::string monteCarloCsv(const evaluation::MonteCarlo& m);

// What identifies the run a part belongs to: the design's inputs, frequency,
// feed and sampling, the sigmas, the seed and the number of draws.
Json monteCarloRun(const evaluation::EvaluationRequest& r, const evaluation::DesignEvaluation& e);

// A part of a run (--shard): kind monte_carlo_part, its run, and its draws.
Json monteCarloPartJson(const evaluation::EvaluationRequest& r, const evaluation::DesignEvaluation& e);

// Whether the first of the files is a Monte-Carlo part.
bool monteCarloParts(const std::vector<std::string>& files);

// The run joined from its parts' JSON files, its statistics over every
// draw; the unit in `unit`. Empty, with `problem` naming the file, when they
// make no whole run.
std::optional<evaluation::MonteCarlo> mergeMonteCarlo(const std::vector<std::string>& files, std::string& unit,
                                                      std::string& problem);

// The joined run as JSON (kind monte_carlo) and as an HTML page.
Json mergedMonteCarloJson(const evaluation::MonteCarlo& m);
std::string mergedMonteCarloHtml(const evaluation::MonteCarlo& m, const std::string& unit);

}  // namespace rf::report

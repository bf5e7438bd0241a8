#pragma once

#include <string>

#include "evaluation/design_evaluation.hpp"
#include "report/json_report.hpp"

namespace rf::report {

// The whole sphere's figure and power fractions, and the noise temperature
// against elevation with its table and figures; empty without them.
std::string wholeSphereSection(const evaluation::DesignEvaluation& s);
std::string noiseSection(const evaluation::EvaluationRequest& request, const evaluation::DesignEvaluation& s);

// The same as JSON, to be added only when present.
Json wholeSphereJson(const po::WholeSphere& w, double powerRatio);
Json noiseJson(const evaluation::NoiseTemperature& n, const evaluation::NoiseRequest& request);

// The noise temperature against elevation as CSV.
std::string noiseCsv(const evaluation::NoiseTemperature& n);

}  // namespace rf::report

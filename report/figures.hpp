#pragma once

#include <string>

#include "evaluation/design_evaluation.hpp"
#include "report/nice_numbers.hpp"
#include "report/options.hpp"
#include "report/svg_plot.hpp"

namespace rf::report {

// The report's plots, ready for renderSvg. `unit` is the length unit's name.
Plot crossSectionPlot(const DesignEvaluation& s, const std::string& unit);
Plot feedRegionPlot(const DesignEvaluation& s, const std::string& unit);
Plot profilePlot(const DesignEvaluation& s, const std::string& unit);
Plot amplitudePlot(const DesignEvaluation& s, const std::string& unit);
Plot lossPlot(const DesignEvaluation& s);
Plot patternPlot(const DesignEvaluation& s, const AnglePattern& pattern);

// How the report names its feed: "100.00° at 10.00 dB".
std::string feedName(float beamwidth, float level);

}  // namespace rf::report

#pragma once

#include <string>

#include "report/nice_numbers.hpp"
#include "report/options.hpp"
#include "report/study.hpp"
#include "report/svg_plot.hpp"

namespace rf::report {

// The report's plots, ready for renderSvg. `unit` is the length unit's name.
Plot crossSectionPlot(const Study& s, const std::string& unit);
Plot feedRegionPlot(const Study& s, const std::string& unit);
Plot profilePlot(const Study& s, const std::string& unit);
Plot amplitudePlot(const Study& s, const std::string& unit);
Plot lossPlot(const Study& s);
Plot patternPlot(const Study& s, const AnglePattern& pattern);

// How the report names its feed: "100.00° at 10.00 dB".
std::string feedName(float beamwidth, float level);

}  // namespace rf::report

#pragma once

#include <string>

#include "report/options.hpp"
#include "report/study.hpp"

namespace rf::report {

// The whole report as one self-contained XHTML page: styles and plots
// inline, nothing fetched.
std::string htmlReport(const ReportOptions& options, const Study& study);

}  // namespace rf::report

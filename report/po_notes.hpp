#pragma once

#include <string>

#include "report/json_report.hpp"
#include "report/study.hpp"

namespace rf::report {

// The physical-optics warnings: a JSON array of {code, message} (empty
// without any), an HTML box (empty without any) and lines for standard error.
Json warningsJson(const Study& s);
std::string warningsBox(const Study& s);
std::string warningsText(const Study& s);

// The feed model with its parameters and figures.
Json poFeedJson(const PoStudy& p);
std::string poFeedNote(const PoStudy& p);

// The far-field cuts at phi 0, 45 and 90 degrees in the .cut layout, |E|^2
// the directivity; empty without the physical optics.
std::string cutFileText(const Study& s);

// The sampling levels tried, the final density and the last changes.
Json convergenceJson(const PoStudy& p);
std::string convergenceNote(const PoStudy& p);

}  // namespace rf::report

#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "evaluation/design_evaluation.hpp"
#include "report/options.hpp"

namespace rf::report {

// JSON whose reals are single precision, so every number is written with
// the shortest digits that read back as the same float.
using Json = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

// The version of the JSON both kinds of report print, as docs/report.schema.json
// describes it: the major number changes when a key is renamed or removed,
// the minor one when keys are added.
inline constexpr const char* kJsonSchemaVersion = "3.0";

// Every number of the report: inputs, DESIGN, dimension report, profile,
// aperture table, feed and losses, the beamwidth sweep and its least total
// loss, and the pattern.
Json jsonReport(const EvaluationRequest& options, const DesignEvaluation& study);

// The DESIGN record as the dialog holds it: lengths in the design's unit,
// angles in radians.
Json designJson(const DESIGN& d);

// The dimension report's lines: key, the dialog's label, value and printed field.
Json dimensionReportJson(const DESIGN& d);
Json dimensionReportJson(const std::vector<DimensionLine>& table);

// One feed of a beamwidth search: beamwidth and its losses, dB.
Json lossRowJson(const SweepRow& row);

}  // namespace rf::report

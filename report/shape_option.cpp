/*
 * Turns the text of --shape into a shaping target and words the messages about shaping.
 * shapeTarget tells the three forms apart and passes a table's path to tableTarget; both return
 * empty with `problem` filled on a failure, so the result has to be tested before use. Only the
 * form of the text and the taper's range are checked here. A table with no rows or with falling
 * radii still gets through, and targetFaultText has the words for such faults.
 */
#include "report/shape_option.hpp"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "reading/number_reader.hpp"

namespace rf::report {
namespace {

std::optional<shaping::Target> tableTarget(const std::string& path, std::string& problem) {
  std::ifstream in(path);
  if (!in) {
    problem = "--shape table: cannot read " + path;
    return std::nullopt;
  }
  shaping::Target t{shaping::Target::Law::Table, 0.0, {}};
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // Cutting before the split lets a remark follow the numbers. A line left blank is skipped
    // below but has been counted, so the message gives the line's true place in the file.
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string first, second, extra;
    if (!(words >> first)) continue;
    const std::optional<double> fraction = readRealAsDouble(first);
    const std::optional<double> amplitude = (words >> second) ? readRealAsDouble(second) : std::nullopt;
    // A third word spoils the row: "0.5 0.9 1" is refused, not cut to two numbers.
    if (!fraction || !amplitude || (words >> extra)) {
      problem = "--shape table " + path + ": line " + std::to_string(number) +
                " is not two numbers (radius / main radius, relative amplitude)";
      return std::nullopt;
    }
    t.table.emplace_back(*fraction, *amplitude);
  }
  return t;
}

}  // namespace

std::optional<shaping::Target> shapeTarget(const std::string& text, std::string& problem) {
  if (text == "uniform") return shaping::Target{shaping::Target::Law::Uniform, 0.0, {}};
  if (text.rfind("taper:", 0) == 0) {
    const auto db = readRealAsDouble(text.substr(6));
    // Both ends pass, and a NaN fails the comparisons.
    if (db && *db >= 0.0 && *db <= 60.0) return shaping::Target{shaping::Target::Law::Taper, *db, {}};
    problem = "--shape taper:DB needs DB from 0 to 60 (the rim's level below the centre, dB)";
    return std::nullopt;
  }
  // A bare "table:" has no path and falls through to the general message.
  if (text.rfind("table:", 0) == 0 && text.size() > 6) return tableTarget(text.substr(6), problem);
  problem = "--shape " + text + ": uniform, taper:DB or table:FILE";
  return std::nullopt;
}

std::string fitErrorText(double fitError, const evaluation::EvaluationRequest& r) {
  char text[200];
  std::snprintf(text, sizeof text,
                "ringfocus-report: CAD export: the shaped meridians are cubic B-splines within %.2g %s of the "
                "synthesised surfaces\n",
                fitError, std::string(unitName(r.inputs.unit)).c_str());
  return text;
}

std::string targetFaultText(shaping::TargetFault fault, double innerFraction) {
  using enum shaping::TargetFault;
  switch (fault) {
    case TaperNotPositive:
      return "the taper must be 0 dB or more";
    case TableTooShort:
      return "the table needs two rows at least";
    case TableNotIncreasing:
      return "the table's radius fractions must increase from row to row";
    case TableNotCovering: {
      std::ostringstream s;
      s << "the table must cover the lit aperture, from the subreflector's radius (" << innerFraction
        << " of the main reflector's) to the rim (1)";
      return s.str();
    }
    case AmplitudeNotPositive:
      return "every amplitude must be a finite number greater than 0: where the target has no power, geometrical "
             "optics would need the rays to cross";
    case None:
      break;
  }
  return {};
}

}  // namespace rf::report

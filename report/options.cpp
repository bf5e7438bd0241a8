#include "report/options.hpp"

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string_view>

#include "geometry/units.hpp"

namespace rf::report {
namespace {

constexpr std::string_view kVersion = "ringfocus-report 1.0";

const char* const kFooter = R"(The report holds the design's inputs and dimension report (the numbers the
ringfocus dialog prints), a to-scale cross-section with traced rays, the
subreflector profile, the aperture amplitude, the spillover, taper and total
loss against feed beamwidth with the beamwidth of least total loss, and, with
--frequency, the far-field pattern in dBi with the directivity.

Defaults:
  --feed-level  10 dB. The level applies to the given feed and to the loss
                sweep, which runs over feed beamwidths around the angle the
                subreflector subtends at the feed.
  --unit        m. The unit names the lengths typed and sets the wavelength.
  -o            none: the HTML goes to standard output; with --json only the
                JSON goes to standard output and the HTML is written only
                when -o is given.
Without --feed-beamwidth the feed of least total loss stands in for the feed
in the aperture amplitude and the pattern. In the JSON the DESIGN fields are
as the dialog holds them: lengths in the design's unit, angles in radians.

CAD models (--step, --stl): both reflectors as surfaces of revolution about
the antenna axis, the parts "main reflector" and "subreflector", in the
design's unit. The axis is +Z, x is the radius and z the height above the
vertex plane (the plane of the main reflector's inner edge), as the dialog
prints them. The main reflector reflects on its upper (+Z) side, towards the
subreflector; the subreflector on its lower side, towards the feed.
  --thickness       makes each part a solid whose back is offset by T along
                    the normal, away from the reflecting side.
  --with-extension  continues the subreflector past its rim over the knots
                    the profile keeps.
  --stl-tolerance   is 0.05 mm, converted to the design's unit, unless given.

Exit status: 0 when the report is written, 1 when the design has no solution
(the reason is printed) or the output cannot be written, 2 for bad options.

Example:
  ringfocus-report --focal 40 --diameter 100 --sub-diameter 10 --fd 0.5 \
      --feed-beamwidth 100 --feed-level 10 --frequency 10 -o report.html)";

// A decimal number rounded once, straight to single precision, as the dialog
// reads its answers; empty when the text is not a whole finite number.
std::optional<float> readReal(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const float value = std::strtof(text.c_str(), &end);
  if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(value)) return std::nullopt;
  return value;
}

// A validator accepting a number for which `fits` holds; `need` says what
// else the number must be.
CLI::Validator numberCheck(std::function<bool(float)> fits, const std::string& need) {
  return CLI::Validator(
      [fits, need](std::string& text) -> std::string {
        const std::optional<float> value = readReal(text);
        if (!value) return "'" + text + "' is not a number";
        if (!fits(*value)) return "'" + text + "' must be " + need;
        return {};
      },
      "");
}

float valueOf(const std::string& text) { return readReal(text).value_or(0.0f); }

int unitIndexOf(const std::string& name) {
  for (std::size_t i = 0; i < UNITTAB.size(); ++i) {
    if (unitName(static_cast<int>(i)) == name) return static_cast<int>(i);
  }
  return -1;
}

struct OptionTexts {
  std::string focal, diameter, subDiameter, fd, beamwidth, level, frequency, unit = "m";
  std::string thickness, stlTolerance;
};

void addOptions(CLI::App& app, OptionTexts& t, ReportOptions& o) {
  const auto positive = numberCheck([](float v) { return v > 0.0f; }, "greater than 0");
  app.add_option("--focal", t.focal, "Main reflector focal length")->type_name("LENGTH")->required()->check(positive);
  app.add_option("--diameter", t.diameter, "Main reflector diameter")->type_name("LENGTH")->required()->check(positive);
  app.add_option("--sub-diameter", t.subDiameter, "Subreflector diameter")
      ->type_name("LENGTH")
      ->required()
      ->check(positive);
  app.add_option("--fd", t.fd, "Effective f/D, or minus the feed's full subtended angle in degrees")
      ->type_name("NUMBER")
      ->required()
      ->check(numberCheck([](float v) { return v != 0.0f; }, "a ratio above 0 or minus an angle"));
  app.add_option("--feed-beamwidth", t.beamwidth, "Feed's full beamwidth, degrees")
      ->type_name("DEGREES")
      ->check(numberCheck([](float v) { return v > 0.0f && v < 360.0f; }, "between 0 and 360 degrees"));
  app.add_option("--feed-level", t.level, "Feed pattern level at the beamwidth edge, dB (default 10)")
      ->type_name("DB")
      ->check(numberCheck([](float v) { return v != 0.0f; }, "a level other than 0 dB"));
  app.add_option("--frequency", t.frequency, "Frequency, GHz: adds the far-field pattern")
      ->type_name("GHZ")
      ->check(numberCheck([](float v) { return v > 0.0f; }, "greater than 0"));
  app.add_option("--unit", t.unit, "Length unit of the design: in, ft, mm or m (default m)")
      ->type_name("UNIT")
      ->check(CLI::IsMember({"in", "ft", "mm", "m"}));
  app.add_option("-o,--output", o.outputFile, "Write the HTML report to FILE (default: standard output)")
      ->option_text("FILE");
  app.add_flag("--json", o.json, "Print every number of the report as JSON on standard output");
  app.add_option("--step", o.stepFile, "Write a STEP model (AP214) of both reflectors to FILE")->option_text("FILE");
  app.add_option("--stl", o.stlFile, "Write an STL mesh of both reflectors to FILE")->option_text("FILE");
  app.add_option("--thickness", t.thickness, "Make each part a solid this thick (design's unit)")
      ->type_name("LENGTH")
      ->check(positive);
  app.add_flag("--with-extension", o.withExtension, "Continue the subreflector past its rim as the profile does");
  app.add_option("--stl-tolerance", t.stlTolerance, "Chord tolerance of the STL mesh (default 0.05 mm)")
      ->type_name("LENGTH")
      ->check(positive);
  app.set_version_flag("--version", std::string(kVersion));
}

ReportOptions convert(const OptionTexts& t, ReportOptions o) {
  o.focal = valueOf(t.focal);
  o.diameter = valueOf(t.diameter);
  o.subDiameter = valueOf(t.subDiameter);
  o.fdEntry = valueOf(t.fd);
  if (!t.beamwidth.empty()) o.feedBeamwidth = valueOf(t.beamwidth);
  if (!t.level.empty()) o.feedLevel = valueOf(t.level);
  if (!t.frequency.empty()) o.frequency = valueOf(t.frequency);
  o.unitIndex = unitIndexOf(t.unit);
  if (!t.thickness.empty()) o.thickness = valueOf(t.thickness);
  if (!t.stlTolerance.empty()) o.stlTolerance = valueOf(t.stlTolerance);
  return o;
}

}  // namespace

std::string unitName(int unitIndex) {
  std::string label(UNITTAB[static_cast<std::size_t>(unitIndex)].label);
  label.erase(0, label.find_first_not_of(' '));
  label.erase(label.find_last_not_of(' ') + 1);
  return label;
}

ParsedCommandLine parseCommandLine(int argc, const char* const* argv) {
  CLI::App app("Design report of a displaced-axis single-offset Cassegrain (ring-focus) antenna.", "ringfocus-report");
  app.footer(kFooter);
  OptionTexts texts;
  ReportOptions options;
  addOptions(app, texts, options);
  ParsedCommandLine result;
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    result.out = app.help();
    return result;
  } catch (const CLI::CallForVersion&) {
    result.out = std::string(kVersion) + "\n";
    return result;
  } catch (const CLI::ParseError& e) {
    result.status = kStatusUsage;
    result.err = "ringfocus-report: " + std::string(e.what()) + "\nRun with --help for more information.\n";
    return result;
  }
  result.options = convert(texts, options);
  return result;
}

}  // namespace rf::report

#include "report/options.hpp"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string_view>
#include <tuple>

#include "geometry/classical.hpp"
#include "geometry/units.hpp"
#include "po/validity.hpp"
#include "reading/number_reader.hpp"
#include "reading/range.hpp"
#include "report/nice_numbers.hpp"

namespace rf::report {
namespace {

using evaluation::DesignInputs;

constexpr std::string_view kVersion = "ringfocus-report " RINGFOCUS_VERSION;
constexpr std::size_t kMaxStudyDesigns = 100000;  // half a minute or so
constexpr int kMostThreads = 256;                 // far past the cores, short of what a process may start

const char* const kFooter = R"(The report holds the design's inputs and dimension report (the numbers the
ringfocus dialog prints), a to-scale cross-section with traced rays, the
subreflector profile, the aperture amplitude, the spillover, taper and total
loss against feed beamwidth with the beamwidth of least total loss, and, with
--frequency, the far-field pattern in dBi with the directivity. --po adds a
physical-optics analysis of feed, subreflector, main reflector and blockage
(patterns, diffraction loss, spillover).

Physical optics: after two check levels below density 1 the sampling is
raised through densities 1, 1.5, 2, 3, 4, 6, 8 until the figures settle over
three successive levels, each with more nodes in every dimension than the one
before (directivity within 0.005 dB, main-reflector intercept and power ratio
within 0.002); --po-density fixes it instead (0.75 at least: below, results
are meaningless). The result is
judged: power ratio outside 0.98 to 1.02, aperture efficiency above 1, a
far-field-only feed closer to the subreflector than 2d^2/wavelength, a
subreflector under 5 wavelengths across, sampling not converged; each is a
warning on standard error, in the JSON's "warnings" and in the HTML.
  --feed-model cosq      the report's cos^q(psi/2) feed, a far-field
                         pattern used at every distance (the default).
  --feed-model gaussian  a Gaussian beam (complex source point), exact at
                         any distance: --feed-waist RADIUS[,POSITION] (the
                         waist POSITION beyond the feed point, default 0)
                         or --feed-taper DB,ANGLE (DB below 0 at ANGLE).
  --feed-model horn      a corrugated horn (HE11 aperture radiated by its
                         currents), exact at any distance in front of it:
                         --feed-horn RADIUS,SLANT (SLANT 0: plane aperture);
                         --feed-phase-centre Z puts its aperture Z beyond
                         the feed point, 'fit' (default) puts its fitted
                         phase centre on the feed point.
  --feed-model table     a far-field pattern from --feed-pattern FILE: a
                         .cut file (polar cuts, ICOMP 3, phi 0 and 90) or
                         a .csv file (theta, E dB, E phase, H dB, H phase
                         [, 45-degree cross-polar dB, phase]), used at
                         every distance like cosq; --feed-phase-centre as
                         for the horn, for the file's origin.
  --cut FILE             writes the far field at phi 0, 45 and 90, co- and
                         cross-polar, |E|^2 the directivity, as .cut cuts.
Lengths in the design's unit, angles in degrees. A model other than cosq
also gives the GO feed losses, pattern and directivity (its amplitude over
the aperture); the search for the beamwidth of least loss stays a cos^q one.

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

The HTML goes to standard output only when nothing else is asked for: no -o,
--json, --csv, --step, --stl or file of the design package.

Design package: each file is the one the ringfocus dialog writes for the
same design and answers, byte for byte: the surface tables are its TICRA
files, the TOR files its CHAMP spline files, and the machining file holds
the machining table's header and rows as the dialog prints them. START, STOP
and STEP are diameters in the design's unit, N counts points, and UNIT is the
dialog's length-units answer (1 in, 2 ft, 3 mm, 4 m), which only labels the
TOR file.

Trade study: --sub-diameters and --fd-entries give ranges A:B:STEP (A, A+STEP,
... up to B; f/D entries below 0 are minus the feed's full angle in degrees),
and every combination on the one main reflector is designed; a range may
stand in for either --sub-diameter or --fd. Each design gets the dimension
report, the subtended angle and the feed of least total loss at
--feed-level with its spillover, taper and total loss, and with --frequency
the directivity and the aperture efficiency. The HTML holds the designs
sorted by total loss and a heat map of the total loss over subreflector
diameter and f/D entry with the best design marked; --csv writes one row
per design with a header naming each column's unit, and --json prints it
all. Designs without a solution, or whose figures are not finite numbers,
are listed with the reason; a design whose best feed lies at an end of the
searched beamwidths is marked in the note column and neither ranked nor
picked. A range holds at most 1000 values and a study at most 100000
designs.
  --po         analyses every ranked design by physical optics (its feed of
               least total loss as a cos^q feed, sampling raised until
               converged, the far field on the axis) and ranks the study by
               PO directivity; the HTML shows each design's GO and PO rank.
  --po-best K  does so for the K designs of least total loss only.
  --threads N  runs N designs at once (default: one per core), each on
               one thread.
  --shard K/N  computes the K-th of N equal contiguous parts of the study
               and writes it with --csv and --json; each file names the
               study and the part.
  --merge PART...  joins the parts' JSON files, in any order, into the
               study as one run writes it (HTML, --csv, --json); the parts'
               CSV files give the CSV alone. Missing or repeated parts, or
               parts of different studies, are refused.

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

Geometries: --geometry cassegrain or gregorian designs the classical
on-axis antenna from the same four inputs (tan(theta_m/2) = D/4F, M =
tan(theta_m/2)/tan(theta_f/2), e = (M+1)/(M-1) or (M-1)/(M+1)), heights
above the main reflector's vertex; its blocked centre adds a blockage loss.
--main-hole-radius sets the main reflector's inner radius for GO and PO;
--no-blockage leaves the blockage currents out of the PO far field and
reports the directivity with them beside. --compare-geometries lights all
three geometries with one feed and writes them side by side.

Tolerances: --tolerance-sweep moves the feed or the subreflector by each
offset and analyses the antenna by physical optics: feed-axial and sub-axial
along the axis (positive away from the main reflector), feed-lateral and
sub-lateral along x in the E plane (design's unit), sub-tilt turns the
subreflector about the axis through its vertex normal to the E plane
(degrees, its axis towards +x). A lateral offset or a tilt squints the
beam: the gain is at the beam's peak, found in the E plane, beside the gain
on the axis and the squint; the main reflector's field is expanded in
azimuthal modes, as many as the offset needs.

Files: every output is written to a temporary file beside it and renamed
into place only when complete, so a failed write leaves the old file (or
none). Two outputs naming the same file, or a folder that does not exist,
are refused before any work. STL files are in millimetres whatever --unit.

Limits: work is estimated before it starts and refused past 1e6 rows of a
package file, 1e6 STL facets, or 3e10 near-field kernel evaluations and 1e10
far-field terms of physical optics (a band's frequencies, a sweep's offsets
and the antenna as built counted together; the automatic sampling also needs
density 1 within 8e9 kernels); --no-limits lifts them. A feed or
subreflector moved where it cannot stand, a hole that leaves less than a
wavelength of reflector, or struts over half the aperture are refused. On
a terminal a step that runs longer than two seconds shows a progress line on
standard error (with --progress, lines every 10 s off a terminal too). A
figure that is not a finite number is never printed as a result.

Exit status: 0 when the report is written, 1 when the design has no
(usable) solution (the reason is printed) or an output cannot be written, 2
for bad options, outputs that clash or cannot be placed, and work past a
limit. A trade study is written whether or not its designs have solutions.)";

const char* const kExamples = R"(Examples:
  ringfocus-report --focal 40 --diameter 100 --sub-diameter 10 --fd 0.5 \
      --feed-beamwidth 100 --feed-level 10 --frequency 10 -o report.html
  ringfocus-report --focal 40 --diameter 100 --sub-diameter 10 --fd 0.5 \
      --machining machining.txt 0 10 1 --sub-table sub.dat 0 10 21 \
      --sub-tor sub.tor 4 0 10 21 --main-tor main.tor 4 10 100 46
  ringfocus-report --focal 40 --diameter 100 --sub-diameters 6:14:0.5 \
      --fd-entries 0.3:0.7:0.05 --frequency 12 --csv study.csv -o study.html
  ringfocus-report --focal 40 --diameter 100 --sub-diameters 6:14:0.5 \
      --fd-entries 0.3:0.7:0.05 --unit in --frequency 12 --po-best 10 \
      --shard 2/4 --json > part-2.json
  ringfocus-report --merge part-*.json --csv study.csv -o study.html)";

// The help's closing text: the footer, the warning codes from their one
// table, the examples.
std::string footerText() {
  std::string codes = "\n\nWarning codes (in the JSON's \"warnings\"):\n";
  for (const po::WarningCode& w : po::kWarningCodes) {
    std::string line = "  " + std::string(w.code);
    line.resize(std::max<std::size_t>(line.size() + 1, 31), ' ');
    codes += line + std::string(w.meaning) + "\n";
  }
  return kFooter + codes + "\n" + kExamples;
}

// A validator accepting a number for which `fits` holds; `need` says what
// else the number must be.
CLI::Validator numberCheck(std::function<bool(float)> fits, const std::string& need) {
  return CLI::Validator(
      [fits, need](std::string& text) -> std::string {
        const std::optional<float> value = readReal(text);
        if (!value) return "'" + text + "' is not a number";
        if (!std::isfinite(*value)) return "'" + text + "' is beyond single precision";
        if (!fits(*value)) return "'" + text + "' must be " + need;
        return {};
      },
      "");
}

// A validator accepting a whole number of 1 or more.
CLI::Validator integerCheck() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        const std::optional<int> value = readInteger(text);
        return value && *value >= 1 ? std::string() : "'" + text + "' must be a whole number of 1 or more";
      },
      "");
}

// A validator refusing an empty file name, which would otherwise mean no
// file at all.
CLI::Validator fileName() {
  return CLI::Validator(
      [](std::string& text) -> std::string { return text.empty() ? "an empty file name names no file" : ""; }, "");
}

// A validator accepting a thread count the system can start: 1 to
// kMostThreads.
CLI::Validator threadsCheck() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        const std::optional<int> value = readInteger(text);
        if (value && *value >= 1 && *value <= kMostThreads) return {};
        return "'" + text + "' must be a whole number from 1 to " + std::to_string(kMostThreads);
      },
      "");
}

// A typed number that names a finite value.
std::optional<float> finiteReal(const std::string& text) {
  const std::optional<float> value = readReal(text);
  return value && std::isfinite(*value) ? value : std::nullopt;
}

float valueOf(const std::string& text) { return finiteReal(text).value_or(0.0f); }

std::string shortestDecimal(float value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

struct OptionTexts {
  std::string focal, diameter, subDiameter, fd, beamwidth, level, frequency, poDensity, unit = "m";
  std::string subDiameters, fdEntries, poBest, shard, threads, band, surfaceRms, struts, feedOffset, subOffset, subTilt;
  std::vector<std::string> tolerance;
  std::vector<std::string> machining, subTable, mainTable, subTor, mainTor;
  std::string thickness, stlTolerance;
  std::string geometry = "ring-focus", mainHoleRadius;
  bool noBlockage = false;
  FeedOptionTexts feed;
};

// The trade study's ranges, which every option of a single design excludes.
struct StudyRanges {
  CLI::Option* subDiameters;
  CLI::Option* fdEntries;

  CLI::Option* exclude(CLI::Option* singleDesignOption) const {
    return singleDesignOption->excludes(subDiameters)->excludes(fdEntries);
  }
};

void addPackageOptions(CLI::App& app, OptionTexts& t, const StudyRanges& ranges) {
  const auto fileOption = [&](const char* name, std::vector<std::string>& words, const char* what, const char* fields,
                              int count) {
    ranges.exclude(app.add_option(name, words, what)->expected(count)->option_text(fields)->group("Design package"));
  };
  fileOption("--machining", t.machining, "Write the subreflector machining table to FILE", "FILE START STOP STEP", 4);
  fileOption("--sub-table", t.subTable, "Write the subreflector surface table to FILE", "FILE START STOP N", 4);
  fileOption("--main-table", t.mainTable, "Write the main reflector surface table to FILE", "FILE START STOP N", 4);
  fileOption("--sub-tor", t.subTor, "Write the subreflector TOR spline file to FILE", "FILE UNIT START STOP N", 5);
  fileOption("--main-tor", t.mainTor, "Write the main reflector TOR spline file to FILE", "FILE UNIT START STOP N", 5);
}

void addCadOptions(CLI::App& app, OptionTexts& t, ReportOptions& o, const StudyRanges& ranges) {
  const auto positive = numberCheck([](float v) { return v > 0.0f; }, "greater than 0");
  ranges.exclude(app.add_option("--step", o.stepFile, "Write a STEP model (AP214) of both reflectors to FILE")
                     ->option_text("FILE")
                     ->check(fileName())
                     ->group("CAD export"));
  CLI::Option* stl = ranges.exclude(app.add_option("--stl", o.stlFile, "Write an STL mesh of both reflectors to FILE")
                                        ->option_text("FILE")
                                        ->check(fileName())
                                        ->group("CAD export"));
  ranges.exclude(app.add_option("--thickness", t.thickness, "Make each part a solid this thick (design's unit)")
                     ->type_name("LENGTH")
                     ->check(positive)
                     ->group("CAD export"));
  ranges.exclude(
      app.add_flag("--with-extension", o.withExtension, "Continue the subreflector past its rim as the profile does")
          ->group("CAD export"));
  ranges.exclude(app.add_option("--stl-tolerance", t.stlTolerance, "Chord tolerance of the STL mesh (default 0.05 mm)")
                     ->type_name("LENGTH")
                     ->check(positive)
                     ->needs(stl)
                     ->group("CAD export"));
}

StudyRanges addStudyOptions(CLI::App& app, OptionTexts& t, ReportOptions& o) {
  const char* group = "Trade study";
  StudyRanges ranges{
      app.add_option("--sub-diameters", t.subDiameters, "Trade study over subreflector diameters A, A+STEP, ... B")
          ->type_name("A:B:STEP")
          ->group(group),
      app.add_option("--fd-entries", t.fdEntries, "Trade study over f/D entries A, A+STEP, ... B")
          ->type_name("A:B:STEP")
          ->group(group)};
  app.add_option("--csv", o.csvFile, "Write the trade study's table, or the band's, to FILE")
      ->option_text("FILE")
      ->check(fileName())
      ->group(group);
  app.add_option("--po-best", t.poBest, "Analyse the study's K designs of least total loss by physical optics")
      ->type_name("K")
      ->check(integerCheck())
      ->group(group);
  app.add_option("--shard", t.shard, "Compute only the K-th of N equal parts of the study (--csv, --json)")
      ->type_name("K/N")
      ->group(group);
  app.add_option("--merge", o.mergeParts, "Join the parts' JSON (or CSV) files into the whole study")
      ->option_text("PART...")
      ->group(group);
  return ranges;
}

// The antenna's optics, the main reflector's hole, and the comparison of
// the three geometries.
void addGeometryOptions(CLI::App& app, OptionTexts& t, ReportOptions& o, const StudyRanges& ranges, CLI::Option* po) {
  CLI::Option* geometry = app.add_option("--geometry", t.geometry, "ring-focus (default), cassegrain or gregorian")
                              ->type_name("GEOMETRY")
                              ->check(CLI::IsMember({"ring-focus", "cassegrain", "gregorian"}))
                              ->group("Geometry");
  ranges.exclude(app.add_option("--main-hole-radius", t.mainHoleRadius,
                                "The main reflector's inner radius (default: the subreflector's), for GO and PO")
                     ->type_name("LENGTH")
                     ->check(numberCheck([](float v) { return v >= 0.0f; }, "0 or greater"))
                     ->group("Geometry"));
  app.add_flag("--no-blockage", t.noBlockage,
               "Leaves the blockage currents on the subreflector out of the PO far field (needs --po)")
      ->needs(po)
      ->group("Geometry");
  ranges.exclude(app.add_flag("--compare-geometries", o.compareGeometries,
                              "Ring-focus, Cassegrain and Gregorian side by side for the same inputs and feed")
                     ->excludes(geometry)
                     ->group("Geometry"));
}

// --merge takes the study from its parts: it allows only the outputs.
void excludeFromMerge(CLI::App& app) {
  CLI::Option* merge = app.get_option("--merge");
  const std::vector<CLI::Option*> allowed = {merge,
                                             app.get_option("-o"),
                                             app.get_option("--json"),
                                             app.get_option("--csv"),
                                             app.get_help_ptr(),
                                             app.get_option("--version")};
  for (CLI::Option* option : app.get_options()) {
    if (std::find(allowed.begin(), allowed.end(), option) == allowed.end()) merge->excludes(option);
  }
}

// What physical optics of a single design has that the study's has not.
void excludeFromStudy(CLI::App& app, const StudyRanges& ranges) {
  for (const char* name : {"--po-density", "--feed-model", "--feed-waist", "--feed-taper", "--feed-horn",
                           "--feed-pattern", "--feed-phase-centre", "--cut"})
    ranges.exclude(app.get_option(name));
  app.get_option("--shard")->excludes(app.get_option("-o"));
}

void addOptions(CLI::App& app, OptionTexts& t, ReportOptions& o) {
  const auto positive = numberCheck([](float v) { return v > 0.0f; }, "greater than 0");
  const StudyRanges ranges = addStudyOptions(app, t, o);
  app.add_option("--focal", t.focal, "Main reflector focal length (required)")->type_name("LENGTH")->check(positive);
  app.add_option("--diameter", t.diameter, "Main reflector diameter (required)")->type_name("LENGTH")->check(positive);
  app.add_option("--sub-diameter", t.subDiameter, "Subreflector diameter (or --sub-diameters)")
      ->type_name("LENGTH")
      ->check(positive)
      ->excludes(ranges.subDiameters);
  app.add_option("--fd", t.fd, "Effective f/D, or minus the feed's full subtended angle in degrees (or --fd-entries)")
      ->type_name("NUMBER")
      ->check(numberCheck([](float v) { return v != 0.0f; }, "a ratio above 0 or minus an angle"))
      ->excludes(ranges.fdEntries);
  ranges.exclude(app.add_option("--feed-beamwidth", t.beamwidth, "Feed's full beamwidth, degrees")
                     ->type_name("DEGREES")
                     ->check(numberCheck([](float v) { return v > 0.0f && v < 360.0f; }, "between 0 and 360 degrees")));
  app.add_option("--feed-level", t.level, "Feed pattern level at the beamwidth edge, dB (default 10)")
      ->type_name("DB")
      ->check(numberCheck([](float v) { return v != 0.0f; }, "a level other than 0 dB"));
  CLI::Option* frequency = app.add_option("--frequency", t.frequency, "Frequency, GHz: adds the far-field pattern")
                               ->type_name("GHZ")
                               ->check(numberCheck([](float v) { return v > 0.0f; }, "greater than 0"));
  CLI::Option* po =
      app.add_flag("--po", o.design.po, "Adds the physical-optics analysis of the whole antenna (needs --frequency)");
  app.get_option("--po-best")->needs(frequency)->excludes(po);
  app.add_option("--threads", t.threads, "Threads of the physical optics (default: one per core)")
      ->type_name("N")
      ->check(threadsCheck());
  ranges.exclude(app.add_option("--frequencies", t.band,
                                "Physical optics at frequencies A, A+STEP, ... B GHz: directivity, efficiency, "
                                "diffraction loss, cross-polar peak and return loss against frequency")
                     ->type_name("A:B:STEP"));
  app.add_option("--surface-rms", t.surfaceRms,
                 "Surface errors (rms, normal to the surface, design's unit) of the main reflector and the "
                 "subreflector (default: the main's) for the gain budget")
      ->type_name("MAIN[,SUB]")
      ->group("Gain budget");
  app.add_option("--struts", t.struts,
                 "Struts for the gain budget: N of width WIDTH from the main reflector at FOOT_RADIUS to the "
                 "subreflector's rim, the first at ANGLE degrees from the E plane (default 0)")
      ->type_name("N,WIDTH,FOOT_RADIUS[,ANGLE]")
      ->group("Gain budget");
  app.add_option("--feed-offset", t.feedOffset,
                 "The feed as built: moved AXIAL along the axis (away from the main reflector) and LATERAL along x "
                 "in the E plane (design's unit), analysed by physical optics for the gain budget (needs --po)")
      ->type_name("AXIAL[,LATERAL]")
      ->group("Gain budget");
  app.add_option("--sub-offset", t.subOffset,
                 "The subreflector as built: moved AXIAL along the axis and LATERAL along x (design's unit), for the "
                 "gain budget (needs --po)")
      ->type_name("AXIAL[,LATERAL]")
      ->group("Gain budget");
  app.add_option("--sub-tilt", t.subTilt,
                 "The subreflector as built: tilted about its vertex towards +x, degrees, for the gain budget (needs "
                 "--po)")
      ->type_name("DEGREES")
      ->group("Gain budget");
  ranges.exclude(app.add_option("--tolerance-sweep", t.tolerance,
                                "Gain and squint against an offset of the feed or the subreflector by physical "
                                "optics: along the axis, along x in the E plane (lateral), or the subreflector "
                                "tilted about its vertex (degrees); with the offsets that cost 0.1 and 0.5 dB "
                                "(needs --po)")
                     ->expected(2)
                     ->option_text("feed-axial|sub-axial|feed-lateral|sub-lateral|sub-tilt A:B:STEP")
                     ->group("Gain budget"));
  app.add_option("--po-density", t.poDensity, "Fixes the physical-optics sampling (default: raised until converged)")
      ->type_name("X")
      ->check(numberCheck([](float v) { return v >= 0.75f && v <= 20.0f; }, "between 0.75 and 20"));
  app.add_option("--unit", t.unit, "Length unit of the design: in, ft, mm or m (default m)")
      ->type_name("UNIT")
      ->check(CLI::IsMember({"in", "ft", "mm", "m"}));
  app.add_option("-o,--output", o.outputFile, "Write the HTML report to FILE (default: standard output)")
      ->option_text("FILE")
      ->check(fileName());
  app.add_flag("--json", o.json, "Print every number of the report as JSON on standard output");
  app.add_flag("--progress", o.progress,
               "Progress lines on standard error even off a terminal, every 10 s (for logs and batch jobs)");
  app.add_flag("--no-limits", o.noLimits, "Take on work past the limits on rows, facets and physical-optics effort");
  app.set_version_flag("--version", std::string(kVersion));
  addPackageOptions(app, t, ranges);
  addCadOptions(app, t, o, ranges);
  addGeometryOptions(app, t, o, ranges, po);
  addFeedOptions(app, t.feed);
  excludeFromStudy(app, ranges);
  excludeFromMerge(app);
}

// The answers of one package file: FILE, then UNIT when `withUnit`, then
// START, STOP and STEP (or N when `counted`).
struct FileAnswers {
  std::string file;
  LengthUnit unit = LengthUnit::Inch;
  float start = 0.0f, stop = 0.0f, step = 0.0f;
  int count = 0;
};

std::optional<FileAnswers> readFileAnswers(const std::string& name, const std::vector<std::string>& words,
                                           bool withUnit, bool counted, std::string& problem) {
  FileAnswers a;
  const std::size_t expected = withUnit ? 5 : 4;
  const std::size_t first = withUnit ? 2 : 1;
  if (words.size() != expected || words[0].empty()) {
    problem = name + " needs a file name and " + std::to_string(expected - 1) + " numbers, once";
    return std::nullopt;
  }
  a.file = words[0];
  const std::optional<LengthUnit> unit = withUnit ? unitNamed(words[1]) : std::optional(LengthUnit::Inch);
  const std::optional<float> start = finiteReal(words[first]), stop = finiteReal(words[first + 1]);
  const std::optional<float> step = counted ? std::optional<float>(0.0f) : finiteReal(words[first + 2]);
  const std::optional<int> count = counted ? readInteger(words[first + 2]) : std::optional<int>(0);
  if (!unit) {
    problem = name + ": UNIT '" + words[1] + "' must be 1 (in), 2 (ft), 3 (mm) or 4 (m), or the unit's name";
  } else if (!start || !stop || !step) {
    problem = name + ": START, STOP" + (counted ? "" : " and STEP") + " must be numbers";
  } else if (!count) {
    problem = name + ": N '" + words[first + 2] + "' must be a whole number";
  } else {
    a.unit = *unit;
    a.start = *start;
    a.stop = *stop;
    a.step = *step;
    a.count = *count;
    return a;
  }
  return std::nullopt;
}

std::optional<SurfaceRequest> surfaceRequest(const std::string& name, const std::vector<std::string>& words,
                                             bool withUnit, std::string& problem) {
  if (words.empty()) return std::nullopt;
  const std::optional<FileAnswers> a = readFileAnswers(name, words, withUnit, true, problem);
  if (!a) return std::nullopt;
  return SurfaceRequest{a->file, a->start, a->stop, a->count, a->unit};
}

PackageRequest packageRequest(const OptionTexts& t, std::string& problem) {
  PackageRequest p;
  if (!t.machining.empty()) {
    if (const auto a = readFileAnswers("--machining", t.machining, false, false, problem))
      p.machining = MachiningRequest{a->file, a->start, a->stop, a->step};
  }
  p.subTable = surfaceRequest("--sub-table", t.subTable, false, problem);
  p.subTor = surfaceRequest("--sub-tor", t.subTor, true, problem);
  p.mainTable = surfaceRequest("--main-table", t.mainTable, false, problem);
  p.mainTor = surfaceRequest("--main-tor", t.mainTor, true, problem);
  return p;
}

// One value of the design, or the range of the study that stands in for it.
std::vector<float> studyValues(const std::string& single, const std::string& range, const std::string& names,
                               std::string& problem) {
  if (!range.empty()) return readRange(range, problem);
  if (single.empty()) problem = names;
  return {};
}

void convertStudy(const OptionTexts& t, ReportOptions& o, std::string& problem) {
  o.subDiameters = studyValues(t.subDiameter, t.subDiameters,
                               "--sub-diameter is required (or --sub-diameters A:B:STEP for a trade study)", problem);
  if (!problem.empty()) return;
  if (!o.subDiameters.empty() && !(o.subDiameters.front() > 0.0f)) {
    problem = "--sub-diameters: every diameter must be greater than 0";
    return;
  }
  o.fdEntries =
      studyValues(t.fd, t.fdEntries, "--fd is required (or --fd-entries A:B:STEP for a trade study)", problem);
  if (!problem.empty()) return;
  if (o.subDiameters.empty() != o.fdEntries.empty()) {
    if (o.subDiameters.empty()) o.subDiameters = {o.design.inputs.subDiameter};
    if (o.fdEntries.empty()) o.fdEntries = {o.design.inputs.fdEntry};
  }
  if (o.subDiameters.size() * o.fdEntries.size() > kMaxStudyDesigns)
    problem = "a trade study of more than " + std::to_string(kMaxStudyDesigns) + " designs is refused";
}

std::optional<evaluation::SurfaceRms> surfaceRms(const std::string& text, std::string& problem) {
  const std::vector<double> v = commaNumbers(text);
  if (v.empty() || v.size() > 2 || !(v[0] >= 0.0) || !(v.back() >= 0.0)) {
    problem = "--surface-rms: MAIN[,SUB], each 0 or more";
    return std::nullopt;
  }
  return evaluation::SurfaceRms{v[0], v.back()};
}

// A subreflector turned a right angle or more no longer faces the feed.
constexpr const char* kTiltRange = "DEGREES, less than 90 in size";
bool tiltInRange(double degrees) { return std::fabs(degrees) < 90.0; }

// --feed-offset, --sub-offset and --sub-tilt together; at most one of them
// leaves the body of revolution.
std::optional<evaluation::Alignment> alignment(const std::string& feed, const std::string& sub, const std::string& tilt,
                                               std::string& problem) {
  evaluation::Alignment a;
  for (const auto& [text, axial, lateral, option] : {std::tuple{&feed, &a.feedAxial, &a.feedLateral, "--feed-offset"},
                                                     std::tuple{&sub, &a.subAxial, &a.subLateral, "--sub-offset"}}) {
    if (text->empty()) continue;
    const std::vector<double> v = commaNumbers(*text);
    if (v.empty() || v.size() > 2) {
      problem = std::string(option) + ": AXIAL[,LATERAL]";
      return std::nullopt;
    }
    *axial = v[0];
    *lateral = v.size() > 1 ? v[1] : 0.0;
  }
  if (!tilt.empty()) {
    const std::vector<double> v = commaNumbers(tilt);
    if (v.size() != 1 || !tiltInRange(v[0])) {
      problem = "--sub-tilt: " + std::string(kTiltRange);
      return std::nullopt;
    }
    a.subTiltDeg = v[0];
  }
  if ((a.feedLateral != 0.0) + (a.subLateral != 0.0) + (a.subTiltDeg != 0.0) > 1) {
    problem = "--feed-offset, --sub-offset, --sub-tilt: one lateral offset or tilt at a time";
    return std::nullopt;
  }
  return a;
}

std::optional<evaluation::StrutRequest> strutRequest(const std::string& text, const DesignInputs& in,
                                                     std::string& problem) {
  const std::vector<double> v = commaNumbers(text);
  constexpr int kMostStruts = 16;
  if (v.size() < 3 || v.size() > 4 || !(v[0] >= 1.0 && v[0] <= kMostStruts && v[0] == std::floor(v[0])) ||
      !(v[1] > 0.0)) {
    problem = "--struts: N,WIDTH,FOOT_RADIUS[,ANGLE] with N a whole number from 1 to 16 and WIDTH greater than 0";
    return std::nullopt;
  }
  if (!(v[2] > 0.5 * in.subDiameter && v[2] <= 0.5 * in.diameter)) {
    problem =
        "--struts: FOOT_RADIUS must lie on the main reflector, past the subreflector's radius and within "
        "its rim";
    return std::nullopt;
  }
  return evaluation::StrutRequest{static_cast<int>(v[0]), v[1], v[2], v.size() > 3 ? v[3] : 0.0};
}

std::optional<evaluation::ToleranceRequest> toleranceRequest(const std::vector<std::string>& words,
                                                             std::string& problem) {
  const std::optional<evaluation::ToleranceKind> kind =
      words.size() == 2 ? evaluation::toleranceKindNamed(words[0]) : std::nullopt;
  if (!kind) {
    problem = "--tolerance-sweep: feed-axial, sub-axial, feed-lateral, sub-lateral or sub-tilt, then A:B:STEP";
    return std::nullopt;
  }
  std::vector<float> offsets = readRange(words[1], problem);
  if (!problem.empty()) {
    problem = "--tolerance-sweep: " + problem;
    return std::nullopt;
  }
  if (*kind == evaluation::ToleranceKind::SubTilt &&
      !std::all_of(offsets.begin(), offsets.end(), [](float v) { return tiltInRange(v); })) {
    problem = "--tolerance-sweep: sub-tilt: " + std::string(kTiltRange);
    return std::nullopt;
  }
  return evaluation::ToleranceRequest{*kind, offsets};
}

std::vector<float> bandFrequencies(const std::string& text, std::string& problem) {
  std::vector<float> band = readRange(text, problem);
  if (!problem.empty()) {
    problem = "--frequencies: " + problem;
  } else if (!(band.front() > 0.0f)) {
    problem = "--frequencies: every frequency must be greater than 0";
  }
  return band;
}

// The products only the ring-focus design has, a hole past the rim, and a
// comparison that writes no design's files.
std::string geometryConflicts(const ReportOptions& o) {
  const PackageRequest& p = o.package;
  const std::pair<const char*, bool> ringFocusOnly[] = {{"--machining", p.machining.has_value()},
                                                        {"--sub-tor", p.subTor.has_value()},
                                                        {"--main-tor", p.mainTor.has_value()},
                                                        {"--with-extension", o.withExtension}};
  const bool classical = o.design.inputs.geometry != Geometry::RingFocus;
  for (const auto& [option, given] : ringFocusOnly) {
    if (given && (classical || o.compareGeometries))
      return std::string(option) + " is a product of the ring-focus geometry's profile";
  }
  if (o.compareGeometries && (!p.empty() || !o.stepFile.empty() || !o.stlFile.empty() || !o.cutFile.empty()))
    return "--compare-geometries writes the comparison only: no package, CAD or --cut file";
  const EvaluationRequest& r = o.design;
  if (o.compareGeometries && (!r.band.empty() || r.surfaceRms || r.alignment || r.tolerance || !o.csvFile.empty()))
    return "--compare-geometries compares the geometries at one frequency: --frequencies, --csv, --surface-rms, "
           "--feed-offset, --sub-offset, --sub-tilt and --tolerance-sweep belong to a single design's report";
  if (o.design.struts && (classical || o.compareGeometries))
    return "--struts is built for the ring-focus geometry alone";
  const DesignInputs& in = o.design.inputs;
  if (o.design.mainHoleRadius && !(*o.design.mainHoleRadius < 0.5f * in.diameter))
    return "--main-hole-radius must be less than the main reflector's radius";
  return {};
}

// The part K/N of --shard: whole numbers, 1 <= K <= N.
std::optional<evaluation::StudyPart> studyPart(const std::string& text) {
  const std::size_t slash = text.find('/');
  if (slash == std::string::npos) return std::nullopt;
  const std::optional<int> k = readInteger(text.substr(0, slash)), n = readInteger(text.substr(slash + 1));
  if (!k || !n || *k < 1 || *k > *n || static_cast<std::size_t>(*n) > evaluation::kMaxStudyParts) return std::nullopt;
  return evaluation::StudyPart{static_cast<std::size_t>(*k), static_cast<std::size_t>(*n)};
}

// What the study's options need beyond what the option groups say.
std::string studyConflicts(const ReportOptions& o, const OptionTexts& t) {
  const std::string study = " needs a trade study: --sub-diameters or --fd-entries";
  if (!o.tradeStudy() && o.poBest > 0) return "--po-best" + study;
  if (!o.tradeStudy() && !t.shard.empty()) return "--shard" + study;
  if (o.shard && o.csvFile.empty() && !o.json) return "--shard writes its part with --csv FILE or --json";
  return {};
}

// What the option groups cannot say: --csv and the CAD settings need one of
// two options, and a part cannot be thicker than the subreflector is wide.
std::string conflicts(const ReportOptions& o, const OptionTexts& t) {
  const bool physicalOptics = o.design.po || !o.design.band.empty();
  if (o.design.po && !o.design.frequency)
    return o.design.band.empty() ? "--po needs --frequency"
                                 : "--po needs --frequency; --frequencies analyses every frequency of the band by "
                                   "physical optics without it";
  if (o.tradeStudy() && t.noBlockage)
    return "--no-blockage belongs to a single design's physical optics; a trade study's always has the blockage";
  if (!o.tradeStudy() && !o.merging() && o.design.band.empty() && !o.csvFile.empty())
    return "--csv needs a trade study (--sub-diameters or --fd-entries) or a band (--frequencies)";
  if (!t.poDensity.empty() && !physicalOptics) return "--po-density needs --po or --frequencies";
  if (!t.feed.cut.empty() && !o.design.po) return "--cut needs --po";
  if (o.tradeStudy() && (!t.surfaceRms.empty() || !t.struts.empty()))
    return "--surface-rms and --struts belong to a single design, not a trade study";
  if (o.tradeStudy() && (!t.feedOffset.empty() || !t.subOffset.empty() || !t.subTilt.empty()))
    return "--feed-offset, --sub-offset and --sub-tilt belong to a single design, not a trade study";
  if (!t.struts.empty() && !o.design.frequency) return "--struts needs --frequency";
  if (!t.tolerance.empty() && !o.design.po) return "--tolerance-sweep needs --po";
  if ((!t.feedOffset.empty() || !t.subOffset.empty() || !t.subTilt.empty()) && !o.design.po)
    return "--feed-offset, --sub-offset and --sub-tilt need --po";
  if (!t.surfaceRms.empty() && !o.design.frequency && o.design.band.empty())
    return "--surface-rms needs --frequency or --frequencies";
  if (std::string problem = studyConflicts(o, t); !problem.empty()) return problem;
  if (o.stepFile.empty() && o.stlFile.empty()) {
    if (!t.thickness.empty()) return "--thickness needs --step or --stl";
    if (o.withExtension) return "--with-extension needs --step or --stl";
  }
  const DesignInputs& in = o.design.inputs;
  if (std::string problem = geometryConflicts(o); !problem.empty()) return problem;
  if (o.thickness && !(*o.thickness < 0.5f * in.subDiameter)) {
    const std::string unit(unitName(in.unit));
    return "--thickness " + t.thickness + " " + unit + " is not less than half the subreflector's diameter (" +
           shortestDecimal(0.5f * in.subDiameter) + " " + unit +
           "): the back of a part that thick cannot follow the reflector";
  }
  return {};
}

// The design's request as typed; the pattern's span is a round angle for
// the plot, ten beamwidths or so.
EvaluationRequest designRequest(const OptionTexts& t, EvaluationRequest r) {
  r.inputs = {valueOf(t.focal), valueOf(t.diameter), valueOf(t.subDiameter), valueOf(t.fd),
              unitNamed(t.unit).value_or(LengthUnit::Metre)};
  if (!t.beamwidth.empty()) r.feedBeamwidth = valueOf(t.beamwidth);
  if (!t.level.empty()) r.feedLevel = valueOf(t.level);
  if (!t.frequency.empty()) r.frequency = valueOf(t.frequency);
  if (!t.poDensity.empty()) r.poDensity = valueOf(t.poDensity);
  r.inputs.geometry = geometryNamed(t.geometry).value_or(Geometry::RingFocus);
  if (!t.mainHoleRadius.empty()) r.mainHoleRadius = valueOf(t.mainHoleRadius);
  r.poBlockage = !t.noBlockage;
  r.tracedRays = kCrossSectionRays;
  if (!t.threads.empty()) r.threads = readInteger(t.threads).value_or(0);
  if (r.frequency)
    r.patternSpanDeg = patternSpan(r.inputs.diameter, evaluation::wavelengthIn(*r.frequency, r.inputs.unit));
  return r;
}

// The study's numbers of --po-best, --shard and --threads.
void convertStudyNumbers(const OptionTexts& t, ReportOptions& o, std::string& problem) {
  if (!t.poBest.empty()) o.poBest = static_cast<std::size_t>(readInteger(t.poBest).value_or(0));
  if (!t.threads.empty()) o.threads = readInteger(t.threads).value_or(0);
  if (t.shard.empty()) return;
  o.shard = studyPart(t.shard);
  if (!o.shard)
    problem =
        "--shard " + t.shard + ": K/N with whole numbers 1 <= K <= N <= " + std::to_string(evaluation::kMaxStudyParts);
}

ReportOptions convert(const OptionTexts& t, ReportOptions o, std::string& problem) {
  if (o.merging()) return o;  // the parts hold the study
  for (const auto& [text, name] : {std::pair(&t.focal, "--focal"), std::pair(&t.diameter, "--diameter")}) {
    if (problem.empty() && text->empty()) problem = std::string(name) + " is required";
  }
  if (problem.empty()) convertStudyNumbers(t, o, problem);
  if (!problem.empty()) return o;
  o.design = designRequest(t, o.design);
  if (!t.thickness.empty()) o.thickness = valueOf(t.thickness);
  if (!t.stlTolerance.empty()) o.stlTolerance = valueOf(t.stlTolerance);
  o.package = packageRequest(t, problem);
  if (problem.empty()) convertStudy(t, o, problem);
  if (problem.empty() && !t.band.empty()) o.design.band = bandFrequencies(t.band, problem);
  if (problem.empty() && !t.surfaceRms.empty()) o.design.surfaceRms = surfaceRms(t.surfaceRms, problem);
  if (problem.empty() && !t.struts.empty()) o.design.struts = strutRequest(t.struts, o.design.inputs, problem);
  if (problem.empty() && (!t.feedOffset.empty() || !t.subOffset.empty() || !t.subTilt.empty()))
    o.design.alignment = alignment(t.feedOffset, t.subOffset, t.subTilt, problem);
  if (problem.empty() && !t.tolerance.empty()) o.design.tolerance = toleranceRequest(t.tolerance, problem);
  if (problem.empty()) problem = conflicts(o, t);
  if (problem.empty()) o.design.poFeed = feedRequest(t.feed, o.design.po || !o.design.band.empty(), problem);
  o.cutFile = t.feed.cut;
  return o;
}

}  // namespace

evaluation::TradeRequest ReportOptions::tradeRequest() const {
  using evaluation::PoChoice;
  const DesignInputs& in = design.inputs;
  const PoChoice po = poBest > 0 ? PoChoice::BestByGo : design.po ? PoChoice::All : PoChoice::None;
  return {in.focal,         in.diameter, subDiameters, fdEntries, design.feedLevel,
          design.frequency, in.unit,     in.geometry,  po,        poBest};
}

ParsedCommandLine parseCommandLine(int argc, const char* const* argv) {
  CLI::App app("Design report of a displaced-axis single-offset Cassegrain (ring-focus) antenna.", "ringfocus-report");
  app.footer(footerText());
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
  std::string problem;
  const ReportOptions converted = convert(texts, options, problem);
  if (!problem.empty()) {
    result.status = kStatusUsage;
    result.err = "ringfocus-report: " + problem + "\nRun with --help for more information.\n";
    return result;
  }
  result.options = converted;
  return result;
}

}  // namespace rf::report

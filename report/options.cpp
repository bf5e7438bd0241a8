/*
 * Turns the command line into a ReportOptions ready to run, or into text and an exit status.
 * parseCommandLine lets CLI11 fill a CommandWords with the raw words, and convert then reads them
 * in phases into one ReportOptions. The phases share a string called problem: while it is empty
 * the next phase may run, so their order decides which refusal is reported. Values have to be
 * stored before the conflict checks, which compare finished fields with one another. A run that
 * joins study parts leaves convert before any of this.
 */
#include "report/options.hpp"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string_view>

#include "geometry/classical.hpp"
#include "geometry/units.hpp"
#include "reading/number_reader.hpp"
#include "reading/range.hpp"
#include "report/brightness_table.hpp"
#include "report/help_text.hpp"
#include "report/option_table.hpp"
#include "report/shape_option.hpp"

namespace rf::report {
namespace {

using evaluation::DesignInputs;

constexpr std::string_view kVersion = "ringfocus-report " RINGFOCUS_VERSION;
constexpr std::size_t kMaxStudyDesigns = 100000;  // half a minute or so

// A typed number that names a finite value.
std::optional<float> finiteReal(const std::string& text) {
  const std::optional<float> value = readReal(text);
  return value && std::isfinite(*value) ? value : std::nullopt;
}

std::string shortestDecimal(float value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

// --merge takes the study from its parts: it allows only the outputs.
void excludeFromMerge(CLI::App& app) {
  // Must run after the options are registered, because get_option throws for an unknown name. The
  // merge option is in its own allowed list since CLI11 refuses an option that excludes itself.
  CLI::Option* merge = app.get_option("--merge");
  const std::vector<CLI::Option*> allowed = {merge,
                                             app.get_option("-o"),
                                             app.get_option("--json"),
                                             app.get_option("--csv"),
                                             app.get_help_ptr(),
                                             app.get_option("--version")};
  // The exclusions come from what is registered, so a new option is barred from --merge unless it
  // joins the allowed list.
  for (CLI::Option* option : app.get_options()) {
    if (std::find(allowed.begin(), allowed.end(), option) == allowed.end()) merge->excludes(option);
  }
}

// The answers of one package file: FILE, then UNIT when `withUnit`, then
// START, STOP and STEP (or N when `counted`).
struct FileAnswers {
  std::string file;
  LengthUnit unit = LengthUnit::Inch;
  float start = 0.0f, stop = 0.0f, step = 0.0f;
  int count = 0;
};

// Reads the words by position: with a unit there are five and START is at index 2, without one
// there are four and it is at index 1. The words "plate.txt 0 6 25", counted and without a unit,
// give start 0, stop 6 and count 25. A failure fills problem; a success leaves it as it was.
std::optional<FileAnswers> readFileAnswers(const std::string& name, const std::vector<std::string>& words,
                                           bool withUnit, bool counted, std::string& problem) {
  FileAnswers a;
  const std::size_t expected = withUnit ? 5 : 4;
  const std::size_t first = withUnit ? 2 : 1;
  // This test comes first because the lines below index up to words[first + 2], the last of the
  // expected words.
  if (words.size() != expected || words[0].empty()) {
    problem = name + " needs a file name and " + std::to_string(expected - 1) + " numbers, once";
    return std::nullopt;
  }
  a.file = words[0];
  const std::optional<LengthUnit> unit = withUnit ? unitNamed(words[1]) : std::optional(LengthUnit::Inch);
  const std::optional<float> start = finiteReal(words[first]), stop = finiteReal(words[first + 1]);
  // Whichever of STEP and N the option does not take gets a present 0, so the tests below refuse
  // only words that were typed.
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

// An empty result has two meanings: with problem untouched the option was not used, with a new
// message in it the words were refused.
std::optional<SurfaceRequest> surfaceRequest(const std::string& name, const std::vector<std::string>& words,
                                             bool withUnit, std::string& problem) {
  if (words.empty()) return std::nullopt;
  const std::optional<FileAnswers> a = readFileAnswers(name, words, withUnit, true, problem);
  if (!a) return std::nullopt;
  return SurfaceRequest{a->file, a->start, a->stop, a->count, a->unit};
}

PackageRequest packageRequest(const CommandWords& w, std::string& problem) {
  PackageRequest p;
  if (!w.words("--machining").empty()) {
    if (const auto a = readFileAnswers("--machining", w.words("--machining"), false, false, problem))
      p.machining = MachiningRequest{a->file, a->start, a->stop, a->step};
  }
  p.subTable = surfaceRequest("--sub-table", w.words("--sub-table"), false, problem);
  p.subTor = surfaceRequest("--sub-tor", w.words("--sub-tor"), true, problem);
  p.mainTable = surfaceRequest("--main-table", w.words("--main-table"), false, problem);
  p.mainTor = surfaceRequest("--main-tor", w.words("--main-tor"), true, problem);
  return p;
}

// One value of the design, or the range of the study that stands in for it.
std::vector<float> studyValues(const std::string& single, const std::string& range, const std::string& names,
                               std::string& problem) {
  // A range takes precedence over a single value. If only the single value was typed, both the
  // result and problem stay empty, which convertStudy takes as "no range here".
  if (!range.empty()) return readRange(range, problem);
  if (single.empty()) problem = names;
  return {};
}

// Needs storeNumbers to have run, as the single values come from o.design.inputs. On success both
// vectors are empty for a single design or both are filled for a study, which lets tradeStudy()
// look at subDiameters alone.
void convertStudy(const CommandWords& w, ReportOptions& o, std::string& problem) {
  o.subDiameters = studyValues(w.text("--sub-diameter"), w.text("--sub-diameters"),
                               "--sub-diameter is required (or --sub-diameters A:B:STEP for a trade study)", problem);
  if (!problem.empty()) return;
  // Testing only the first value relies on readRange giving ascending values. The negated
  // comparison also refuses a NaN.
  if (!o.subDiameters.empty() && !(o.subDiameters.front() > 0.0f)) {
    problem = "--sub-diameters: every diameter must be greater than 0";
    return;
  }
  o.fdEntries = studyValues(w.text("--fd"), w.text("--fd-entries"),
                            "--fd is required (or --fd-entries A:B:STEP for a trade study)", problem);
  if (!problem.empty()) return;
  // With one range, the other axis becomes a list of one: four diameters with --fd 0.4 give
  // fdEntries {0.4} and 4 x 1 designs.
  if (o.subDiameters.empty() != o.fdEntries.empty()) {
    if (o.subDiameters.empty()) o.subDiameters = {o.design.inputs.subDiameter};
    if (o.fdEntries.empty()) o.fdEntries = {o.design.inputs.fdEntry};
  }
  // The study crosses the two lists: 400 diameters by 250 entries make 100000 designs and pass,
  // 400 by 251 make 100400 and are refused.
  if (o.subDiameters.size() * o.fdEntries.size() > kMaxStudyDesigns)
    problem = "a trade study of more than " + std::to_string(kMaxStudyDesigns) + " designs is refused";
}

// What one list cannot say alone: the struts' feet on the main reflector,
// and one lateral offset or tilt at a time.
std::string listConflicts(const ReportOptions& o) {
  const DesignInputs& in = o.design.inputs;
  // With a subreflector 12 across and a main reflector 100 across, the foot radius must be above 6
  // and at most 50.
  if (const auto& s = o.design.struts;
      s && !(s->footRadius > 0.5 * in.subDiameter && s->footRadius <= 0.5 * in.diameter))
    return "--struts: FOOT_RADIUS must lie on the main reflector, past the subreflector's radius and within its rim";
  // Each comparison adds 0 or 1, so the sum counts the movements that are not zero; an offset
  // typed as 0 does not count.
  if (const auto& a = o.design.alignment;
      a && (a->feedLateral != 0.0) + (a->subLateral != 0.0) + (a->subTiltDeg != 0.0) > 1)
    return "--feed-offset, --sub-offset, --sub-tilt: one lateral offset or tilt at a time";
  return {};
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
  // This kind alone has its values tested against a range, so a single tilt outside it refuses the
  // whole sweep.
  if (*kind == evaluation::ToleranceKind::SubTilt &&
      !std::all_of(offsets.begin(), offsets.end(), [](float v) { return tiltInRange(v); })) {
    problem = "--tolerance-sweep: sub-tilt: " + std::string(kTiltForm);
    return std::nullopt;
  }
  return evaluation::ToleranceRequest{*kind, offsets};
}

// A list is returned even when problem is set, so the caller must look at problem before using it.
std::vector<double> elevations(const std::string& text, std::string& problem) {
  const std::vector<float> range = readRange(text, problem);
  // The ends are read only once readRange has succeeded. Testing the two of them covers the values
  // between, given an ascending range.
  if (!problem.empty()) {
    problem = "--elevations: " + problem;
  } else if (!(range.front() >= 0.0f && range.back() <= 90.0f)) {
    problem = "--elevations: every elevation must lie from 0 to 90 degrees";
  }
  return {range.begin(), range.end()};
}

// The elevations and, from its file, the brightness table.
void storeNoise(const CommandWords& w, ReportOptions& o, std::string& problem) {
  if (!w.given("--elevations")) return;
  // An existing request is kept and only its elevations are replaced, so that settings already
  // stored in it are not lost.
  evaluation::NoiseRequest& noise = o.design.noise ? *o.design.noise : o.design.noise.emplace();
  noise.elevationsDeg = elevations(w.text("--elevations"), problem);
  if (!problem.empty() || o.brightnessFile.empty()) return;
  if (auto table = brightnessTableFile(o.brightnessFile, problem)) noise.brightness.table = std::move(*table);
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
  // Pairing each option's name with whether it was used lets one loop apply the same rule and
  // message to them; another ring-focus product needs only a new row.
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
  if (o.compareGeometries && !o.noiseCsvFile.empty())
    return "--compare-geometries writes the comparison only: its noise temperatures are in its table and JSON, "
           "not --noise-csv";
  const EvaluationRequest& r = o.design;
  if (o.compareGeometries && (!r.band.empty() || r.surfaceRms || r.alignment || r.tolerance || !o.csvFile.empty()))
    return "--compare-geometries compares the geometries at one frequency: --frequencies, --csv, --surface-rms, "
           "--feed-offset, --sub-offset, --sub-tilt and --tolerance-sweep belong to a single design's report";
  if (o.design.struts && (classical || o.compareGeometries))
    return "--struts is built for the ring-focus geometry alone";
  if (o.design.shape && classical)
    return "--shape synthesises a ring-focus pair, not a " + std::string(geometryName(o.design.inputs.geometry));
  if (o.withExtension && o.design.shape) return "--with-extension: a shaped subreflector ends at its rim";
  const DesignInputs& in = o.design.inputs;
  // The bound is exclusive: with a diameter of 100, a hole radius of 49.9 passes and 50 is
  // refused.
  if (o.design.mainHoleRadius && !(*o.design.mainHoleRadius < 0.5f * in.diameter))
    return "--main-hole-radius must be less than the main reflector's radius";
  return {};
}

// The part K/N of --shard: whole numbers, 1 <= K <= N.
std::optional<evaluation::StudyPart> studyPart(const std::string& text) {
  const std::size_t slash = text.find('/');
  if (slash == std::string::npos) return std::nullopt;
  const std::optional<int> k = readInteger(text.substr(0, slash)), n = readInteger(text.substr(slash + 1));
  // The order matters: k being at least 1 and at most n makes n positive, so the cast to
  // std::size_t cannot wrap. 3/8 satisfies these bounds, while 0/4 and 5/4 are refused.
  if (!k || !n || *k < 1 || *k > *n || static_cast<std::size_t>(*n) > evaluation::kMaxStudyParts) return std::nullopt;
  return evaluation::StudyPart{static_cast<std::size_t>(*k), static_cast<std::size_t>(*n)};
}

// What the study's options need beyond what the option groups say.
std::string studyConflicts(const ReportOptions& o, const CommandWords& w) {
  const std::string study = " needs a trade study: --sub-diameters or --fd-entries";
  if (!o.tradeStudy() && o.poBest > 0) return "--po-best" + study;
  // A Monte-Carlo request accepts --shard without a study, because convert copies the part into
  // it.
  if (!o.tradeStudy() && !o.design.monteCarlo && w.given("--shard")) return "--shard" + study;
  if (o.shard && o.csvFile.empty() && !o.json) return "--shard writes its part with --csv FILE or --json";
  return {};
}

std::string monteCarloConflicts(const ReportOptions& o) {
  const evaluation::MonteCarloRequest& m = *o.design.monteCarlo;
  const evaluation::ToleranceSigmas& s = m.sigmas;
  // As long as no sigma is negative, the sum is 0 exactly when all seven are 0.
  if (s.feedAxial + s.feedLateral + s.subAxial + s.subLateral + s.subTiltDeg + s.mainRms + s.subRms == 0.0)
    return "--monte-carlo needs --tolerance-sigmas with a standard deviation above 0";
  // Six standard deviations must still be a permitted tilt: the 15 degrees in the message
  // corresponds to a tested tilt of 6 x 15 = 90.
  if (!tiltInRange(6.0 * s.subTiltDeg)) return "--tolerance-sigmas: SUB_TILT must be less than 15 degrees";
  if (o.compareGeometries) return "--monte-carlo belongs to a single design's report, not --compare-geometries";
  if (!o.design.band.empty() && !o.csvFile.empty())
    return "--csv writes the band's table or the Monte-Carlo draws, not both";
  return {};
}

// What the option groups cannot say: --csv and the CAD settings need one of
// two options, and a part cannot be thicker than the subreflector is wide.
std::string conflicts(const ReportOptions& o, const CommandWords& w) {
  const EvaluationRequest& r = o.design;
  // A band counts as physical optics even without --po, so --po-density is accepted with
  // --frequencies alone.
  const bool physicalOptics = r.po || !r.band.empty();
  const bool moved = r.alignment.has_value();
  if (r.po && !r.frequency)
    return r.band.empty() ? "--po needs --frequency"
                          : "--po needs --frequency; --frequencies analyses every frequency of the band by "
                            "physical optics without it";
  if (o.tradeStudy() && !r.poBlockage)
    return "--no-blockage belongs to a single design's physical optics; a trade study's always has the blockage";
  if (r.monteCarlo) {
    if (std::string problem = monteCarloConflicts(o); !problem.empty()) return problem;
  }
  if (!o.tradeStudy() && !o.merging() && r.band.empty() && !r.monteCarlo && !o.csvFile.empty())
    return "--csv needs a trade study (--sub-diameters or --fd-entries) or a band (--frequencies)";
  if (r.poDensity && !physicalOptics) return "--po-density needs --po or --frequencies";
  if (!o.cutFile.empty() && !r.po) return "--cut needs --po";
  if (o.tradeStudy() && (r.surfaceRms || r.struts))
    return "--surface-rms and --struts belong to a single design, not a trade study";
  if (o.tradeStudy() && moved)
    return "--feed-offset, --sub-offset and --sub-tilt belong to a single design, not a trade study";
  if (r.struts && !r.frequency) return "--struts needs --frequency";
  // This check and the next test r.po rather than physicalOptics, so a band alone does not satisfy
  // them.
  if (r.tolerance && !r.po) return "--tolerance-sweep needs --po";
  if (moved && !r.po) return "--feed-offset, --sub-offset and --sub-tilt need --po";
  if (r.surfaceRms && !r.frequency && r.band.empty()) return "--surface-rms needs --frequency or --frequencies";
  if (std::string problem = studyConflicts(o, w); !problem.empty()) return problem;
  if (o.stepFile.empty() && o.stlFile.empty()) {
    if (o.thickness) return "--thickness needs --step or --stl";
    if (o.withExtension) return "--with-extension needs --step or --stl";
  }
  const DesignInputs& in = r.inputs;
  if (std::string problem = geometryConflicts(o); !problem.empty()) return problem;
  // With a subreflector 12 across the limit is 6: a thickness of 5.9 passes and 6 does not.
  if (o.thickness && !(*o.thickness < 0.5f * in.subDiameter)) {
    const std::string unit(unitName(in.unit));
    return "--thickness " + w.text("--thickness") + " " + unit +
           " is not less than half the subreflector's diameter (" + shortestDecimal(0.5f * in.subDiameter) + " " +
           unit + "): the back of a part that thick cannot follow the reflector";
  }
  return {};
}

std::string shardProblem(const std::string& text, ReportOptions& o) {
  if (text.empty()) return {};
  o.shard = studyPart(text);
  if (o.shard) return {};
  return "--shard " + text + ": K/N with whole numbers 1 <= K <= N <= " + std::to_string(evaluation::kMaxStudyParts);
}

// The design's numbers as typed, and the rays the cross-section draws.
void storeDesign(const CommandWords& w, ReportOptions& o) {
  w.storeNumbers(o);
  o.design.tracedRays = kCrossSectionRays;
}

FeedOptionTexts feedTexts(const CommandWords& w) {
  // The texts are matched to FeedOptionTexts by position, so their order here must follow that
  // type's.
  return {w.text("--feed-model"),        w.text("--feed-waist"),   w.text("--feed-taper"), w.text("--feed-horn"),
          w.text("--feed-phase-centre"), w.text("--feed-pattern"), w.text("--cut")};
}

// The request the words make, the table's targets filled in by their
// phases in turn, so that the first refusal is the one a reader expects.
ReportOptions convert(const CommandWords& w, std::string& problem) {
  ReportOptions o;
  // This has to come first, since merging() looks at the mergeParts it fills. A merge then returns
  // with problem empty, so the options that a design requires are not demanded of it.
  w.storeWords(o);
  if (o.merging()) return o;  // the parts hold the study
  for (const char* name : {"--focal", "--diameter"}) {
    if (problem.empty() && !w.given(name)) problem = std::string(name) + " is required";
  }
  if (problem.empty()) problem = shardProblem(w.text("--shard"), o);
  if (!problem.empty()) return o;
  storeDesign(w, o);
  o.package = packageRequest(w, problem);
  if (problem.empty()) convertStudy(w, o, problem);
  if (problem.empty() && w.given("--frequencies")) o.design.band = bandFrequencies(w.text("--frequencies"), problem);
  if (problem.empty()) w.storeLists(o, problem);
  if (problem.empty() && !o.shapeText.empty()) o.design.shape = shapeTarget(o.shapeText, problem);
  if (problem.empty()) problem = listConflicts(o);
  if (problem.empty()) storeNoise(w, o, problem);
  // Placed after the calls that can fill monteCarlo. Without this copy the part would be parsed
  // but the Monte-Carlo request would not carry it.
  if (o.design.monteCarlo && o.shard) o.design.monteCarlo->part = *o.shard;
  if (problem.empty() && w.given("--tolerance-sweep"))
    o.design.tolerance = toleranceRequest(w.words("--tolerance-sweep"), problem);
  // The cross-checks read the lists, shape, noise and tolerance sweep, so they wait until those
  // are stored.
  if (problem.empty()) problem = conflicts(o, w);
  // The feed request starts from the poFeed already stored, and is told whether physical optics is
  // wanted by --po or by a band.
  if (problem.empty())
    o.design.poFeed = feedRequest(feedTexts(w), o.design.poFeed, o.design.po || !o.design.band.empty(), problem);
  return o;
}

}  // namespace

evaluation::TradeRequest ReportOptions::tradeRequest() const {
  using evaluation::PoChoice;
  const DesignInputs& in = design.inputs;
  // --po-best outranks --po: with poBest at 5 the study asks for BestByGo even if design.po is
  // set.
  const PoChoice po = poBest > 0 ? PoChoice::BestByGo : design.po ? PoChoice::All : PoChoice::None;
  return {in.focal,         in.diameter, subDiameters, fdEntries, design.feedLevel,
          design.frequency, in.unit,     in.geometry,  po,        poBest};
}

ParsedCommandLine parseCommandLine(int argc, const char* const* argv) {
  CLI::App app("Design report of a displaced-axis single-offset Cassegrain (ring-focus) antenna.", "ringfocus-report");
  app.footer(footerText());
  const std::vector<OptionDecl> table = reportOptionTable();
  CommandWords words(table);
  // A string_view does not promise a terminator, so a std::string supplies the C string; the
  // temporary lasts until addTo returns.
  words.addTo(app, std::string(kVersion).c_str());
  excludeFromMerge(app);
  ParsedCommandLine result;
  try {
    // CLI11 signals help and version by exceptions derived from ParseError, so their handlers must
    // precede the general one, or a request for help would end as a usage error. Both leave status
    // at 0.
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
  const ReportOptions converted = convert(words, problem);
  // The options may be only half filled when problem is set, so they are dropped here and
  // result.options stays empty.
  if (!problem.empty()) {
    result.status = kStatusUsage;
    result.err = "ringfocus-report: " + problem + "\nRun with --help for more information.\n";
    return result;
  }
  result.options = converted;
  return result;
}

}  // namespace rf::report

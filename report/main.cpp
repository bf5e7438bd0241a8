/*
 * Runs the report command: it parses the options, checks them, and hands over to one of four jobs,
 * namely a single design, a comparison of geometries, a trade study or the merging of parts. Cheap
 * checks come first, so that a bad request ends before long computation or any file. Reports go to
 * standard output or to files, while problems, warnings and progress go to standard error, which
 * keeps the JSON and HTML fit for a pipe. Helpers that can fail return a problem text, empty on
 * success, and the job turns it into an exit status through `say`.
 */
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "evaluation/buildable.hpp"
#include "evaluation/design_evaluation.hpp"
#include "evaluation/geometry_comparison.hpp"
#include "evaluation/trade_study.hpp"
#include "evaluation/work_limits.hpp"
#include "layout/run_error.hpp"
#include "package/design_package.hpp"
#include "report/band_section.hpp"
#include "report/comparison_report.hpp"
#include "report/design_run.hpp"
#include "report/html_report.hpp"
#include "report/json_report.hpp"
#include "report/monte_carlo_section.hpp"
#include "report/noise_section.hpp"
#include "report/options.hpp"
#include "report/output_files.hpp"
#include "report/po_notes.hpp"
#include "report/problem_text.hpp"
#include "report/progress.hpp"
#include "report/shape_option.hpp"
#include "report/trade_json.hpp"
#include "report/trade_parts.hpp"
#include "report/trade_report.hpp"
#ifdef RINGFOCUS_REPORT_CAD
#include "cad/cad_export.hpp"
#endif

namespace {

using rf::report::kStatusFailed;
using rf::report::kStatusUsage;
using rf::report::ReportOptions;

// Returns the status it was given, so a caller can report and leave in one statement.
int say(int status, const std::string& problem) {
  std::cerr << "ringfocus-report: " << problem << "\n";
  return status;
}

// A request the command cannot carry out: status 2 with the problem.
int refuse(const rf::evaluation::Problem& problem, const rf::evaluation::EvaluationRequest& request) {
  return say(kStatusUsage, rf::report::problemText(problem, request));
}

// Appended straight after a problem's text, hence the leading semicolon.
constexpr const char* kNoLimitsNote = "; --no-limits lifts the limit";

int refusePastLimit(const rf::evaluation::Problem& problem, const rf::evaluation::EvaluationRequest& request) {
  return say(kStatusUsage, rf::report::problemText(problem, request) + kNoLimitsNote);
}

// Pairs each output path with the option that named it, for the check main makes before any work.
// A new output option has to be added here too, or its path escapes that check.
std::vector<rf::report::NamedOutput> outputsOf(const ReportOptions& o) {
  std::vector<rf::report::NamedOutput> outputs;
  const auto add = [&](const char* option, const std::string& path) {
    if (!path.empty()) outputs.push_back({option, path});
  };
  add("-o", o.outputFile);
  add("--csv", o.csvFile);
  add("--step", o.stepFile);
  add("--stl", o.stlFile);
  add("--cut", o.cutFile);
  add("--noise-csv", o.noiseCsvFile);
  const rf::PackageRequest& p = o.package;
  if (p.machining) add("--machining", p.machining->file);
  if (p.subTable) add("--sub-table", p.subTable->file);
  if (p.subTor) add("--sub-tor", p.subTor->file);
  if (p.mainTable) add("--main-table", p.mainTable->file);
  if (p.mainTor) add("--main-tor", p.mainTor->file);
  return outputs;
}

// Writes `one`, a package of a single file, to `target`.
std::string writeOneFile(rf::PackageRequest one, const std::string& target,
                         const rf::evaluation::DesignEvaluation& study) {
  // `one` is a copy, so swapping its path for the target leaves the caller's request with the name
  // the user gave.
  if (one.machining) one.machining->file = target;
  // The loop visits all four tables, but only the one that is set takes the target.
  for (auto* request : {&one.subTable, &one.subTor, &one.mainTable, &one.mainTor}) {
    if (*request) (*request)->file = target;
  }
  // writeReplacing expects a problem text from its callback, so a RunError becomes one here. Other
  // exceptions pass through.
  try {
    rf::writePackage(one, study.antenna);
  } catch (const rf::RunError& e) {
    return std::string(e.what());
  }
  return {};
}

// Each file of the package, in the dialog's order, written whole or not at all.
std::string writePackageFiles(const rf::PackageRequest& p, const rf::evaluation::DesignEvaluation& study) {
  using Request = rf::PackageRequest;
  // The package is split into requests of one file each, because writeReplacing handles one target
  // at a time. The path is kept beside the request, since writeOneFile overwrites the one inside.
  std::vector<std::pair<std::string, Request>> files;
  if (p.machining) {
    Request one;
    one.machining = p.machining;
    files.emplace_back(p.machining->file, one);
  }
  // Pointers to members let the same steps serve the four tables, and their order here is the
  // order of writing.
  for (auto member : {&Request::subTable, &Request::subTor, &Request::mainTable, &Request::mainTor}) {
    if (!(p.*member)) continue;
    Request one;
    one.*member = p.*member;
    files.emplace_back((p.*member)->file, one);
  }
  // Stops at the first problem. Files finished before it are not removed.
  for (const auto& [path, one] : files) {
    const std::string problem =
        rf::report::writeReplacing(path, [&](const std::string& target) { return writeOneFile(one, target, study); });
    if (!problem.empty()) return problem;
  }
  return {};
}

#ifdef RINGFOCUS_REPORT_CAD
// Also used by cadWorkProblem, so the facet estimate and the real mesh share one tolerance. A
// thickness that was not given becomes 0, and the default tolerance depends on the unit, which is
// why the unit is set first.
rf::cad::CadSettings cadSettings(const ReportOptions& o) {
  rf::cad::CadSettings settings;
  settings.unit = o.design.inputs.unit;
  settings.thickness = o.thickness.value_or(0.0f);
  settings.withExtension = o.withExtension;
  settings.stlTolerance = o.stlTolerance ? double(*o.stlTolerance) : rf::cad::defaultStlTolerance(settings.unit);
  return settings;
}
#endif

// The STL mesh's facets against their limit, from the inputs alone.
std::string cadWorkProblem(const ReportOptions& o) {
#ifdef RINGFOCUS_REPORT_CAD
  // Only the mesh is estimated, so a STEP file alone passes without a check.
  if (o.stlFile.empty() || o.noLimits) return {};
  // This record comes from the inputs, before any solving, so the refusal costs almost no time.
  const rf::DESIGN inputs = rf::evaluation::designRecord(o.design.inputs);
  const rf::cad::CadSettings settings = cadSettings(o);
  const double facets = rf::evaluation::estimatedStlFacets(inputs, settings.stlTolerance, settings.thickness > 0.0);
  if (facets > rf::evaluation::kMaxStlFacets) {
    // snprintf cuts the text at the buffer's size, so a longer message needs a larger buffer.
    char text[160];
    std::snprintf(text, sizeof text,
                  "--stl: too many facets at this tolerance (an estimated %.3g, past the limit "
                  "of %.3g); a larger --stl-tolerance or --no-limits",
                  facets, rf::evaluation::kMaxStlFacets);
    return text;
  }
#else
  // Refuses here because writeCadFiles does nothing in this build and would otherwise report
  // success with no file written.
  if (!o.stepFile.empty() || !o.stlFile.empty()) return "--step and --stl need a build with OpenCASCADE";
#endif
  return {};
}

// Writes the STEP and STL files the options name, each whole or not at all.
std::string writeCadFiles(const ReportOptions& o, const rf::evaluation::DesignEvaluation& study) {
#ifdef RINGFOCUS_REPORT_CAD
  if (o.stepFile.empty() && o.stlFile.empty()) return {};
  const rf::report::ProgressStyle progress = rf::report::progressStyle(o.progress);
  // The model is built inside the block below and used after it. The optional lets it outlive the
  // progress line that covers only its construction.
  std::optional<rf::cad::CadModel> model;
  {
    rf::report::ProgressLine line(std::cerr, "building the CAD parts", progress);
    model.emplace(study.antenna, study.mainInner, cadSettings(o));
  }
  std::string problem = model->error();
  // An inexact fit is reported but does not stop the export.
  if (problem.empty() && model->fitError() > 0.0) std::cerr << rf::report::fitErrorText(model->fitError(), o.design);
  if (problem.empty() && !o.stepFile.empty()) {
    rf::report::ProgressLine line(std::cerr, "writing the STEP model", progress);
    problem =
        rf::report::writeReplacing(o.stepFile, [&](const std::string& target) { return model->writeStep(target); });
  }
  // Each step runs only while `problem` is empty, so a failed STEP file also skips the STL file
  // and the first problem is the one returned.
  if (problem.empty() && !o.stlFile.empty()) {
    rf::report::ProgressLine line(std::cerr, "meshing and writing the STL file", progress);
    problem = rf::report::writeReplacing(o.stlFile, [&](const std::string& target) { return model->writeStl(target); });
  }
  return problem.empty() ? problem : "CAD export: " + problem;
#else
  (void)o;
  (void)study;
  return {};
#endif
}

// What the design's evaluation does, for its progress line, with `count`
// set to the items it counts: the band's frequencies, then a sweep's offsets.
std::string stepName(const rf::evaluation::EvaluationRequest& r, rf::evaluation::WorkCount& count) {
  // Sets the total for every request, but the item's name only in the branches where something is
  // counted.
  count.total = rf::evaluation::countedItems(r);
  if (r.monteCarlo && r.band.empty() && !r.tolerance) {
    count.item = "antenna";
    return "physical optics of the drawn antennas";
  }
  // Takes the total to include the band's frequencies; what remains is offsets. With 5 frequencies
  // and a total of 12, 7 are left and the items are called analyses; with a total of 5 none are
  // left and they are frequencies.
  const std::size_t offsets = count.total - r.band.size();
  if (!r.band.empty()) {
    count.item = offsets > 0 ? "analysis" : "frequency";
    return "physical optics across the band";
  }
  if (offsets > 0) {
    count.item = "offset";
    return "physical optics with the tolerance sweep";
  }
  return r.po ? "physical-optics analysis" : "evaluating the design";
}

// Output may still be buffered when a job ends. Flushing first makes a failed write, such as to a
// full disk, show in the stream's state and so in the exit status.
int finish() {
  std::cout.flush();
  return std::cout ? 0 : kStatusFailed;
}

// Prepares and evaluates the design, checks the result, then writes the files and last the report.
// A failure returns at once, so later outputs are not attempted.
int runDesign(const ReportOptions& options) {
  auto study = std::make_unique<rf::evaluation::DesignEvaluation>();
  // The later steps read this copy, not options.design, so they see the request as it stands after
  // prepareDesign.
  rf::evaluation::EvaluationRequest request = options.design;
  // Left empty under --no-limits, which is how prepareDesign learns that no limits apply.
  std::optional<rf::evaluation::WorkLimits> limits;
  if (!options.noLimits) limits.emplace();
  if (const auto stop = rf::report::prepareDesign(request, options.package, limits, kNoLimitsNote, *study))
    return say(stop->status, stop->message);
  {
    rf::evaluation::WorkCount count;
    // The pointer to `count` goes into a second copy, because `count` ends with this block while
    // `request` is still used for the reports below.
    rf::evaluation::EvaluationRequest counted = request;
    counted.progress = &count;
    // stepName fills in the total before the line is constructed. The line is declared after
    // `count` and so is destroyed before it, which keeps its pointer valid.
    rf::report::ProgressLine line(std::cerr, stepName(request, count), rf::report::progressStyle(options.progress),
                                  std::chrono::seconds(2), &count);
    rf::evaluation::evaluateSolved(counted, *study);
  }
  // Comes before any file is written, so a rejected result leaves no output behind.
  if (const auto stop = rf::report::resultStop(request, *study)) return say(stop->status, stop->message);
  std::cerr << rf::report::warningsText(*study);
  if (study->antenna.profileProducts) {
    for (const auto& note : rf::evaluation::pastLastKnot(options.package, study->antenna.profile))
      std::cerr << rf::report::pastLastKnotText(note);
  }
  if (std::string problem = writePackageFiles(options.package, *study); !problem.empty())
    return say(kStatusFailed, problem);
  if (std::string problem = writeCadFiles(options, *study); !problem.empty()) return say(kStatusFailed, problem);
  if (!options.cutFile.empty()) {
    if (std::string problem = rf::report::writeTextReplacing(options.cutFile, rf::report::cutFileText(*study));
        !problem.empty())
      return say(kStatusFailed, problem);
  }
  if (!options.csvFile.empty() && study->band) {
    if (std::string problem = rf::report::writeTextReplacing(options.csvFile, rf::report::bandCsv(*study->band));
        !problem.empty())
      return say(kStatusFailed, problem);
  }
  // Without --csv the text stays empty, and an empty text means nothing is written.
  if (study->monteCarlo) {
    const std::string csv = options.csvFile.empty() ? std::string() : rf::report::monteCarloCsv(*study->monteCarlo);
    if (std::string problem = csv.empty() ? "" : rf::report::writeTextReplacing(options.csvFile, csv); !problem.empty())
      return say(kStatusFailed, problem);
    // A shard has only its share of the draws, so it prints the part's JSON for a later --merge
    // and skips the full report. The package and CAD files above have been written by then.
    if (options.shard) {
      if (options.json) std::cout << rf::report::monteCarloPartJson(request, *study).dump() << "\n";
      return finish();
    }
  }
  if (!options.noiseCsvFile.empty() && study->noise) {
    if (std::string problem = rf::report::writeTextReplacing(options.noiseCsvFile, rf::report::noiseCsv(*study->noise));
        !problem.empty())
      return say(kStatusFailed, problem);
  }
  if (options.json) std::cout << rf::report::jsonReport(request, *study).dump() << "\n";
  if (!options.outputFile.empty()) {
    const std::string problem =
        rf::report::writeTextReplacing(options.outputFile, rf::report::htmlReport(request, *study));
    if (!problem.empty()) return say(kStatusFailed, problem);
  }
  if (options.htmlToStandardOutput()) std::cout << rf::report::htmlReport(request, *study);
  return finish();
}

// The design in every geometry: each solved one checked against the work
// limits, evaluated with one feed, and written side by side.
int runComparison(const ReportOptions& options) {
  // The request is checked before solving, then each solved design before the evaluation of them
  // all. A problem in one geometry refuses the whole comparison, whereas a geometry without a
  // solution is only passed over.
  if (const auto problem = rf::evaluation::requestProblem(options.design)) return refuse(*problem, options.design);
  std::vector<rf::evaluation::ComparedDesign> designs = rf::evaluation::solveComparison(options.design);
  // With no solution anywhere, the first geometry's fault stands for all. This relies on the list
  // having at least one entry.
  if (std::none_of(designs.begin(), designs.end(), [](const auto& c) { return c.solved(); }))
    return say(kStatusFailed,
               "No solution for this design in any geometry: " + std::string(rf::describeFault(designs.front().fault)));
  for (const auto& c : designs) {
    if (!c.solved()) continue;
    // This check also holds under --no-limits, which lifts only the work limits below.
    if (const auto problem = rf::evaluation::buildProblem(c.request, *c.evaluation)) return refuse(*problem, c.request);
    if (options.noLimits) continue;
    if (const auto problem = rf::evaluation::designWorkProblem(c.request, options.package, *c.evaluation))
      return refusePastLimit(*problem, c.request);
  }
  {
    rf::report::ProgressLine line(std::cerr, "comparing the geometries", rf::report::progressStyle(options.progress));
    rf::evaluation::evaluateComparison(designs);
  }
  for (const auto& c : designs) {
    if (!c.solved()) continue;
    if (const auto problem = rf::evaluation::resultProblem(*c.evaluation)) return refuse(*problem, c.request);
    // The geometry's name leads its warnings, since several designs share one error stream.
    std::cerr << rf::report::warningsText(*c.evaluation, std::string(rf::geometryName(c.geometry)) + ": ");
  }
  if (options.json) std::cout << rf::report::comparisonJson(designs).dump() << "\n";
  // Built once and used for both the file and standard output, so the two are identical.
  const std::string html = rf::report::comparisonHtml(options.design, designs);
  if (!options.outputFile.empty()) {
    if (std::string problem = rf::report::writeTextReplacing(options.outputFile, html); !problem.empty())
      return say(kStatusFailed, problem);
  }
  if (options.htmlToStandardOutput()) std::cout << html;
  return finish();
}

// The study's HTML, CSV and JSON, as the options ask.
int writeStudy(const ReportOptions& o, const rf::evaluation::TradeStudy& study) {
  // Serves a study just computed as well as one joined from parts, so both give the same outputs.
  const std::string unit(rf::unitName(study.unit));
  if (const std::string note = rf::report::rangeEndNote(study); !note.empty())
    std::cerr << "ringfocus-report: note: " << note << "\n";
  if (!o.csvFile.empty()) {
    if (std::string problem = rf::report::writeTextReplacing(o.csvFile, rf::report::tradeCsv(study, unit));
        !problem.empty())
      return say(kStatusFailed, problem);
  }
  if (o.json) std::cout << rf::report::tradeJson(study).dump() << "\n";
  if (!o.outputFile.empty()) {
    if (std::string problem = rf::report::writeTextReplacing(o.outputFile, rf::report::tradeHtml(study));
        !problem.empty())
      return say(kStatusFailed, problem);
  }
  if (o.htmlToStandardOutput()) std::cout << rf::report::tradeHtml(study);
  return finish();
}

// The part's CSV and JSON, as the options ask.
int writePart(const ReportOptions& o, const rf::evaluation::TradeStudy& part) {
  // A part offers no HTML: it is an input to --merge, which reads its CSV or JSON.
  const std::string unit(rf::unitName(part.unit));
  if (!o.csvFile.empty()) {
    if (std::string problem = rf::report::writeTextReplacing(o.csvFile, rf::report::tradePartCsv(part, unit));
        !problem.empty())
      return say(kStatusFailed, problem);
  }
  if (o.json) std::cout << rf::report::tradePartJson(part).dump() << "\n";
  return finish();
}

int runTradeStudy(const ReportOptions& o) {
  rf::evaluation::TradeStudy study;
  const rf::evaluation::TradeSettings settings{o.threads, !o.noLimits};
  // Declared outside the block so that the progress line has ended before a problem is printed.
  std::optional<rf::evaluation::Problem> problem;
  {
    rf::report::ProgressLine line(std::cerr, "trade study", rf::report::progressStyle(o.progress));
    // With --shard only that part of the study is run, and the same choice below picks the
    // matching writer.
    problem = o.shard ? rf::evaluation::runTradePart(o.tradeRequest(), *o.shard, settings, study)
                      : rf::evaluation::runTradeStudy(o.tradeRequest(), study, settings);
  }
  if (problem) return refusePastLimit(*problem, o.design);
  return o.shard ? writePart(o, study) : writeStudy(o, study);
}

// A Monte-Carlo run joined from its parts: its JSON, HTML and draws' CSV.
int runMonteCarloMerge(const ReportOptions& o) {
  // Parts that do not fit together are a usage problem, while a file that cannot be written is a
  // failure, so the two give different statuses. mergeMonteCarlo fills `unit`, which the HTML
  // needs.
  std::string problem, unit;
  const std::optional<rf::evaluation::MonteCarlo> run = rf::report::mergeMonteCarlo(o.mergeParts, unit, problem);
  if (!run) return say(kStatusUsage, problem);
  if (!o.csvFile.empty()) {
    if (problem = rf::report::writeTextReplacing(o.csvFile, rf::report::monteCarloCsv(*run)); !problem.empty())
      return say(kStatusFailed, problem);
  }
  if (o.json) std::cout << rf::report::mergedMonteCarloJson(*run).dump() << "\n";
  const std::string html = rf::report::mergedMonteCarloHtml(*run, unit);
  if (!o.outputFile.empty()) {
    if (problem = rf::report::writeTextReplacing(o.outputFile, html); !problem.empty())
      return say(kStatusFailed, problem);
  }
  if (o.htmlToStandardOutput()) std::cout << html;
  return finish();
}

// The first file decides whether this is a Monte-Carlo merge. Otherwise the parts belong to a
// trade study.
int runMerge(const ReportOptions& o) {
  if (rf::report::monteCarloParts(o.mergeParts)) return runMonteCarloMerge(o);
  std::string problem;
  const rf::report::MergedStudy merged = rf::report::mergeParts(o.mergeParts, problem);
  if (!problem.empty()) return say(kStatusUsage, problem);
  if (merged.study) return writeStudy(o, *merged.study);
  // CSV parts yield only the joined CSV text and no study, so a request for HTML or JSON, or one
  // without --csv, is refused before anything is written.
  if (o.csvFile.empty() || o.json || !o.outputFile.empty())
    return say(kStatusUsage,
               "--merge: the parts' CSV files give the study's CSV alone (--csv FILE); its HTML and JSON need the "
               "parts' JSON files");
  if (problem = rf::report::writeTextReplacing(o.csvFile, merged.csv); !problem.empty())
    return say(kStatusFailed, problem);
  return finish();
}

}  // namespace

int main(int argc, char** argv) {
  const rf::report::ParsedCommandLine parsed = rf::report::parseCommandLine(argc, argv);
  // The parser's texts are printed before its result is looked at, so they appear even when there
  // are no options and the program ends with the parser's status.
  std::cout << parsed.out;
  std::cerr << parsed.err;
  if (!parsed.options) return parsed.status;
  const ReportOptions& o = *parsed.options;
  // Both checks here need only the options, so they run before any of the four jobs starts.
  if (const std::string problem = rf::report::outputsProblem(outputsOf(o)); !problem.empty())
    return say(kStatusUsage, problem);
  if (const std::string problem = cadWorkProblem(o); !problem.empty()) return say(kStatusUsage, problem);
  // The order matters when several apply: comparison wins over merging, and merging over a trade
  // study. A single design is what remains.
  if (o.compareGeometries) return runComparison(o);
  if (o.merging()) return runMerge(o);
  return o.tradeStudy() ? runTradeStudy(o) : runDesign(o);
}

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "analysis/feed.hpp"
#include "layout/run_error.hpp"
#include "package/design_package.hpp"
#include "report/html_report.hpp"
#include "report/json_report.hpp"
#include "report/options.hpp"
#include "report/output_files.hpp"
#include "report/progress.hpp"
#include "report/study.hpp"
#include "report/trade_report.hpp"
#include "report/trade_study.hpp"
#include "report/work_limits.hpp"
#ifdef RINGFOCUS_REPORT_CAD
#include "cad/cad_export.hpp"
#endif

namespace {

using rf::report::kStatusFailed;
using rf::report::kStatusUsage;
using rf::report::ReportOptions;

int say(int status, const std::string& problem) {
  std::cerr << "ringfocus-report: " << problem << "\n";
  return status;
}

std::vector<rf::report::NamedOutput> outputsOf(const ReportOptions& o) {
  std::vector<rf::report::NamedOutput> outputs;
  const auto add = [&](const char* option, const std::string& path) {
    if (!path.empty()) outputs.push_back({option, path});
  };
  add("-o", o.outputFile);
  add("--csv", o.csvFile);
  add("--step", o.stepFile);
  add("--stl", o.stlFile);
  const rf::PackageRequest& p = o.package;
  if (p.machining) add("--machining", p.machining->file);
  if (p.subTable) add("--sub-table", p.subTable->file);
  if (p.subTor) add("--sub-tor", p.subTor->file);
  if (p.mainTable) add("--main-table", p.mainTable->file);
  if (p.mainTor) add("--main-tor", p.mainTor->file);
  return outputs;
}

// Writes `one`, a package of a single file, to `target`.
std::string writeOneFile(rf::PackageRequest one, const std::string& target, const rf::report::Study& study) {
  if (one.machining) one.machining->file = target;
  for (auto* request : {&one.subTable, &one.subTor, &one.mainTable, &one.mainTor}) {
    if (*request) (*request)->file = target;
  }
  try {
    rf::writePackage(one, study.design, study.profile);
  } catch (const rf::RunError& e) {
    return std::string(e.what());
  }
  return {};
}

// Each file of the package, in the dialog's order, written whole or not at all.
std::string writePackageFiles(const rf::PackageRequest& p, const rf::report::Study& study) {
  using Request = rf::PackageRequest;
  std::vector<std::pair<std::string, Request>> files;
  if (p.machining) {
    Request one;
    one.machining = p.machining;
    files.emplace_back(p.machining->file, one);
  }
  for (auto member : {&Request::subTable, &Request::subTor, &Request::mainTable, &Request::mainTor}) {
    if (!(p.*member)) continue;
    Request one;
    one.*member = p.*member;
    files.emplace_back((p.*member)->file, one);
  }
  for (const auto& [path, one] : files) {
    const std::string problem = rf::report::writeReplacing(
        path, [&](const std::string& target) { return writeOneFile(one, target, study); });
    if (!problem.empty()) return problem;
  }
  return {};
}

#ifdef RINGFOCUS_REPORT_CAD
rf::cad::CadSettings cadSettings(const ReportOptions& o) {
  rf::cad::CadSettings settings;
  settings.unit = static_cast<rf::cad::LengthUnit>(o.unitIndex);
  settings.thickness = o.thickness.value_or(0.0f);
  settings.withExtension = o.withExtension;
  settings.stlTolerance = o.stlTolerance ? double(*o.stlTolerance) : rf::cad::defaultStlTolerance(settings.unit);
  return settings;
}
#endif

// The STL mesh's facets against their limit, from the inputs alone.
std::string cadWorkProblem(const ReportOptions& o) {
#ifdef RINGFOCUS_REPORT_CAD
  if (o.stlFile.empty() || o.noLimits) return {};
  rf::DESIGN inputs;
  inputs.DIAM = o.diameter;
  inputs.DSUB = o.subDiameter;
  const rf::cad::CadSettings settings = cadSettings(o);
  const double facets = rf::report::estimatedStlFacets(inputs, settings.stlTolerance, settings.thickness > 0.0);
  if (facets > rf::report::kMaxStlFacets) {
    char text[160];
    std::snprintf(text, sizeof text, "--stl: too many facets at this tolerance (an estimated %.3g, past the limit "
                  "of %.3g); a larger --stl-tolerance or --no-limits", facets, rf::report::kMaxStlFacets);
    return text;
  }
#else
  if (!o.stepFile.empty() || !o.stlFile.empty()) return "--step and --stl need a build with OpenCASCADE";
#endif
  return {};
}

// Writes the STEP and STL files the options name, each whole or not at all.
std::string writeCadFiles(const ReportOptions& o, const rf::report::Study& study) {
#ifdef RINGFOCUS_REPORT_CAD
  const rf::cad::CadSettings settings = cadSettings(o);
  const bool progress = rf::report::standardErrorIsTerminal();
  std::string problem;
  if (!o.stepFile.empty()) {
    rf::report::ProgressLine line(std::cerr, "writing the STEP model", progress);
    problem = rf::report::writeReplacing(o.stepFile, [&](const std::string& target) {
      return rf::cad::writeStep(target, study.design, study.profile, settings);
    });
  }
  if (problem.empty() && !o.stlFile.empty()) {
    rf::report::ProgressLine line(std::cerr, "meshing and writing the STL file", progress);
    problem = rf::report::writeReplacing(o.stlFile, [&](const std::string& target) {
      return rf::cad::writeStl(target, study.design, study.profile, settings);
    });
  }
  return problem.empty() ? problem : "CAD export: " + problem;
#else
  (void)o;
  (void)study;
  return {};
#endif
}

int finish() {
  std::cout.flush();
  return std::cout ? 0 : kStatusFailed;
}

int runDesign(const ReportOptions& options) {
  auto study = std::make_unique<rf::report::Study>();
  if (const rf::DesignFault fault = rf::report::solveStudy(options, *study); fault != rf::DesignFault::None)
    return say(kStatusFailed, "No solution for this design: " + std::string(rf::describeFault(fault)));
  if (const std::string problem = rf::report::designWorkProblem(options, study->design); !problem.empty())
    return say(kStatusUsage, problem);
  {
    rf::report::ProgressLine line(std::cerr, options.po ? "physical-optics analysis" : "evaluating the design",
                                  rf::report::standardErrorIsTerminal());
    rf::report::evaluateStudy(options, *study);
  }
  if (study->feedGiven && !rf::lossesAreFinite(study->feed))
    return say(kStatusUsage, "--feed-beamwidth: a feed this narrow puts no power on the subreflector");
  if (const std::string figure = rf::report::nonFiniteFigure(*study); !figure.empty())
    return say(kStatusFailed, "No usable solution for this design: " + figure + " is not a finite number");
  std::cerr << rf::report::pastLastKnotNotes(options.package, study->profile);
  if (std::string problem = writePackageFiles(options.package, *study); !problem.empty())
    return say(kStatusFailed, problem);
  if (std::string problem = writeCadFiles(options, *study); !problem.empty()) return say(kStatusFailed, problem);
  if (options.json) std::cout << rf::report::jsonReport(options, *study).dump() << "\n";
  if (!options.outputFile.empty()) {
    const std::string problem =
        rf::report::writeTextReplacing(options.outputFile, rf::report::htmlReport(options, *study));
    if (!problem.empty()) return say(kStatusFailed, problem);
  }
  if (options.htmlToStandardOutput()) std::cout << rf::report::htmlReport(options, *study);
  return finish();
}

int runTradeStudy(const ReportOptions& o) {
  const rf::report::TradeInputs inputs{o.focal,     o.diameter,  o.subDiameters, o.fdEntries,
                                       o.feedLevel, o.frequency, o.unitIndex};
  rf::report::TradeStudy study;
  {
    rf::report::ProgressLine line(std::cerr, "trade study", rf::report::standardErrorIsTerminal());
    rf::report::runTradeStudy(inputs, study);
  }
  const std::string unit = rf::report::unitName(o.unitIndex);
  if (!o.csvFile.empty()) {
    if (std::string problem = rf::report::writeTextReplacing(o.csvFile, rf::report::tradeCsv(study, unit));
        !problem.empty())
      return say(kStatusFailed, problem);
  }
  if (o.json) std::cout << rf::report::tradeJson(o, study).dump() << "\n";
  if (!o.outputFile.empty()) {
    if (std::string problem = rf::report::writeTextReplacing(o.outputFile, rf::report::tradeHtml(o, study));
        !problem.empty())
      return say(kStatusFailed, problem);
  }
  if (o.htmlToStandardOutput()) std::cout << rf::report::tradeHtml(o, study);
  return finish();
}

}  // namespace

int main(int argc, char** argv) {
  const rf::report::ParsedCommandLine parsed = rf::report::parseCommandLine(argc, argv);
  std::cout << parsed.out;
  std::cerr << parsed.err;
  if (!parsed.options) return parsed.status;
  const ReportOptions& o = *parsed.options;
  if (const std::string problem = rf::report::outputsProblem(outputsOf(o)); !problem.empty())
    return say(kStatusUsage, problem);
  if (const std::string problem = cadWorkProblem(o); !problem.empty()) return say(kStatusUsage, problem);
  return o.tradeStudy() ? runTradeStudy(o) : runDesign(o);
}

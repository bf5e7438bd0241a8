#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "analysis/feed.hpp"
#include "layout/run_error.hpp"
#include "package/design_package.hpp"
#include "report/html_report.hpp"
#include "report/json_report.hpp"
#include "report/options.hpp"
#include "report/po_notes.hpp"
#include "report/study.hpp"
#include "report/trade_report.hpp"
#include "report/trade_study.hpp"
#ifdef RINGFOCUS_REPORT_CAD
#include "cad/cad_export.hpp"
#endif

namespace {

using rf::report::kStatusFailed;
using rf::report::ReportOptions;

bool writeFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  out.close();
  return static_cast<bool>(out);
}

bool writeOrSay(const std::string& path, const std::string& text) {
  if (writeFile(path, text)) return true;
  std::cerr << "ringfocus-report: cannot write " << path << "\n";
  return false;
}

// Writes the STEP and STL files the options name; false, with the reason on
// standard error, when one cannot be written.
bool writeCadFiles(const ReportOptions& o, const rf::report::Study& study) {
  if (o.stepFile.empty() && o.stlFile.empty()) return true;
#ifdef RINGFOCUS_REPORT_CAD
  rf::cad::CadSettings settings;
  settings.unit = static_cast<rf::cad::LengthUnit>(o.unitIndex);
  settings.thickness = o.thickness.value_or(0.0f);
  settings.withExtension = o.withExtension;
  settings.stlTolerance = o.stlTolerance ? double(*o.stlTolerance) : rf::cad::defaultStlTolerance(settings.unit);
  std::string error;
  if (!o.stepFile.empty()) error = rf::cad::writeStep(o.stepFile, study.design, study.profile, settings);
  if (error.empty() && !o.stlFile.empty()) error = rf::cad::writeStl(o.stlFile, study.design, study.profile, settings);
  if (error.empty()) return true;
  std::cerr << "ringfocus-report: CAD export: " << error << "\n";
#else
  (void)study;
  std::cerr << "ringfocus-report: --step and --stl need a build with OpenCASCADE\n";
#endif
  return false;
}

int finish() {
  std::cout.flush();
  return std::cout ? 0 : kStatusFailed;
}

int runDesign(const ReportOptions& options) {
  auto study = std::make_unique<rf::report::Study>();
  const rf::DesignFault fault = rf::report::runStudy(options, *study);
  if (fault != rf::DesignFault::None) {
    std::cerr << "ringfocus-report: No solution for this design: " << rf::describeFault(fault) << "\n";
    return kStatusFailed;
  }
  if (study->feedGiven && !rf::lossesAreFinite(study->feed)) {
    std::cerr << "ringfocus-report: --feed-beamwidth: a feed this narrow puts no power on the subreflector\n";
    return rf::report::kStatusUsage;
  }
  if (!study->poFeedProblem.empty()) {
    std::cerr << "ringfocus-report: " << study->poFeedProblem << "\n";
    return rf::report::kStatusUsage;
  }
  std::cerr << rf::report::warningsText(*study);
  try {
    rf::writePackage(options.package, study->design, study->profile);
  } catch (const rf::RunError& e) {
    std::cerr << "ringfocus-report: " << e.what() << "\n";
    return kStatusFailed;
  }
  if (!writeCadFiles(options, *study)) return kStatusFailed;
  if (!options.cutFile.empty() && !writeOrSay(options.cutFile, rf::report::cutFileText(*study))) return kStatusFailed;
  if (options.json) std::cout << rf::report::jsonReport(options, *study).dump() << "\n";
  if (!options.outputFile.empty() && !writeOrSay(options.outputFile, rf::report::htmlReport(options, *study)))
    return kStatusFailed;
  if (options.htmlToStandardOutput()) std::cout << rf::report::htmlReport(options, *study);
  return finish();
}

int runTradeStudy(const ReportOptions& o) {
  const rf::report::TradeInputs inputs{o.focal,     o.diameter,  o.subDiameters, o.fdEntries,
                                       o.feedLevel, o.frequency, o.unitIndex};
  rf::report::TradeStudy study;
  rf::report::runTradeStudy(inputs, study);
  const std::string unit = rf::report::unitName(o.unitIndex);
  if (!o.csvFile.empty() && !writeOrSay(o.csvFile, rf::report::tradeCsv(study, unit))) return kStatusFailed;
  if (o.json) std::cout << rf::report::tradeJson(o, study).dump() << "\n";
  if (!o.outputFile.empty() && !writeOrSay(o.outputFile, rf::report::tradeHtml(o, study))) return kStatusFailed;
  if (o.htmlToStandardOutput()) std::cout << rf::report::tradeHtml(o, study);
  return finish();
}

}  // namespace

int main(int argc, char** argv) {
  const rf::report::ParsedCommandLine parsed = rf::report::parseCommandLine(argc, argv);
  std::cout << parsed.out;
  std::cerr << parsed.err;
  if (!parsed.options) return parsed.status;
  return parsed.options->tradeStudy() ? runTradeStudy(*parsed.options) : runDesign(*parsed.options);
}

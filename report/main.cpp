#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "analysis/feed.hpp"
#include "report/html_report.hpp"
#include "report/json_report.hpp"
#include "report/options.hpp"
#include "report/study.hpp"
#ifdef RINGFOCUS_REPORT_CAD
#include "cad/cad_export.hpp"
#endif

namespace {

using rf::report::kStatusFailed;

bool writeFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  out.close();
  return static_cast<bool>(out);
}

// Writes the STEP and STL files the options name; false, with the reason on
// standard error, when one cannot be written.
bool writeCadFiles(const rf::report::ReportOptions& o, const rf::report::Study& study) {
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

}  // namespace

int main(int argc, char** argv) {
  const rf::report::ParsedCommandLine parsed = rf::report::parseCommandLine(argc, argv);
  std::cout << parsed.out;
  std::cerr << parsed.err;
  if (!parsed.options) return parsed.status;
  const rf::report::ReportOptions& options = *parsed.options;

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
  if (!writeCadFiles(options, *study)) return kStatusFailed;
  if (options.json) std::cout << rf::report::jsonReport(options, *study).dump() << "\n";
  if (!options.outputFile.empty()) {
    if (!writeFile(options.outputFile, rf::report::htmlReport(options, *study))) {
      std::cerr << "ringfocus-report: cannot write " << options.outputFile << "\n";
      return kStatusFailed;
    }
  } else if (!options.json) {
    std::cout << rf::report::htmlReport(options, *study);
  }
  std::cout.flush();
  return std::cout ? 0 : kStatusFailed;
}

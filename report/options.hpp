#pragma once

#include <optional>
#include <string>
#include <vector>

#include "evaluation/design_evaluation.hpp"
#include "evaluation/pattern_span.hpp"
#include "evaluation/trade_study.hpp"
#include "package/design_package.hpp"
#include "report/feed_options.hpp"

namespace rf::report {

using evaluation::AnglePattern;
using evaluation::BeamwidthSearch;
using evaluation::CrossSection;
using evaluation::DesignEvaluation;
using evaluation::EvaluationRequest;
using evaluation::PoEvaluation;
using evaluation::TracedRay;

// What one run of the command is asked for: a design's evaluation (or a
// trade study's ranges), and where each output goes.
struct ReportOptions {
  EvaluationRequest design;  // the four inputs, feed, frequency, physical optics
  std::string outputFile;    // empty: the HTML goes to standard output
  bool json = false;
  bool progress = false;              // progress lines on standard error off a terminal too
  PackageRequest package;             // files of the design package
  std::string stepFile;               // STEP model of both reflectors, if named
  std::string stlFile;                // STL mesh of both reflectors, if named
  std::optional<float> thickness;     // solids this thick instead of bare surfaces
  bool withExtension = false;         // the subreflector runs on past its rim
  std::optional<float> stlTolerance;  // chord tolerance of the mesh, design's unit
  // A trade study when either range is given; the other then holds the one
  // value of --sub-diameter or --fd.
  std::vector<float> subDiameters;
  std::vector<float> fdEntries;
  std::string csvFile;                         // the trade study's table
  bool noLimits = false;                       // take on work past the limits of evaluation/work_limits.hpp
  bool compareGeometries = false;              // the design in each geometry, side by side
  std::size_t poBest = 0;                      // --po-best: the study's designs of least loss analysed by PO
  std::optional<evaluation::StudyPart> shard;  // --shard: the one part of the study to compute
  std::vector<std::string> mergeParts;         // --merge: the files of a study's parts to join
  int threads = 0;                             // physical-optics threads; 0: every core

  bool tradeStudy() const { return !subDiameters.empty(); }
  bool merging() const { return !mergeParts.empty(); }
  // The HTML goes to standard output only when no other output is asked for.
  bool htmlToStandardOutput() const {
    return outputFile.empty() && !json && package.empty() && csvFile.empty() && stepFile.empty() && stlFile.empty() &&
           cutFile.empty() && noiseCsvFile.empty();
  }
  std::string cutFile;  // the physical-optics far-field cuts (.cut layout)

  std::string brightnessFile;  // --brightness-table
  std::string noiseCsvFile;    // the noise temperature against elevation
  // --shape as typed; its target is design.shape.
  std::string shapeText;
  evaluation::TradeRequest tradeRequest() const;
};

// The outcome of reading the command line: options to run with, or an exit
// status with the text to print (help, version or an error message).
struct ParsedCommandLine {
  std::optional<ReportOptions> options;
  int status = 0;
  std::string out;  // for standard output (help, version)
  std::string err;  // for standard error (what is wrong)
};

ParsedCommandLine parseCommandLine(int argc, const char* const* argv);

// The rays the cross-section figure draws.
inline constexpr int kCrossSectionRays = 9;

using evaluation::patternSpan;

// Exit statuses of the command: a design without solution or output that
// cannot be written, and bad options.
inline constexpr int kStatusFailed = 1;
inline constexpr int kStatusUsage = 2;

}  // namespace rf::report

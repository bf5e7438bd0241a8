#pragma once

#include <optional>
#include <string>
#include <vector>

#include "package/design_package.hpp"
#include "report/feed_options.hpp"

namespace rf::report {

// The level of the feed pattern at the beamwidth edge when none is given, dB.
inline constexpr float kDefaultFeedLevel = 10.0f;

// What one report is asked for: the four design inputs exactly as the dialog
// reads them, the optional feed and frequency, the length unit and where the
// output goes.
struct ReportOptions {
  float focal = 0.0f;
  float diameter = 0.0f;
  float subDiameter = 0.0f;
  float fdEntry = 0.0f;                 // f/D, or minus the feed's full angle in degrees
  std::optional<float> feedBeamwidth;   // degrees
  float feedLevel = kDefaultFeedLevel;  // dB below the peak at the beamwidth edge
  std::optional<float> frequency;       // GHz
  int unitIndex = 3;                    // row of UNITTAB; metres by default
  std::string outputFile;               // empty: the HTML goes to standard output
  bool json = false;
  PackageRequest package;  // files of the design package
  std::string stepFile;               // STEP model of both reflectors, if named
  std::string stlFile;                // STL mesh of both reflectors, if named
  std::optional<float> thickness;     // solids this thick instead of bare surfaces
  bool withExtension = false;         // the subreflector runs on past its rim
  std::optional<float> stlTolerance;  // chord tolerance of the mesh, design's unit
  // A trade study when either range is given; the other then holds the one
  // value of --sub-diameter or --fd.
  std::vector<float> subDiameters;
  std::vector<float> fdEntries;
  std::string csvFile;  // the trade study's table

  bool tradeStudy() const { return !subDiameters.empty(); }
  // The HTML goes to standard output only when no other output is asked for.
  bool htmlToStandardOutput() const {
    return outputFile.empty() && !json && package.empty() && csvFile.empty() && stepFile.empty() && stlFile.empty() &&
           cutFile.empty();
  }
  bool po = false;                  // physical-optics analysis (needs the frequency)
  std::optional<double> poDensity;  // scale of the physical-optics sampling; empty: raised until converged
  PoFeedRequest poFeed;             // the physical-optics feed
  std::string cutFile;              // the physical-optics far-field cuts (.cut layout)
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

// The name of a length unit of UNITTAB as the options give it: in, ft, mm, m.
std::string unitName(int unitIndex);

// Exit statuses of the command: a design without solution or output that
// cannot be written, and bad options.
inline constexpr int kStatusFailed = 1;
inline constexpr int kStatusUsage = 2;

}  // namespace rf::report

// Fuzz target: ringfocus-report's command line. The input is the argument
// list, one argument per line. Every command line must either be refused
// with a message and a usage status, or be refused by the command's checks
// of the antenna it can build, its work limits or its check of non-finite
// figures, or give a study whose HTML and
// JSON reports are made (in memory; no file is written), or a trade study of
// a few designs whose CSV, HTML and JSON are made; an uncaught exception, a
// crash or a sanitizer report is a finding.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "evaluation/buildable.hpp"
#include "evaluation/design_evaluation.hpp"
#include "evaluation/tolerance.hpp"
#include "evaluation/trade_study.hpp"
#include "evaluation/work_limits.hpp"
#include "po/misaligned.hpp"
#include "report/html_report.hpp"
#include "report/json_report.hpp"
#include "report/options.hpp"
#include "report/trade_json.hpp"
#include "report/trade_report.hpp"

namespace {

namespace po = rf::po;

constexpr std::size_t kMaxArguments = 40;
constexpr std::size_t kMaxStudyDesigns = 64;  // keeps a run short
// The physical optics a run may take on, by the command's own estimates:
// about two seconds of sanitized work on one thread (some 0.4 us a kernel;
// the worked design at 12 GHz is 1e6). The automatic sampling's estimate
// counts its first levels, the fewest it runs; a run may go a level or two
// further.
constexpr rf::evaluation::WorkLimits kFuzzLimits{.poKernels = 4e6, .poFarTerms = 4e7, .levelKernels = 4e6};
constexpr double kMaxModalKernels = 2e7;  // a second or so of lateral or tilt analysis, sanitized

std::vector<std::string> argumentsOf(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> words{"ringfocus-report"};
  std::string word;
  for (std::size_t i = 0; i < size && words.size() < kMaxArguments; ++i) {
    const char c = static_cast<char>(data[i]);
    if (c == '\n') {
      words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

void check(bool holds) {
  if (!holds) std::abort();
}

void tradeStudy(const rf::report::ReportOptions& o) {
  if (o.subDiameters.size() * o.fdEntries.size() > kMaxStudyDesigns) return;
  rf::evaluation::TradeStudy study;
  rf::evaluation::TradeRequest request = o.tradeRequest();
  request.po = rf::evaluation::PoChoice::None;  // the study's physical optics is the design's, fuzzed there
  rf::evaluation::runTradeStudy(request, study);
  const std::string csv = rf::report::tradeCsv(study, std::string(rf::unitName(study.unit)));
  const std::string json = rf::report::tradeJson(study).dump();
  const std::string html = rf::report::tradeHtml(study);
  check(!csv.empty() && !json.empty() && html.ends_with("</html>\n"));
}

// The most near-field kernels one lateral or tilted analysis can take: every
// mode count its search may try, up to the last.
double modalKernelsAtMost(const po::DualReflector& g, double wavelength, const po::Offset& offset,
                          const po::PoSettings& settings) {
  const po::ModeTolerance limits;
  double kernels = 0.0;
  for (int order = po::startingOrder(g, offset, 2.0 * std::numbers::pi / wavelength);; order = po::nextOrder(order)) {
    kernels += po::misalignedKernels(g, wavelength, offset, order, settings);
    if (order >= limits.maxOrderLimit) return kernels;
  }
}

// The request's lateral or tilted analyses, which go by azimuthal modes and
// cost many times an axisymmetric one.
double modalKernels(const rf::evaluation::EvaluationRequest& r, const rf::evaluation::DesignEvaluation& solved) {
  using namespace rf::evaluation;
  if (!r.po || !r.frequency) return 0.0;
  const po::DualReflector g = poReflectors(solved);
  const double wavelength = wavelengthIn(*r.frequency, r.inputs.unit);
  po::PoSettings settings;
  settings.sampling.scale = r.poDensity.value_or(1.0);
  settings.blockage = r.poBlockage;
  double kernels = 0.0;
  if (r.tolerance && breaksSymmetry(r.tolerance->kind)) {
    for (const float offset : r.tolerance->offsets)
      kernels += modalKernelsAtMost(g, wavelength, misalignment(r.tolerance->kind, offset), settings);
  }
  if (const auto side = r.alignment ? sideways(*r.alignment) : std::nullopt)
    kernels += modalKernelsAtMost(g, wavelength, misalignment(side->first, side->second), settings);
  return kernels;
}

// The request as the fuzzer runs it: on one thread, so that a run is the
// same each time it is replayed; and a lateral or tilted analysis, which runs
// at the density the design's own analysis settles at (known only once it
// has run), pinned at 1 when not given, so that its cost is known before it
// starts.
rf::evaluation::EvaluationRequest fuzzedRequest(rf::evaluation::EvaluationRequest r) {
  using namespace rf::evaluation;
  r.threads = 1;
  const bool modal = (r.tolerance && breaksSymmetry(r.tolerance->kind)) || (r.alignment && sideways(*r.alignment));
  if (modal && !r.poDensity) r.poDensity = 1.0;
  return r;
}

// Physical optics within the command's limits that would still take the
// fuzzer seconds a run: past the fuzzer's own limits, or modes of a large
// analysis.
bool slow(const rf::evaluation::EvaluationRequest& r, const rf::report::ReportOptions& o,
          const rf::evaluation::DesignEvaluation& solved) {
  return rf::evaluation::designWorkProblem(r, o.package, solved, kFuzzLimits) ||
         modalKernels(r, solved) > kMaxModalKernels;
}

// What the command refuses after the evaluation: a feed without power, a
// physical-optics feed it cannot build, a band frequency without a result,
// struts that are a wall, a figure that is not a finite number.
bool refused(const rf::evaluation::DesignEvaluation& e) {
  using namespace rf::evaluation;
  return resultProblem(e) || nonFiniteFigure(e);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> words = argumentsOf(data, size);
  std::vector<const char*> argv;
  for (const std::string& w : words) argv.push_back(w.c_str());
  const rf::report::ParsedCommandLine parsed = rf::report::parseCommandLine(static_cast<int>(argv.size()), argv.data());
  if (!parsed.options) {
    check(parsed.status == 0 ? !parsed.out.empty() : parsed.status == rf::report::kStatusUsage && !parsed.err.empty());
    return 0;
  }
  if (parsed.options->merging()) return 0;  // reads files, which the fuzzer does not write
  if (parsed.options->tradeStudy()) {
    tradeStudy(*parsed.options);
    return 0;
  }
  const rf::report::ReportOptions& o = *parsed.options;
  const rf::evaluation::EvaluationRequest r = fuzzedRequest(o.design);
  if (o.noLimits) return 0;  // work without bound is the user's to ask for, not the fuzzer's
  auto e = std::make_unique<rf::evaluation::DesignEvaluation>();
  if (rf::evaluation::solveDesign(r.inputs, *e) != rf::DesignFault::None) return 0;
  if (rf::evaluation::buildProblem(r, *e)) return 0;                  // refused by the command
  if (rf::evaluation::designWorkProblem(r, o.package, *e)) return 0;  // refused by the command
  if (slow(r, o, *e)) return 0;                                       // within the limits, but slow
  rf::evaluation::evaluateSolved(r, *e);
  if (refused(*e)) return 0;
  check(!e->budget || std::isfinite(e->budget->gainDbi));
  const std::string json = rf::report::jsonReport(r, *e).dump();
  const std::string html = rf::report::htmlReport(r, *e);
  check(!json.empty() && html.ends_with("</html>\n"));
  return 0;
}

// Fuzz target: ringfocus-report's command line. The input is the argument
// list, one argument per line. Every command line must either be refused
// with a message and a usage status, or be refused by the command's work
// limits or its check of non-finite figures, or give a study whose HTML and
// JSON reports are made (in memory; no file is written), or a trade study of
// a few designs whose CSV, HTML and JSON are made; an uncaught exception, a
// crash or a sanitizer report is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "analysis/feed.hpp"
#include "report/html_report.hpp"
#include "report/json_report.hpp"
#include "report/options.hpp"
#include "report/study.hpp"
#include "report/trade_report.hpp"
#include "report/trade_study.hpp"
#include "report/work_limits.hpp"

namespace {

constexpr std::size_t kMaxArguments = 40;
constexpr std::size_t kMaxStudyDesigns = 64;  // keeps a run short
constexpr float kMaxPoFrequency = 30.0f;        // GHz; physical optics beyond takes seconds a run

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
  const rf::report::TradeInputs inputs{o.focal,     o.diameter,  o.subDiameters, o.fdEntries,
                                       o.feedLevel, o.frequency, o.unitIndex};
  rf::report::TradeStudy study;
  rf::report::runTradeStudy(inputs, study);
  const std::string csv = rf::report::tradeCsv(study, rf::report::unitName(o.unitIndex));
  const std::string json = rf::report::tradeJson(o, study).dump();
  const std::string html = rf::report::tradeHtml(o, study);
  check(!csv.empty() && !json.empty() && html.ends_with("</html>\n"));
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
  if (parsed.options->tradeStudy()) {
    tradeStudy(*parsed.options);
    return 0;
  }
  const rf::report::ReportOptions& o = *parsed.options;
  if (o.noLimits) return 0;  // work without bound is the user's to ask for, not the fuzzer's
  auto study = std::make_unique<rf::report::Study>();
  if (rf::report::solveStudy(o, *study) != rf::DesignFault::None) return 0;
  if (!rf::report::designWorkProblem(o, study->design).empty()) return 0;  // refused by the command
  if (o.po && o.frequency && *o.frequency > kMaxPoFrequency) return 0;     // within the limits, but slow
  rf::report::evaluateStudy(o, *study);
  if (study->feedGiven && !rf::lossesAreFinite(study->feed)) return 0;  // refused by the command
  if (!rf::report::nonFiniteFigure(*study).empty()) return 0;           // refused by the command
  const std::string json = rf::report::jsonReport(*parsed.options, *study).dump();
  const std::string html = rf::report::htmlReport(*parsed.options, *study);
  check(!json.empty() && html.ends_with("</html>\n"));
  return 0;
}

// The designer page's calls into the project: a design given as the report
// command's words, answered with the report's JSON and the page's drawing.
#include <emscripten/bind.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "evaluation/design_evaluation.hpp"
#include "evaluation/work_limits.hpp"
#include "layout/run_error.hpp"
#include "package/design_package.hpp"
#include "po/estimate.hpp"
#include "report/design_run.hpp"
#include "report/json_report.hpp"
#include "report/options.hpp"
#include "report/po_notes.hpp"
#include "report/problem_text.hpp"
#include "web/browser_limits.hpp"

namespace {

using rf::report::Json;

Json pointsJson(const std::vector<rf::Point2>& points) {
  Json out = Json::array();
  for (const rf::Point2& p : points) out.push_back({p[0], p[1]});
  return out;
}

// The cross-section as the page draws it: the half rho > 0, mirrored there.
Json sectionJson(const rf::CrossSection& c) {
  Json rays = Json::array();
  for (const rf::TracedRay& ray : c.rays) rays.push_back(pointsJson(std::vector<rf::Point2>(ray.begin(), ray.end())));
  return {{"main", pointsJson(c.mainReflector)},
          {"sub", pointsJson(c.subreflector)},
          {"rays", rays},
          {"feed", {c.feed[0], c.feed[1]}},
          {"focus", {c.focus[0], c.focus[1]}},
          {"aperture_height", c.apertureHeight}};
}

Json answer(int status, const std::string& message) { return {{"status", status}, {"message", message}}; }

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The package files the options name, written to the page's in-memory files
// and read back: name to text.
Json packageJson(const rf::PackageRequest& package, const rf::evaluation::DesignEvaluation& e, std::string& problem) {
  Json files = Json::object();
  if (package.empty()) return files;
  try {
    rf::writePackage(package, e.antenna);
  } catch (const rf::RunError& error) {
    problem = error.what();
    return files;
  }
  std::vector<std::string> paths;
  if (package.machining) paths.push_back(package.machining->file);
  for (const auto* request : {&package.subTable, &package.subTor, &package.mainTable, &package.mainTor}) {
    if (*request) paths.push_back((*request)->file);
  }
  for (const std::string& path : paths) files[path] = fileText(path);
  return files;
}

// The work the physical optics is expected to take, for the page's progress
// bar: the automatic sampling's levels up to density 1, the fewest with
// which it can converge.
double expectedKernels(const rf::evaluation::EvaluationRequest& r, const rf::evaluation::DesignEvaluation& e) {
  if (!r.po || !r.frequency) return 0.0;
  rf::po::DualReflector g = rf::evaluation::poReflectors(e);
  if (r.mainHoleRadius) g.mainInner = *r.mainHoleRadius;
  const double wavelength = rf::evaluation::wavelengthIn(*r.frequency, r.inputs.unit);
  double kernels = 0.0;
  for (const double scale : r.poDensity ? std::vector<double>{*r.poDensity} : std::vector<double>{0.5625, 0.75, 1.0}) {
    rf::po::Sampling sampling;
    sampling.scale = scale;
    kernels += rf::po::estimateDualReflector(g, wavelength, rf::evaluation::kPatternPoints, sampling).kernels;
  }
  return kernels;
}

Json evaluateRequest(const rf::report::ReportOptions& o) {
  rf::evaluation::EvaluationRequest request = o.design;
  request.threads = 1;
  auto e = std::make_unique<rf::evaluation::DesignEvaluation>();
  if (const auto stop =
          rf::report::prepareDesign(request, o.package, rf::web::browserLimits(), rf::web::kPastLimitNote, *e))
    return answer(stop->status, stop->message);
  rf::evaluation::evaluateSolved(request, *e);
  if (const auto stop = rf::report::resultStop(request, *e)) return answer(stop->status, stop->message);
  std::string problem;
  Json files = packageJson(o.package, *e, problem);
  if (!problem.empty()) return answer(rf::report::kStatusFailed, problem);
  Json out = answer(0, "");
  out["report"] = rf::report::jsonReport(request, *e);
  out["report_text"] = out["report"].dump() + "\n";  // as the command prints it
  out["section"] = sectionJson(e->section);
  out["warnings"] = rf::report::warningsText(*e);
  out["files"] = files;
  return out;
}

// The words, a JSON array of strings, read as the command reads its line.
std::optional<rf::report::ReportOptions> parsedWords(const std::string& words, Json& refusal) {
  std::vector<std::string> argv{"ringfocus-report"};
  const Json given = Json::parse(words, nullptr, false);
  if (!given.is_array()) {
    refusal = answer(rf::report::kStatusUsage, "the page's request is not a list of words");
    return std::nullopt;
  }
  for (const Json& word : given) argv.push_back(word.is_string() ? word.get<std::string>() : word.dump());
  std::vector<const char*> pointers;
  for (const std::string& word : argv) pointers.push_back(word.c_str());
  rf::report::ParsedCommandLine parsed =
      rf::report::parseCommandLine(static_cast<int>(pointers.size()), pointers.data());
  if (!parsed.options) {
    std::string message = parsed.err.empty() ? parsed.out : parsed.err;
    if (const auto line = message.find('\n'); line != std::string::npos) message.erase(line);
    const std::string lead = "ringfocus-report: ";
    if (message.rfind(lead, 0) == 0) message.erase(0, lead.size());
    refusal = answer(parsed.status == 0 ? rf::report::kStatusUsage : parsed.status, message);
  }
  return parsed.options;
}

// {"status": 0, 1 or 2 as the command's exit status, "message": why not 0,
// "report": the report's JSON, "report_text": that JSON as the command
// prints it, "section": the drawing, "warnings": their text, "files": the
// design package's files by name}.
std::string evaluate(const std::string& words) {
  Json refusal;
  const std::optional<rf::report::ReportOptions> options = parsedWords(words, refusal);
  if (!options) return refusal.dump();
  return evaluateRequest(*options).dump();
}

// {"status", "message"} of the words read as the command reads them, with
// the files they name (a feed's pattern), before anything is evaluated.
std::string check(const std::string& words) {
  Json refusal;
  if (!parsedWords(words, refusal)) return refusal.dump();
  return answer(0, "").dump();
}

// {"kernels": the physical optics' expected near-field kernel evaluations}
// for the words' design, 0 without physical optics or a solution.
std::string poExpectedWork(const std::string& words) {
  Json refusal;
  const std::optional<rf::report::ReportOptions> options = parsedWords(words, refusal);
  double kernels = 0.0;
  if (options) {
    auto e = std::make_unique<rf::evaluation::DesignEvaluation>();
    if (rf::evaluation::solveDesign(options->design.inputs, *e) == rf::DesignFault::None)
      kernels = expectedKernels(options->design, *e);
  }
  return Json{{"kernels", kernels}}.dump();
}

}  // namespace

EMSCRIPTEN_BINDINGS(ringfocus_designer) {
  emscripten::function("evaluate", &evaluate);
  emscripten::function("check", &check);
  emscripten::function("poExpectedWork", &poExpectedWork);
}

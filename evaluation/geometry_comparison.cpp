/*
 * Solves one antenna request in several geometries and evaluates the results under one common feed
 * beamwidth. solveComparison comes first: it allocates the evaluations and records faults and
 * shaping problems, from which evaluateComparison knows which designs to skip. Designs that fail
 * stay in the list.
 */
#include "evaluation/geometry_comparison.hpp"

#include "evaluation/shaping_step.hpp"
#include "po/pattern_metrics.hpp"

namespace rf::evaluation {
namespace {

// The least-loss feed of a solved design, from its GO evaluation alone.
float leastLossBeamwidth(const ComparedDesign& c) {
  EvaluationRequest go = c.request;
  go.po = false;
  go.frequency.reset();
  // Works on a copy, so the trial feed leaves no figures in the design's own evaluation.
  auto scratch = std::make_unique<DesignEvaluation>(*c.evaluation);
  evaluateSolved(go, *scratch);
  return scratch->feed.FBW;
}

}  // namespace

std::vector<ComparedDesign> solveComparison(const EvaluationRequest& request) {
  std::vector<ComparedDesign> designs;
  for (const Geometry g : kComparedGeometries) {
    ComparedDesign c;
    c.geometry = g;
    c.request = request;
    c.request.inputs.geometry = g;
    c.request.shape.reset();
    c.evaluation = std::make_unique<DesignEvaluation>();
    c.fault = solveDesign(c.request.inputs, *c.evaluation);
    designs.push_back(std::move(c));
  }
  if (request.shape) {
    ComparedDesign c;
    c.request = request;
    c.request.inputs.geometry = Geometry::RingFocus;
    c.evaluation = std::make_unique<DesignEvaluation>();
    c.fault = solveDesign(c.request.inputs, *c.evaluation);
    // Shaping starts from a solved pair, so a fault skips it; a shaping problem alone also makes
    // solved() false.
    if (c.fault == DesignFault::None) c.shapeProblem = shapeSolved(c.request, *c.evaluation);
    designs.push_back(std::move(c));
  }
  return designs;
}

void evaluateComparison(std::vector<ComparedDesign>& designs) {
  std::optional<float> feed;
  for (const ComparedDesign& c : designs) {
    // The first solved design settles the feed for all; with none solved it stays empty and the
    // loop below skips every design.
    if (!feed && c.solved()) feed = c.request.feedBeamwidth ? *c.request.feedBeamwidth : leastLossBeamwidth(c);
  }
  for (ComparedDesign& c : designs) {
    if (!c.solved()) continue;
    c.request.feedBeamwidth = feed;
    evaluateSolved(c.request, *c.evaluation);
    c.notFinite = nonFiniteFigure(*c.evaluation);
    if (const auto& p = c.evaluation->pattern)
      c.goSidelobe = po::firstSidelobe(std::vector<double>(p->level.begin(), p->level.end()));
  }
}

}  // namespace rf::evaluation

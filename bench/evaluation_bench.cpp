// The worked design's GO evaluation at 12 GHz (inches, 40/100/10/0.5, a
// 100 degree feed at 10 dB) through the evaluation API, from the solved
// design: what bench/python_bench.py times from Python against this.
#include <benchmark/benchmark.h>

#include "evaluation/design_evaluation.hpp"
#include "evaluation/shaping_step.hpp"

namespace rf::bench {
namespace {

void BM_GoEvaluation(benchmark::State& state) {
  evaluation::EvaluationRequest r;
  r.inputs = {40.0f, 100.0f, 10.0f, 0.5f, LengthUnit::Inch, Geometry::RingFocus};
  r.feedBeamwidth = 100.0f;
  r.feedLevel = 10.0f;
  r.frequency = 12.0f;
  r.tracedRays = 9;
  evaluation::DesignEvaluation solved;
  evaluation::solveDesign(r.inputs, solved);
  for (auto _ : state) {
    evaluation::DesignEvaluation e = solved;
    evaluation::evaluateSolved(r, e);
    benchmark::DoNotOptimize(e.pattern);
  }
}
BENCHMARK(BM_GoEvaluation)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rf::bench

namespace rf::bench {
namespace {

// The same design shaped for a uniform aperture: the synthesis (its search
// for the vertex distance, some ten integrations), the ray-traced check and
// the shaped antenna, then its GO evaluation. Target: 0.5 s.
void BM_ShapedUniform(benchmark::State& state) {
  evaluation::EvaluationRequest r;
  r.inputs = {40.0f, 100.0f, 10.0f, 0.5f, LengthUnit::Inch, Geometry::RingFocus};
  r.feedBeamwidth = 100.0f;
  r.frequency = 12.0f;
  r.shape = shaping::Target{shaping::Target::Law::Uniform, 0.0, {}};
  evaluation::DesignEvaluation solved;
  evaluation::solveDesign(r.inputs, solved);
  for (auto _ : state) {
    evaluation::DesignEvaluation e = solved;
    evaluation::EvaluationRequest shaped = r;
    benchmark::DoNotOptimize(evaluation::shapeSolved(shaped, e));
    evaluation::evaluateSolved(shaped, e);
    benchmark::DoNotOptimize(e.pattern);
  }
}
BENCHMARK(BM_ShapedUniform)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rf::bench

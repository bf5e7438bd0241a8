// The worked design at 12 GHz (inches, 40/100/10/0.5, a 100 degree feed at
// 10 dB) through the evaluation API on two threads: the whole sphere and the
// noise temperature at 19 elevations (target 1 s), and a Monte-Carlo budget
// of 200 antennas with every error at once (target 30 s).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/bench_support.hpp"
#include "evaluation/design_evaluation.hpp"

namespace rf::bench {
namespace {

evaluation::EvaluationRequest workedDesign() {
  evaluation::EvaluationRequest r;
  r.inputs = {40.0f, 100.0f, 10.0f, 0.5f, LengthUnit::Inch, Geometry::RingFocus};
  r.feedBeamwidth = 100.0f;
  r.feedLevel = 10.0f;
  r.frequency = 12.0f;
  r.po = true;
  r.threads = 2;
  return r;
}

double secondsOf(const evaluation::EvaluationRequest& r, const evaluation::DesignEvaluation& solved) {
  evaluation::DesignEvaluation e = solved;
  const auto start = std::chrono::steady_clock::now();
  evaluation::evaluateSolved(r, e);
  benchmark::DoNotOptimize(e.po);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The design's whole evaluation with physical optics over the whole sphere
// and the noise temperature at 0, 5, ... 90 degrees of elevation; the
// counter `without` is the same evaluation without them.
void BM_NoiseTemperature(benchmark::State& state) {
  evaluation::EvaluationRequest r = workedDesign();
  evaluation::DesignEvaluation solved;
  evaluation::solveDesign(r.inputs, solved);
  const double without = secondsOf(r, solved);
  r.noise = evaluation::NoiseRequest{};
  for (int el = 0; el <= 90; el += 5) r.noise->elevationsDeg.push_back(el);
  std::vector<double> seconds;
  for (auto _ : state) seconds.push_back(secondsOf(r, solved));
  state.counters["without_s"] = without;
  reportTarget(state, median(seconds), 1.0);
}
BENCHMARK(BM_NoiseTemperature)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// 200 antennas with sigmas of 0.02 in on every position and 0.05 degrees of
// tilt, each moved across and so analysed by azimuthal modes, and the five
// single-error sensitivities.
void BM_MonteCarlo(benchmark::State& state) {
  evaluation::EvaluationRequest r = workedDesign();
  evaluation::DesignEvaluation solved;
  evaluation::solveDesign(r.inputs, solved);
  const double design = secondsOf(r, solved);
  r.monteCarlo = evaluation::MonteCarloRequest{};
  r.monteCarlo->draws = static_cast<std::size_t>(state.range(0));
  r.monteCarlo->sigmas = {0.02, 0.02, 0.02, 0.02, 0.05, 0.0, 0.0};
  std::vector<double> seconds;
  for (auto _ : state) seconds.push_back(secondsOf(r, solved));
  state.counters["design_s"] = design;
  state.counters["per_antenna_s"] = (median(seconds) - design) / static_cast<double>(state.range(0) + 7);
  reportTarget(state, median(seconds), 30.0);
}
BENCHMARK(BM_MonteCarlo)->Arg(200)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace rf::bench

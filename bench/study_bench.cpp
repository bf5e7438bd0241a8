// Trade studies with physical optics, the worked design's family in inches at
// 12 GHz: every design of a 20 x 20 study analysed, and the ten best by GO of
// a 50 x 50 study re-analysed, each against its target for the whole command.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/bench_support.hpp"
#include "evaluation/trade_study.hpp"

namespace rf::bench {
namespace {

std::vector<float> steps(float first, float step, int count) {
  std::vector<float> v;
  for (int i = 0; i < count; ++i) v.push_back(first + step * static_cast<float>(i));
  return v;
}

evaluation::TradeRequest workedFamily(std::vector<float> subDiameters, std::vector<float> fdEntries) {
  evaluation::TradeRequest r;
  r.focal = 40.0f;
  r.diameter = 100.0f;
  r.subDiameters = std::move(subDiameters);
  r.fdEntries = std::move(fdEntries);
  r.feedLevel = 10.0f;
  r.frequency = 12.0f;
  r.unit = LengthUnit::Inch;
  return r;
}

void runStudy(benchmark::State& state, const evaluation::TradeRequest& request, double limit) {
  std::vector<double> seconds;
  std::size_t analysed = 0;
  for (auto _ : state) {
    evaluation::TradeStudy study;
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(evaluation::runTradeStudy(request, study));
    seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    analysed = 0;
    for (const evaluation::TradeDesign& d : study.designs) analysed += d.po ? 1 : 0;
  }
  state.counters["designs"] = static_cast<double>(request.subDiameters.size() * request.fdEntries.size());
  state.counters["analysed_by_po"] = static_cast<double>(analysed);
  reportTarget(state, median(seconds), limit);
}

// --sub-diameters 6:15.5:0.5 --fd-entries 0.3:0.775:0.025 --po: 60 s.
void BM_PoStudy20x20(benchmark::State& state) {
  evaluation::TradeRequest r = workedFamily(steps(6.0f, 0.5f, 20), steps(0.3f, 0.025f, 20));
  r.po = evaluation::PoChoice::All;
  runStudy(state, r, 60.0);
}
BENCHMARK(BM_PoStudy20x20)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime()->MeasureProcessCPUTime();

// --sub-diameters 5:29.5:0.5 --fd-entries 0.3:0.79:0.01 --po-best 10: 10 s.
void BM_PoBest10Of50x50(benchmark::State& state) {
  evaluation::TradeRequest r = workedFamily(steps(5.0f, 0.5f, 50), steps(0.3f, 0.01f, 50));
  r.po = evaluation::PoChoice::BestByGo;
  r.poBest = 10;
  runStudy(state, r, 10.0);
}
BENCHMARK(BM_PoBest10Of50x50)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime()->MeasureProcessCPUTime();

}  // namespace
}  // namespace rf::bench

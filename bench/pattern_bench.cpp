// The pattern tables of 2001 points against the 402,201 Bessel calls they
// need. Each table point costs 201 calls of BESSJ0 and one Simpson sum; the
// ratio of a table to its bare Bessel calls, with the same arguments,
// measures everything else the table does.
#include <benchmark/benchmark.h>

#include <time.h>

#include <vector>

#include "analysis/pattern.hpp"
#include "bench/bench_support.hpp"
#include "numeric/bessel.hpp"

namespace rf::bench {
namespace {

constexpr int kTablePoints = 2001;
constexpr double kRatioLimit = 1.3;

enum class Table { USpace, Angle };

// The worked feed with a table of each kind: U from 0 to 5, angles from 0 to
// 90 degrees for the 100-inch dish at 10 GHz.
struct TableRig {
  WorkedFeed w = workedFeed();
  PATTERN st;
  Table kind;
  TableAxis axis;

  TableRig(Table k, int points) : kind(k) {
    axis = k == Table::USpace ? TableAxis{0.0f, 5.0f / 2000.0f, points} : TableAxis{0.0f, 90.0f / 2000.0f, points};
    st.WAVEL = wavelength(10.0f, 0.0254f);
  }

  float rimArgument(int i) const {
    return kind == Table::USpace ? uSpaceArgument(axis.at(i)) : angleArgument(w.d.DIAM, st.WAVEL, axis.at(i));
  }

  // The whole table as the dialog computes it, row by row; returns the sum of
  // the levels so that nothing is left out.
  float run() {
    float sum = 0.0f;
    if (kind == Table::USpace) {
      resetUSpacePeak(st);
      uSpaceScan(w.ap, axis, st);
      for (int i = 0; i < axis.points; ++i) sum += uSpaceLevel(w.ap, axis, i, st);
    } else {
      angleReference(w.ap, st);
      for (int i = 0; i < axis.points; ++i) sum += angleLevel(w.ap, w.d.DIAM, axis.at(i), false, st);
    }
    return sum;
  }

  // Every Bessel argument of the table, in the order the table uses them.
  std::vector<float> besselArguments() const {
    std::vector<float> x;
    x.reserve(static_cast<std::size_t>(axis.points) * APMAP::kRows);
    const float rim = w.ap.RHO[APMAP::kRows - 1];
    for (int i = 0; i < axis.points; ++i) {
      const float K = rimArgument(i);
      for (int j = 0; j < APMAP::kRows; ++j) x.push_back(K * (w.ap.RHO[j] / rim));
    }
    return x;
  }

  // True when the arguments reproduce the integrand of the table's last point.
  bool sameArguments(const std::vector<float>& x) {
    run();
    const float rim = w.ap.RHO[APMAP::kRows - 1];
    const std::size_t last = x.size() - APMAP::kRows;
    for (int j = 0; j < APMAP::kRows; ++j) {
      const float rho = w.ap.RHO[j] / rim;
      if (BESSJ0(x[last + j]) * w.ap.AMPF[j] * rho != st.INTEG[j]) return false;
    }
    return true;
  }
};

float besselCalls(const std::vector<float>& x) {
  float sum = 0.0f;
  for (const float v : x) sum += BESSJ0(v);
  return sum;
}

void tableBenchmark(benchmark::State& state, Table kind) {
  TableRig rig(kind, static_cast<int>(state.range(0)));
  rig.run();
  long allocations = 0;
  for (auto _ : state) {
    const long before = allocationCount();
    benchmark::DoNotOptimize(rig.run());
    allocations += allocationCount() - before;
  }
  state.SetItemsProcessed(state.iterations() * rig.axis.points);
  state.counters["allocs_per_point"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations() * rig.axis.points);
}

// 2001 points keep their integrals; 2002 points are computed twice.
void BM_USpaceTable(benchmark::State& state) { tableBenchmark(state, Table::USpace); }
BENCHMARK(BM_USpaceTable)->Arg(kTablePoints)->Arg(kTablePoints + 1)->Unit(benchmark::kMillisecond);

void BM_AngleTable(benchmark::State& state) { tableBenchmark(state, Table::Angle); }
BENCHMARK(BM_AngleTable)->Arg(kTablePoints)->Unit(benchmark::kMillisecond);

// The 402,201 calls of a 2001-point table, alone.
void besselBaseline(benchmark::State& state, Table kind) {
  TableRig rig(kind, kTablePoints);
  const std::vector<float> x = rig.besselArguments();
  if (!rig.sameArguments(x)) {
    state.SkipWithError("the Bessel arguments differ from the table's");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(besselCalls(x));
  state.SetItemsProcessed(state.iterations() * static_cast<long>(x.size()));
}

void BM_BESSJ0_402201_USpace(benchmark::State& state) { besselBaseline(state, Table::USpace); }
BENCHMARK(BM_BESSJ0_402201_USpace)->Unit(benchmark::kMillisecond);

void BM_BESSJ0_402201_Angle(benchmark::State& state) { besselBaseline(state, Table::Angle); }
BENCHMARK(BM_BESSJ0_402201_Angle)->Unit(benchmark::kMillisecond);

// CPU time of this thread, in milliseconds: other processes on the machine
// do not count.
double threadMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Target: a 2001-point table costs at most 1.3 times its Bessel calls. The
// two alternate within every iteration so that both see the same machine;
// the ratio is that of the medians of their CPU times.
void tableOverBessel(benchmark::State& state, Table kind) {
  TableRig rig(kind, kTablePoints);
  const std::vector<float> x = rig.besselArguments();
  if (!rig.sameArguments(x)) {
    state.SkipWithError("the Bessel arguments differ from the table's");
    return;
  }
  std::vector<double> table, bessel;
  table.reserve(static_cast<std::size_t>(state.max_iterations));
  bessel.reserve(static_cast<std::size_t>(state.max_iterations));
  for (auto _ : state) {
    const double t0 = threadMs();
    benchmark::DoNotOptimize(rig.run());
    const double t1 = threadMs();
    benchmark::DoNotOptimize(besselCalls(x));
    const double t2 = threadMs();
    table.push_back(t1 - t0);
    bessel.push_back(t2 - t1);
  }
  const double tableMs = median(table);
  const double besselMs = median(bessel);
  state.counters["table_ms"] = tableMs;
  state.counters["bessel_ms"] = besselMs;
  reportTarget(state, tableMs / besselMs, kRatioLimit);
}

void BM_TableOverBessel_USpace(benchmark::State& state) { tableOverBessel(state, Table::USpace); }
BENCHMARK(BM_TableOverBessel_USpace)->Iterations(31)->Unit(benchmark::kMillisecond);

void BM_TableOverBessel_Angle(benchmark::State& state) { tableOverBessel(state, Table::Angle); }
BENCHMARK(BM_TableOverBessel_Angle)->Iterations(31)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rf::bench

// The numerical kernels: J0 in each of its two forms, Simpson's rule over the
// 201 aperture samples, and the 233-knot profile spline.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>

#include "bench/bench_support.hpp"
#include "numeric/bessel.hpp"
#include "numeric/simpson.hpp"
#include "numeric/spline.hpp"

namespace rf::bench {
namespace {

constexpr int kArguments = 1024;

// Arguments spread evenly over [from, to).
std::array<float, kArguments> spread(float from, float to) {
  std::array<float, kArguments> x{};
  for (int i = 0; i < kArguments; ++i) x[i] = from + (to - from) * static_cast<float>(i) / kArguments;
  return x;
}

void besselCalls(benchmark::State& state, const std::array<float, kArguments>& x) {
  for (auto _ : state) {
    float sum = 0.0f;
    for (const float v : x) sum += BESSJ0(v);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kArguments);
}

// |x| < 8: the rational form, two double polynomials and a quotient.
void BM_BESSJ0_Rational(benchmark::State& state) { besselCalls(state, spread(0.0f, 8.0f)); }
BENCHMARK(BM_BESSJ0_Rational);

// |x| >= 8: the asymptotic form with a square root, a sine and a cosine.
void BM_BESSJ0_Asymptotic(benchmark::State& state) { besselCalls(state, spread(8.0f, 300.0f)); }
BENCHMARK(BM_BESSJ0_Asymptotic);

void BM_SIMP_201(benchmark::State& state) {
  std::array<float, 201> y{};
  for (int i = 0; i < 201; ++i) y[i] = std::cos(0.01f * static_cast<float>(i));
  for (auto _ : state) {
    benchmark::DoNotOptimize(y.data());
    benchmark::DoNotOptimize(SIMP(y.data(), 201, 0.005f));
  }
  state.SetItemsProcessed(state.iterations() * 201);
}
BENCHMARK(BM_SIMP_201);

void BM_SPLIN_233(benchmark::State& state) {
  const WorkedFeed w = workedFeed();
  SUBPROF prof = w.prof;
  for (auto _ : state) {
    SPLIN(prof.PROFR.data(), prof.PROFZ.data(), SUBPROF::kKnots, prof.B.data(), prof.C.data(), prof.D.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * SUBPROF::kKnots);
}
BENCHMARK(BM_SPLIN_233);

// One evaluation by bisection over the 233 knots, at radii spread over the
// whole profile.
void BM_SPEVL_233(benchmark::State& state) {
  const WorkedFeed w = workedFeed();
  const SUBPROF& p = w.prof;
  const auto radii = spread(p.PROFR[0], p.PROFR[SUBPROF::kKnots - 1]);
  for (auto _ : state) {
    float sum = 0.0f;
    for (const float r : radii) {
      float s = 0.0f, s1 = 0.0f, s2 = 0.0f;
      SPEVL(p.PROFR.data(), p.PROFZ.data(), p.B.data(), p.C.data(), p.D.data(), SUBPROF::kKnots, r, s, s1, s2);
      sum += s;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kArguments);
}
BENCHMARK(BM_SPEVL_233);

}  // namespace
}  // namespace rf::bench

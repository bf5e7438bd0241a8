// The physical-optics analysis of the worked design: the whole analysis at
// 12 and 48 GHz and at D/wavelength 1000, and the near-field kernel alone,
// with the kernel evaluations (source node x field point) counted.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <numbers>
#include <vector>

#include "analysis/feed.hpp"
#include "bench/bench_support.hpp"
#include "geometry/classical.hpp"
#include "geometry/classical_antenna.hpp"
#include "geometry/ring_focus_antenna.hpp"
#include "geometry/synthesis.hpp"
#include "po/analysis.hpp"
#include "po/auto_sampling.hpp"
#include "po/feed_model.hpp"
#include "po/gaussian_feed.hpp"
#include "po/near_field.hpp"
#include "po/validity.hpp"

namespace rf::bench {
namespace {

constexpr double kMetresPerInch = 0.0254;

DESIGN scaledWorkedDesign(float scale) {
  DESIGN d;
  d.FOCAL = 40.0f * scale;
  d.DIAM = 100.0f * scale;
  d.DSUB = 10.0f * scale;
  d.FD = 0.5f;
  synthesize(d);
  return d;
}

double wavelengthInches(double ghz) { return 0.2997925 / (ghz * kMetresPerInch); }

// CPU time of the whole process so far, every thread's, in seconds.
double processSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// The report's 601 angles out to sin(theta) = 10 wavelengths/D.
std::vector<double> reportAngles(double diameter, double wavelength) {
  std::vector<double> a;
  const double span = std::asin(std::min(1.0, 10.0 * wavelength / diameter)) * 180.0 / std::numbers::pi;
  for (int i = 0; i <= 600; ++i) a.push_back(span * i / 600.0);
  return a;
}

// The whole analysis; range(0) is the frequency in GHz, range(1) the scale
// of the design; the target is the whole command's limit in seconds.
void BM_PoAnalysis(benchmark::State& state) {
  const double ghz = static_cast<double>(state.range(0));
  const DESIGN d = scaledWorkedDesign(static_cast<float>(state.range(1)));
  const double wavelength = wavelengthInches(ghz);
  const std::vector<double> angles = reportAngles(d.DIAM, wavelength);
  const float q = PATEXP(100.0f, 10.0f, 1);
  po::PoResult last;
  std::vector<double> seconds;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    last = po::analyseRingFocus(d, q, wavelength, angles, po::PoSettings{});
    seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    benchmark::DoNotOptimize(last.directivityDbi);
  }
  const double t = median(seconds);
  state.counters["D_over_lambda"] = d.DIAM / wavelength;
  state.counters["kernels"] = static_cast<double>(last.sampling.kernels);
  state.counters["far_terms"] = static_cast<double>(last.sampling.farTerms);
  state.counters["sample_points"] =
      static_cast<double>(last.sampling.subNodes + last.sampling.mainNodes + last.sampling.holeNodes);
  state.counters["ns_per_kernel_all_in"] = t * 1e9 / static_cast<double>(last.sampling.kernels);
  const double limit = state.range(1) > 1 ? 15.0 : (ghz > 20.0 ? 2.0 : 0.3);
  reportTarget(state, t, limit);
}
BENCHMARK(BM_PoAnalysis)
    ->Args({12, 1})
    ->Args({48, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
BENCHMARK(BM_PoAnalysis)
    ->Args({12, 10})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// The same with the sampling raised until two levels agree (the report's
// default), against the same targets; the worked design at 12 GHz against
// 0.1 s of CPU time.
void BM_PoAnalysisConverged(benchmark::State& state) {
  const double ghz = static_cast<double>(state.range(0));
  const DESIGN d = scaledWorkedDesign(static_cast<float>(state.range(1)));
  const double wavelength = wavelengthInches(ghz);
  const std::vector<double> angles = reportAngles(d.DIAM, wavelength);
  const po::CosqFeed feed(PATEXP(100.0f, 10.0f, 1), 2.0 * std::numbers::pi / wavelength);
  po::PoSettings settings;  // the report's: what comes back through the aperture the pattern implies is measured
  settings.feedApertureRadius = po::impliedApertureDiameter(feed, wavelength) / 2.0;
  po::ConvergedPo last;
  std::vector<double> seconds, cpuSeconds;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = processSeconds();
    last = po::analyseConverged(d, feed, wavelength, angles, settings);
    cpuSeconds.push_back(processSeconds() - cpuStart);
    seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    benchmark::DoNotOptimize(last.result.directivityDbi);
  }
  std::uint64_t kernels = 0;
  for (const po::SamplingLevel& l : last.levels) kernels += l.kernels;
  state.counters["levels"] = static_cast<double>(last.levels.size());
  state.counters["final_density"] = last.density();
  state.counters["kernels_all_levels"] = static_cast<double>(kernels);
  state.counters["cpu_s"] = median(cpuSeconds);
  if (state.range(1) == 1 && ghz < 20.0) {
    reportTarget(state, median(cpuSeconds), 0.1);
  } else {
    reportTarget(state, median(seconds), state.range(1) > 1 ? 15.0 : 2.0);
  }
}
BENCHMARK(BM_PoAnalysisConverged)
    ->Args({12, 1})
    ->Args({48, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
BENCHMARK(BM_PoAnalysisConverged)
    ->Args({12, 10})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// The near field of the subreflector's currents on the main reflector at
// 48 GHz, on range(0) threads: time per kernel evaluation.
void BM_PoNearFieldKernel(benchmark::State& state) {
  const DESIGN d = scaledWorkedDesign(1.0f);
  const RingFocus g = ringFocus(d);
  const double wavelength = wavelengthInches(48.0), k = 2.0 * std::numbers::pi / wavelength;
  const po::CosqFeed cosq(PATEXP(100.0f, 10.0f, 1), k);
  const po::PlacedFeed feed{cosq, g.feedZ, 1, k};
  const po::Sampling sampling;
  const po::Curve sub = [&g](double psi) { return subreflectorPoint(g, psi); };
  const po::Curve main = [&g](double rho) { return mainReflectorPoint(g, rho); };
  const std::vector<po::Ring> subRings = po::sampleRings(sub, 0.0, g.rimAngle, wavelength, sampling, -1.0);
  const std::vector<po::Ring> mainRings = po::sampleRings(main, g.inner, g.outer, wavelength, sampling, 1.0);
  std::vector<po::BorField> incident;
  for (const po::Ring& r : subRings) incident.push_back(po::feedField(feed, r.rho, r.z));
  const po::RingCurrents currents = po::physicalOpticsCurrents(subRings, incident);
  po::Effort effort;
  for (auto _ : state) {
    effort = {};
    benchmark::DoNotOptimize(po::radiate(currents, mainRings, k, sampling, static_cast<int>(state.range(0)), effort));
  }
  state.counters["kernels"] = static_cast<double>(effort.kernels);
  state.counters["ns_per_kernel"] =
      benchmark::Counter(static_cast<double>(effort.kernels) * 1e-9,
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PoNearFieldKernel)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// A radio telescope's classical Cassegrain: 6 m, F/D 0.42, a 0.35 m
// subreflector, effective f/D 8, a Gaussian feed -12 dB at the
// subreflector's edge, analysed with the automatic sampling (two levels) at
// D/wavelength `size`, lengths in metres.
struct Timing {
  double wall, cpu;  // seconds
};

Timing telescopeTiming(double size, po::ConvergedPo& result) {
  DesignFault fault = DesignFault::None;
  const auto design = solveClassical(Geometry::Cassegrain, 2.52, 6.0, 0.35, 8.0, fault);
  const double wavelength = 6.0 / size, k = 2.0 * std::numbers::pi / wavelength;
  const po::GaussianFeed feed(*po::waistForTaper(-12.0, design->feedAngle, k), 0.0, k);
  const std::vector<double> angles = reportAngles(6.0, wavelength);
  const auto start = std::chrono::steady_clock::now();
  const double cpuStart = processSeconds();
  result = po::analyseConverged(dualReflector(*design, design->subDiameter / 2.0), feed, wavelength, angles,
                                po::PoSettings{});
  return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), processSeconds() - cpuStart};
}

// The 6 m telescope at 230 GHz (D/wavelength 4600) and at D/wavelength 1000,
// against 36 s and 2 s of CPU time (18 s and 1 s on two cores); the whole
// command adds a fraction of a second.
void BM_PoTelescope(benchmark::State& state) {
  po::ConvergedPo last;
  std::vector<double> wall, cpu;
  for (auto _ : state) {
    const Timing t = telescopeTiming(static_cast<double>(state.range(0)), last);
    wall.push_back(t.wall);
    cpu.push_back(t.cpu);
  }
  state.counters["D_over_lambda"] = static_cast<double>(state.range(0));
  state.counters["levels"] = static_cast<double>(last.levels.size());
  state.counters["power_ratio"] = last.result.powerRatio;
  state.counters["wall_s"] = median(wall);
  reportTarget(state, median(cpu), state.range(0) > 4000 ? 36.0 : 2.0);
}
BENCHMARK(BM_PoTelescope)
    ->Arg(1000)
    ->Arg(4600)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// How the telescope's time grows with its size: the least-squares slope of
// log(time) against log(D/wavelength) over 500, 1000, 2000 and 4000, the
// exponent p of time ~ (D/wavelength)^p (target: at most 2).
void BM_PoTelescopeGrowth(benchmark::State& state) {
  const std::vector<double> sizes{500.0, 1000.0, 2000.0, 4000.0};
  double slope = 0.0;
  for (auto _ : state) {
    double sx = 0.0, sy = 0.0, sxx = 0.0, sxy = 0.0;
    for (const double size : sizes) {
      po::ConvergedPo result;
      const double x = std::log(size), y = std::log(telescopeTiming(size, result).wall);
      sx += x;
      sy += y;
      sxx += x * x;
      sxy += x * y;
    }
    const double n = static_cast<double>(sizes.size());
    slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
  }
  state.counters["exponent"] = slope;
  state.counters["target_exponent"] = 2.0;
  state.counters["met"] = slope <= 2.0 ? 1.0 : 0.0;
}
BENCHMARK(BM_PoTelescopeGrowth)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace rf::bench

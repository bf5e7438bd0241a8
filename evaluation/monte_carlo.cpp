/*
 * Draws random misalignments of an antenna and reduces the analysed draws to statistics of loss,
 * gain and squint. drawnAlignment gives the moves of one draw from the seed and its index;
 * monteCarloStatistics later takes the draws with their gains and squints filled in. Beside the
 * sampled figures it sets an estimate from the single-error sensitivities, using normalQuantile
 * where the samples use exceededWith. No state is shared between calls, so draws can be computed
 * in any order.
 */
#include "evaluation/monte_carlo.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rf::evaluation {
namespace {

// SplitMix64: a small generator whose stream is fixed by its state alone.
std::uint64_t splitMix(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  // Each xor-shift and odd multiplication can be undone, so different states give different
  // outputs.
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Uniform in (0, 1).
double uniform(std::uint64_t& state) { return (static_cast<double>(splitMix(state) >> 11) + 0.5) * 0x1.0p-53; }

// Two standard normal deviates by Box and Muller.
std::pair<double, double> normalPair(std::uint64_t& state) {
  // The radius takes the first uniform value and the angle the second. The smallest uniform value
  // is 2^-54, which keeps the logarithm finite and the radius below about 8.7.
  const double r = std::sqrt(-2.0 * std::log(uniform(state))), angle = 2.0 * std::numbers::pi * uniform(state);
  return {r * std::cos(angle), r * std::sin(angle)};
}

double mean(const std::vector<double>& v) {
  double sum = 0.0;
  for (const double x : v) sum += x;
  return v.empty() ? 0.0 : sum / static_cast<double>(v.size());
}

double standardDeviation(const std::vector<double>& v) {
  // One value has no spread to estimate, and the divisor n - 1 below would be zero.
  if (v.size() < 2) return 0.0;
  const double m = mean(v);
  double sum = 0.0;
  for (const double x : v) sum += (x - m) * (x - m);
  return std::sqrt(sum / static_cast<double>(v.size() - 1));
}

void addRss(const std::vector<Sensitivity>& sensitivities, double designGainDbi, MonteCarloStatistics& s) {
  double squares = 0.0, squint = 0.0;
  for (const Sensitivity& e : sensitivities) {
    s.rssMeanLossDb += e.lossDb;
    // For a normal error the loss c x^2 has mean c sigma^2 and variance 2 (c sigma^2)^2. Losses of
    // 0.3 and 0.4 dB give a mean of 0.7 and a spread of sqrt(2 (0.09 + 0.16)) = 0.71 dB; at 90 %
    // confidence the gain is 0.7 + 1.28 x 0.71 = 1.61 dB below the design's.
    squares += 2.0 * e.lossDb * e.lossDb;
    squint += e.squintDeg * e.squintDeg;
  }
  s.rssLossSpreadDb = std::sqrt(squares);
  s.rssSquintRmsDeg = std::sqrt(squint);
  for (const double p : kConfidences)
    s.rssGainAtConfidenceDbi.push_back(designGainDbi - (s.rssMeanLossDb + normalQuantile(p) * s.rssLossSpreadDb));
}

}  // namespace

Alignment drawnAlignment(const ToleranceSigmas& sigmas, std::uint64_t seed, std::size_t index) {
  // Adding 1 to the index makes draw 0 change the seed as well.
  std::uint64_t state = seed ^ (0xD1B54A32D192ED03ull * (static_cast<std::uint64_t>(index) + 1));
  splitMix(state);
  // The order of the pairs fixes which error gets which deviate; changing it would change the
  // antennas that a given seed yields. Since deviates are taken even for a zero sigma, switching
  // one error off leaves the others as they were.
  const auto [n0, n1] = normalPair(state);
  const auto [n2, n3] = normalPair(state);
  const auto [n4, unused] = normalPair(state);
  (void)unused;
  // Plus zero: no error is -0 where its sigma is 0.
  return {sigmas.feedAxial * n0 + 0.0, sigmas.feedLateral * n1 + 0.0, sigmas.subAxial * n2 + 0.0,
          sigmas.subLateral * n3 + 0.0, sigmas.subTiltDeg * n4 + 0.0};
}

double exceededWith(const std::vector<double>& ascending, double confidence) {
  if (ascending.empty()) return 0.0;
  // The values must ascend and the confidence lie in 0 to 1. With five values and confidence 0.9
  // the position is 0.1 x 4 = 0.4, four tenths of the way from the lowest value to the next.
  const double at = (1.0 - confidence) * static_cast<double>(ascending.size() - 1);
  const auto below = static_cast<std::size_t>(std::floor(at));
  // At confidence 0 the position is the last value, which has no neighbour above.
  const std::size_t above = std::min(below + 1, ascending.size() - 1);
  const double t = at - static_cast<double>(below);
  return ascending[below] + t * (ascending[above] - ascending[below]);
}

double normalQuantile(double p) {
  static constexpr double a[] = {-3.969683028665376e+01, 2.209460984245205e+02,  -2.759285104469687e+02,
                                 1.383577518672690e+02,  -3.066479806614716e+01, 2.506628277459239e+00};
  static constexpr double b[] = {-5.447609879822406e+01, 1.615858368580409e+02, -1.556989798598866e+02,
                                 6.680131188771972e+01, -1.328068155288572e+01};
  static constexpr double c[] = {-7.784894002430293e-03, -3.223964580411365e-01, -2.400758277161838e+00,
                                 -2.549732539343734e+00, 4.374664141464968e+00,  2.938163982698783e+00};
  static constexpr double d[] = {7.784695709041462e-03, 3.224671290700398e-01, 2.445134137142996e+00,
                                 3.754408661907416e+00};
  const auto tail = [&](double q) {
    return (((((c[0] * q + c[1]) * q + c[2]) * q + c[3]) * q + c[4]) * q + c[5]) /
           ((((d[0] * q + d[1]) * q + d[2]) * q + d[3]) * q + 1.0);
  };
  constexpr double kLow = 0.02425;
  // p must lie strictly between 0 and 1. Of the confidences used here, 0.5, 0.9 and 0.95 take the
  // central formula and 0.99 the upper tail, which is the lower one mirrored.
  if (p < kLow) return tail(std::sqrt(-2.0 * std::log(p)));
  if (p > 1.0 - kLow) return -tail(std::sqrt(-2.0 * std::log(1.0 - p)));
  const double q = p - 0.5, r = q * q;
  return (((((a[0] * r + a[1]) * r + a[2]) * r + a[3]) * r + a[4]) * r + a[5]) * q /
         (((((b[0] * r + b[1]) * r + b[2]) * r + b[3]) * r + b[4]) * r + 1.0);
}

MonteCarloColumns drawColumns(const std::vector<MonteCarloDraw>& draws) {
  MonteCarloColumns c;
  for (const MonteCarloDraw& d : draws) {
    // One pass fills all columns, so a row is the same draw in each; the index is stored because a
    // part's draws need not start at 0.
    c.index.push_back(d.index);
    c.feedAxial.push_back(d.moved.feedAxial);
    c.feedLateral.push_back(d.moved.feedLateral);
    c.subAxial.push_back(d.moved.subAxial);
    c.subLateral.push_back(d.moved.subLateral);
    c.subTiltDeg.push_back(d.moved.subTiltDeg);
    c.gainDbi.push_back(d.gainDbi);
    c.squintDeg.push_back(d.squintDeg);
    c.converged.push_back(d.converged);
  }
  return c;
}

MonteCarloStatistics monteCarloStatistics(const std::vector<MonteCarloDraw>& draws, double designGainDbi,
                                          const std::vector<Sensitivity>& sensitivities) {
  MonteCarloStatistics s;
  s.draws = draws.size();
  std::vector<double> gains, losses, squints, sizes;
  for (const MonteCarloDraw& d : draws) {
    gains.push_back(d.gainDbi);
    losses.push_back(designGainDbi - d.gainDbi);
    squints.push_back(d.squintDeg);
    sizes.push_back(std::fabs(d.squintDeg));
  }
  s.meanLossDb = mean(losses);
  // The uncertainty of the mean, not of one antenna: a spread of 0.2 dB over 400 draws gives 0.01
  // dB.
  s.lossStandardError = draws.empty() ? 0.0 : standardDeviation(losses) / std::sqrt(static_cast<double>(draws.size()));
  s.meanGainDbi = mean(gains);
  s.gainStandardDeviation = standardDeviation(gains);
  // exceededWith needs ascending values; only these local copies are reordered, not the draws.
  std::sort(gains.begin(), gains.end());
  std::sort(sizes.begin(), sizes.end());
  s.confidence = kConfidences;
  for (const double p : kConfidences) s.gainAtConfidenceDbi.push_back(exceededWith(gains, p));
  s.squintMeanDeg = mean(squints);
  double squares = 0.0;
  for (const double x : squints) squares += x * x;
  // Taken about zero rather than about the mean, so a steady squint counts too.
  s.squintRmsDeg = draws.empty() ? 0.0 : std::sqrt(squares / static_cast<double>(draws.size()));
  // The size exceeded by 5 % of the draws is the one that 95 % stay within.
  s.squint95Deg = exceededWith(sizes, 0.05);
  addRss(sensitivities, designGainDbi, s);
  return s;
}

}  // namespace rf::evaluation

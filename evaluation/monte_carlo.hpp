#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "evaluation/tolerance.hpp"
#include "evaluation/trade_study.hpp"

namespace rf::evaluation {

// Standard deviations of the antenna as built: the feed's and the
// subreflector's axial and lateral positions (design's unit; lateral along x,
// in the E plane), the subreflector's tilt (degrees) and both surfaces' rms
// errors (design's unit).
struct ToleranceSigmas {
  double feedAxial = 0.0, feedLateral = 0.0, subAxial = 0.0, subLateral = 0.0, subTiltDeg = 0.0;
  double mainRms = 0.0, subRms = 0.0;
  bool movesAcross() const { return feedLateral > 0.0 || subLateral > 0.0 || subTiltDeg > 0.0; }
};

// Most antennas a run or its parts draw.
inline constexpr std::size_t kMaxMonteCarloDraws = 1000000;

// N antennas drawn with every error at once; draw i depends on the seed and
// i alone, so that a part (the draws partSpan gives it) computes the draws
// the whole run does.
struct MonteCarloRequest {
  std::size_t draws = 0;
  ToleranceSigmas sigmas;
  std::uint64_t seed = 1;
  StudyPart part;  // 1 of 1: every draw
};

// The moves of draw `index`: each a normal deviate times its sigma (drawn
// whether its sigma is zero or not).
Alignment drawnAlignment(const ToleranceSigmas& sigmas, std::uint64_t seed, std::size_t index);

struct MonteCarloDraw {
  std::size_t index = 0;
  Alignment moved;
  double gainDbi = 0.0;    // at the beam's peak
  double squintDeg = 0.0;  // in the E plane, towards +x
  bool converged = true;   // the mode count converged (moves across only)
};

// The draws as columns, one value per draw in each.
struct MonteCarloColumns {
  std::vector<std::size_t> index;
  std::vector<double> feedAxial, feedLateral, subAxial, subLateral, subTiltDeg, gainDbi, squintDeg;
  std::vector<bool> converged;
};
MonteCarloColumns drawColumns(const std::vector<MonteCarloDraw>& draws);

// One error alone at +sigma (and -sigma along the axis), by the same analysis:
// its loss (dB, positive) and squint; the loss over sigma^2 is the quadratic
// coefficient of the gain in that error.
struct Sensitivity {
  ToleranceKind kind = ToleranceKind::FeedAxial;
  double sigma = 0.0;
  double lossDb = 0.0;  // the mean of the two sides along the axis
  double squintDeg = 0.0;
};

struct MonteCarloStatistics {
  std::size_t draws = 0;
  double meanLossDb = 0.0, lossStandardError = 0.0;  // below the design's gain
  double meanGainDbi = 0.0, gainStandardDeviation = 0.0;
  // The gain a draw reaches or exceeds with each confidence (50, 90, 95, 99 %).
  std::vector<double> confidence, gainAtConfidenceDbi;
  double squintMeanDeg = 0.0, squintRmsDeg = 0.0, squint95Deg = 0.0;  // the last of |squint|
  // From the sensitivities, for a loss quadratic in each error: the mean
  // sum c_i sigma_i^2, the spread sqrt(sum 2 (c_i sigma_i^2)^2) (the root sum
  // of squares), the gain at each confidence as the mean loss and that many
  // spreads of a normal deviate, and the squint's rms.
  double rssMeanLossDb = 0.0, rssLossSpreadDb = 0.0, rssSquintRmsDeg = 0.0;
  std::vector<double> rssGainAtConfidenceDbi;
};

struct MonteCarlo {
  MonteCarloRequest request;
  double designGainDbi = 0.0;         // PO directivity of the design, with the surfaces' Ruze loss
  double surfaceLossDb = 0.0;         // the Ruze loss of both rms errors (negative), in every draw
  std::vector<MonteCarloDraw> draws;  // the part's, in index order
  std::vector<Sensitivity> sensitivities;
  MonteCarloStatistics statistics;
};

inline const std::vector<double> kConfidences{0.5, 0.9, 0.95, 0.99};

// The statistics of the draws (of one run or joined parts) beside the
// sensitivities.
MonteCarloStatistics monteCarloStatistics(const std::vector<MonteCarloDraw>& draws, double designGainDbi,
                                          const std::vector<Sensitivity>& sensitivities);

// The value reached or exceeded by the share `confidence` of the sorted
// values, interpolated between order statistics.
double exceededWith(const std::vector<double>& ascending, double confidence);

// The standard normal deviate below which the share p lies (Acklam's
// rational approximation, relative error under 1.2e-9).
double normalQuantile(double p);

}  // namespace rf::evaluation

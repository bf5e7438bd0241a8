#pragma once

#include <optional>
#include <string>
#include <vector>

#include "evaluation/problem.hpp"
#include "po/reaction.hpp"
#include "po/validity.hpp"

namespace rf::evaluation {

// One frequency of the band: the physical-optics figures of the design there.
struct BandPoint {
  float frequencyGhz = 0.0f;
  double goDirectivityDbi = 0.0, poDirectivityDbi = 0.0, apertureEfficiency = 0.0, diffractionLossDb = 0.0;
  double crossPolarPeakDb = 0.0, returnLossDb = 0.0;
  double surfaceLossDb = 0.0;  // Ruze, both reflectors
  po::Complex reflection = 0.0;
  bool converged = true;
  std::vector<po::Warning> warnings;
  std::optional<Problem> problem;  // why there is no result here (the feed cannot be built)
};

struct BandSweep {
  std::vector<BandPoint> points;
  // Period in frequency of the reflection's ripple, the standing wave over
  // the feed-to-subreflector distance d: c/(2d).
  double ripplePeriodGhz = 0.0;
  // The same over the distance to the main reflector's inner edge: a weaker
  // and faster ripple.
  double mainRipplePeriodGhz = 0.0;
  std::vector<po::Warning> warnings;  // about the sweep itself
  std::optional<double> gainPeakGhz;  // where the surface errors make the gain peak
};

// Samples per ripple period below which the ripple is not resolved.
inline constexpr double kRippleSamples = 4.0;

// c/(2d) in GHz for d in metres.
double ripplePeriodGhz(double distanceMetres);

// The step's warning, when the frequencies sample any of the ripples, of
// these periods (GHz), too coarsely: one warning, for the shortest period
// they miss, with the values {the widest step, the period, the step that
// would resolve it}, GHz.
std::vector<po::Warning> rippleWarnings(const std::vector<float>& frequencies, const std::vector<double>& periodsGhz);

}  // namespace rf::evaluation

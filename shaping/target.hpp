#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace rf::shaping {

// The aperture distribution a shaped pair is synthesised for: uniform, a
// parabolic-on-pedestal taper DB down at the rim, A = c + (1 - c)(1 - (rho/R)^2)
// with c = 10^(-DB/20), or a table of (radius / main radius, relative
// amplitude) rows, interpolated monotonically (PCHIP) between them.
struct Target {
  enum class Law { Uniform, Taper, Table };
  Law law = Law::Uniform;
  double taperDb = 0.0;
  std::vector<std::pair<double, double>> table;
};

// The amplitude of the target at radius rho of a main reflector of radius
// `outer`, up to a constant factor.
using Amplitude = std::function<double(double rho)>;
Amplitude targetAmplitude(const Target& t, double outer);

// Why a target cannot be a distribution: empty when it can be, for the
// aperture from radius `innerFraction` of the rim to the rim.
enum class TargetFault {
  None,
  TaperNotPositive,
  TableTooShort,
  TableNotIncreasing,
  TableNotCovering,
  AmplitudeNotPositive
};
TargetFault targetFault(const Target& t, double innerFraction);

// The target's name in the report's words: "uniform", "taper:20", "table".
std::string targetName(const Target& t);

}  // namespace rf::shaping

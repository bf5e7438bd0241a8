#pragma once

#include <cstdint>
#include <vector>

#include "geometry/design.hpp"
#include "po/feed_model.hpp"
#include "po/reflectors.hpp"
#include "po/rings.hpp"

namespace rf::po {

struct PoSettings {
  Sampling sampling;
  int threads = 2;
  double feedOffset = 0.0;  // the feed's origin beyond the feed point, along its beam
};

// Levels in dBi (relative to the feed's power, floored at -300) against angle
// from the axis.
struct PoPatterns {
  std::vector<double> angleDeg;
  std::vector<double> coE, coH, cross45;  // Ludwig's third definition
};

// What was sampled and how much work it took.
struct PoSampling {
  double nodesPerWavelength = 0.0;
  std::size_t subNodes = 0, mainNodes = 0, holeNodes = 0, powerAngles = 0;
  int azimuthMin = 0, azimuthMax = 0;  // nodes per half turn
  std::uint64_t kernels = 0;           // near field: source node x field point
  std::uint64_t farTerms = 0;          // far field: ring x angle
};

struct PoResult {
  double directivityDbi = 0.0;  // on axis
  double subIntercept = 0.0;    // fractions of the feed power ...
  double mainIntercept = 0.0;   // ... into the main reflector's lit side
  double spillIntoHole = 0.0;   // ... through the disc inside the main reflector
  double spillPastMain = 0.0;   // subIntercept - mainIntercept
  double powerRatio = 0.0;      // far-field power over the sphere / feed power
  // Reflection coefficient at the feed's port from the subreflector's
  // currents and from the main reflector's field (its currents and the
  // subreflector's shadow of it), by reciprocity.
  Complex reflectionSub = 0.0, reflectionMain = 0.0;
  PoPatterns patterns;
  std::vector<FarField> farField;  // at the pattern angles, relative to the feed power like the levels
  PoSampling sampling;
};

// The whole antenna at the given wavelength (the design's unit) for the feed,
// built for that wavelength, looking at the subreflector from the feed point;
// patterns at anglesDeg.
PoResult analyseRingFocus(const DESIGN& d, const Feed& feed, double wavelength, const std::vector<double>& anglesDeg,
                          const PoSettings& settings);

// The same for the feed cos^q(psi/2).
PoResult analyseRingFocus(const DESIGN& d, double q, double wavelength, const std::vector<double>& anglesDeg,
                          const PoSettings& settings);

// A paraboloid of focal length f and diameter `diameter`, vertex at the
// origin, fed at its focus by the feed looking at the vertex: the far field
// of feed and reflector at the angles theta (radians).
std::vector<FarField> paraboloidFarField(double f, double diameter, double q, double wavelength,
                                         const std::vector<double>& theta, const PoSettings& settings);

// Power of the far field over the sphere, (pi/2) integral of
// (|eTheta|^2 + |ePhi|^2) sin(theta), from samples at the quadrature angles.
double sphericalPower(const std::vector<FarField>& field, const std::vector<double>& weight,
                      const std::vector<double>& theta);

}  // namespace rf::po

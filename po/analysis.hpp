#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "geometry/design.hpp"
#include "parallel/parallel.hpp"
#include "po/feed_model.hpp"
#include "po/near_field.hpp"
#include "po/reflectors.hpp"
#include "po/rings.hpp"
#include "po/vectors.hpp"
#include "po/whole_sphere.hpp"

namespace rf::po {

struct PoSettings {
  Sampling sampling;
  int threads = 2;
  double feedOffset = 0.0;  // the feed's origin beyond the feed point, along its beam
  bool blockage = true;     // the main reflector's currents induce a shadowing sheet on the subreflector
  // Radius of the feed's aperture, in the plane of its origin: what the
  // subreflector sends back through it is measured (0: not measured).
  double feedApertureRadius = 0.0;
  // The field kernels' vectors: the widest the processor has unless a
  // narrower path is asked for (to compare the paths).
  Vectors vectors = Vectors::Widest;
  // Raised by the caller to stop the analysis, which then returns at once
  // with `cancelled` set.
  StopFlag cancel{};
  // The far field over the whole sphere too (PoResult::sphere).
  bool wholeSphere = false;
  // Moves off the body of revolution lie in the plane y = 0, and so does the
  // feed's E plane: the misaligned analysis computes its near fields at the
  // points with y >= 0 only and mirrors them (H_x, H_z odd in y, H_y even),
  // equal to the points' own sums to rounding.
  bool mirrorNearFields = false;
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
  // ... that the subreflector sends back through the feed's aperture, which
  // the analysis takes as transparent (0 when the settings give no aperture).
  double feedApertureInterception = 0.0;
  // Reflection coefficient at the feed's port from the subreflector's
  // currents and from the main reflector's field (its currents and the
  // subreflector's shadow of it), by reciprocity.
  Complex reflectionSub = 0.0, reflectionMain = 0.0;
  // Without the blockage currents: the on-axis directivity with them.
  std::optional<double> directivityWithBlockageDbi;
  PoPatterns patterns;
  std::vector<FarField> farField;  // at the pattern angles, relative to the feed power like the levels
  PoSampling sampling;
  std::optional<WholeSphere> sphere;  // with the settings' wholeSphere
  // The settings' stop flag cut the analysis short: no figure, only the
  // sampling and the work done before it stopped.
  bool cancelled = false;
};

// The whole antenna at the given wavelength (the unit of its lengths) for the
// feed, built for that wavelength, looking at the subreflector from the feed
// point; patterns at anglesDeg.
PoResult analyseDualReflector(const DualReflector& g, const Feed& feed, double wavelength,
                              const std::vector<double>& anglesDeg, const PoSettings& settings);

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

// Power the currents send through the disc of the given radius about the
// axis in the plane z, towards -z: what comes back through the aperture of a
// feed there that faces +z.
double powerBackThroughDisc(const RingCurrents& currents, double z, double radius, double wavelength,
                            const Sampling& sampling, int threads, Effort& effort, Vectors vectors = Vectors::Widest,
                            StopFlag stop = {});

// Power of the far field over the sphere, (pi/2) integral of
// (|eTheta|^2 + |ePhi|^2) sin(theta), from samples at the quadrature angles.
double sphericalPower(const std::vector<FarField>& field, const std::vector<double>& weight,
                      const std::vector<double>& theta);

}  // namespace rf::po

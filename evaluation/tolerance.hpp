#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analysis/apmap.hpp"
#include "po/misaligned.hpp"
#include "po/validity.hpp"

namespace rf::evaluation {

// What is moved: the feed or the subreflector along the axis (towards the
// subreflector, and away from the main reflector, for positive offsets); the
// feed or the subreflector along x, in the E plane; or the subreflector
// turned about the axis through its vertex normal to the E plane (offsets in
// degrees, its axis towards +x for positive ones).
enum class ToleranceKind { FeedAxial, SubAxial, FeedLateral, SubLateral, SubTilt };

std::optional<ToleranceKind> toleranceKindNamed(const std::string& name);
const char* toleranceKindName(ToleranceKind kind);

// Whether the offset breaks the body of revolution (lateral or tilt): the
// beam squints and the analysis goes by azimuthal modes.
bool breaksSymmetry(ToleranceKind kind);

// The physical-optics offset of a lateral or tilt kind (the tilt from
// degrees to radians).
po::Offset misalignment(ToleranceKind kind, double offset);

// The antenna as built: the feed and the subreflector moved from where the
// design puts them (design's unit; axial parts positive away from the main
// reflector, lateral ones along x in the E plane) and the subreflector
// tilted (degrees). At most one lateral offset or tilt at a time.
struct Alignment {
  double feedAxial = 0.0, feedLateral = 0.0, subAxial = 0.0, subLateral = 0.0, subTiltDeg = 0.0;
};

// What the antenna as built changes in the gain budget: the change in gain
// (dB), what was moved, and the beam's squint (degrees) where a lateral move
// or a tilt turns it.
struct AlignmentChange {
  double lossDb = 0.0;
  Alignment moved;
  std::optional<double> squintDeg;
};

// The antenna moved by `offset` of a sweep's kind.
Alignment sweptAlignment(ToleranceKind kind, double offset);

// The reflectors with the feed and the subreflector moved along the axis as
// the alignment says (its lateral moves and tilt left out).
po::DualReflector movedAlongAxis(po::DualReflector g, const Alignment& a);

// The lateral offset or tilt of an alignment, if it has one.
std::optional<std::pair<ToleranceKind, double>> sideways(const Alignment& a);

struct ToleranceRequest {
  ToleranceKind kind = ToleranceKind::FeedAxial;
  std::vector<float> offsets;  // design's unit; degrees for SubTilt
};

// Gain against offset by physical optics, with the offsets at which it has
// dropped by 0.1 and 0.5 dB from the design's own (the smaller in size of
// the two sides' crossings, interpolated; none when the sweep does not reach
// them). The gain is at the beam's peak; squint is the peak's angle from the
// axis in the plane of the offset, positive towards +x.
struct ToleranceSweep {
  ToleranceKind kind = ToleranceKind::FeedAxial;
  std::vector<double> offsets, gainDbi, squintDeg;
  std::vector<double> onAxisGainDbi;  // on the axis, below the peak when the beam squints
  std::vector<int> modes;             // azimuthal orders -M..M used at each offset: M (lateral and tilt only)
  double designGainDbi = 0.0;
  std::optional<double> offsetAt01Db, offsetAt05Db;
  std::optional<double> onAxisOffsetAt01Db, onAxisOffsetAt05Db;  // the same for the gain on the axis
  std::vector<po::Warning> warnings;                             // offsets whose mode count did not converge
};

// Near-field kernel evaluations of a lateral or tilt sweep (0 for an axial
// one) at the sampling density: at each offset the first two mode counts
// the search tries, the fewest it runs.
double toleranceKernels(const ToleranceRequest& request, const po::DualReflector& g, double wavelength, double density,
                        bool blockage);

// The offset nearest zero on either side at which the gain has fallen by
// `drop` dB from `reference`, interpolated linearly between samples.
std::optional<double> offsetAtDrop(const std::vector<double>& offsets, const std::vector<double>& gainDbi,
                                   double reference, double drop);

// The GO estimate of an axial feed offset: the ray at feed angle psi is
// shortened by offset cos(psi), so the aperture field turns by
// k offset cos(psi(rho)); the directivity changes by
// 20 log10 |integral A exp(jk offset cos psi) rho drho / integral A rho drho|.
double axialDefocusLossDb(const APMAP& aperture, double offset, double wavelength);

}  // namespace rf::evaluation

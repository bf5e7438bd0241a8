#pragma once

#include <vector>

#include "po/analysis.hpp"
#include "po/azimuthal_modes.hpp"
#include "po/feed.hpp"
#include "po/reflectors.hpp"
#include "po/space.hpp"

namespace rf::po {

// What is moved off the body of revolution: the feed or the subreflector
// along x (the E plane), or the subreflector turned about the y axis through
// its vertex.
enum class Misalignment { FeedLateral, SubLateral, SubTilt };

// The amount is a length along +x, or the tilt in radians (the subreflector's
// axis turned towards +x).
struct Offset {
  Misalignment kind = Misalignment::FeedLateral;
  double amount = 0.0;
};

// Every move off the body of revolution at once: the feed and the
// subreflector along +x, and the subreflector turned (radians) about the y
// axis through its vertex, its axis towards +x.
struct Displacement {
  double feedLateral = 0.0, subLateral = 0.0, subTilt = 0.0;
};

// The displacement of one offset.
Displacement displacementOf(const Offset& offset);

// A feed in the antenna's frame with its origin anywhere, beam along +z
// (axis +1) or -z (axis -1), polarised along x.
struct FeedPlacement {
  const Feed* feed = nullptr;
  Vec3 origin{0.0, 0.0, 0.0};
  int axis = 1;
  double k = 0.0;
};

// Point currents of a surface sampled over both its coordinates: each
// current already times the area its point stands for.
struct SurfaceSamples {
  std::vector<Vec3> at, normal;
  std::vector<double> area;
  std::vector<CVec3> current;
  // Points of each ring in turn, at azimuths 2 pi j / n about the surface's
  // own axis (empty where not sampled so).
  std::vector<std::size_t> ringPoints;
};

// An antenna whose main reflector is still a body of revolution about z
// (the feed must outlive it),
// carrying modal currents, with the subreflector's current sheets (its own
// currents and, with blockage, the shadow of the main reflector's field)
// sampled point by point.
struct ModalAntenna {
  FeedPlacement feed;
  std::vector<SurfaceSamples> sheets;
  ModalCurrents main;
  Complex reflection = 0.0;  // at the feed's port, by reciprocity
};

// The far field in the direction (theta, phi), relative to the feed's power
// like PoResult's.
DirectionalField farField(const ModalAntenna& a, double theta, double phi);

// Directivity, dBi, of the whole field in that direction.
double directivityDbi(const ModalAntenna& a, double theta, double phi);

// The dual reflector with the offset, by physical optics: the subreflector
// (a few wavelengths across) sampled over its surface about its own axis, the
// main reflector's incident field expanded in the modes m = -maxOrder ..
// maxOrder about the antenna's axis, each mode radiated on its own. Once the
// settings' stop flag is raised it returns what it has built, which is no
// antenna to analyse.
ModalAntenna misalignedDualReflector(const DualReflector& g, const Feed& feed, double wavelength, const Offset& offset,
                                     int maxOrder, const PoSettings& settings);
// The same with every move of the displacement together.
ModalAntenna misalignedDualReflector(const DualReflector& g, const Feed& feed, double wavelength,
                                     const Displacement& moved, int maxOrder, const PoSettings& settings);

// A paraboloid of focal length f and diameter `diameter`, vertex at the
// origin, fed by the feed looking at the vertex from (offset, 0, f); cut
// short like misalignedDualReflector.
ModalAntenna laterallyFedParaboloid(double f, double diameter, const Feed& feed, double wavelength, double offset,
                                    int maxOrder, const PoSettings& settings);

// The beam's peak in the plane of the offset (phi 0 and 180 degrees), its
// angle signed positive towards +x.
struct BeamPeak {
  double directivityDbi = 0.0;
  double squintDeg = 0.0;
  double onAxisDbi = 0.0;
};

// A scan of the plane in steps of beamwidth/8 out to 6 beamwidths (further
// while the peak lies at the end), then a golden-section search around the
// best step; beamwidth in radians (wavelength/diameter).
BeamPeak beamPeak(const ModalAntenna& a, double beamwidth);

// How far the mode count is raised: until the peak's directivity and the
// on-axis directivity change by less than directivityDb and the squint by
// less than squintBeamwidths of the beamwidth.
struct ModeTolerance {
  double directivityDb = 0.002;
  double squintBeamwidths = 1e-3;
  int maxOrderLimit = 96;
};

struct MisalignedResult {
  BeamPeak peak;
  Complex reflection = 0.0;
  int maxOrder = 0;  // the modes used, -maxOrder .. maxOrder
  bool converged = false;
  bool cancelled = false;  // the settings' stop flag cut it short at maxOrder: no peak, no reflection
};

// How far the moves shift the feed's image across the axis: the sum of the
// lateral moves and twice the tilt times the feed's distance from the pivot.
double imageDisplacement(const DualReflector& g, const Displacement& moved);

// The first mode count for an offset: the phase a displacement d puts round a
// ring, k d, with a margin.
int startingOrder(const DualReflector& g, const Offset& offset, double k);
int startingOrder(const DualReflector& g, const Displacement& moved, double k);

// The order after `order` that the search tries.
int nextOrder(int order, const ModeTolerance& tolerance = {});

// Near-field kernel evaluations (source point x field point) of
// misalignedDualReflector at maxOrder.
double misalignedKernels(const DualReflector& g, double wavelength, const Offset& offset, int maxOrder,
                         const PoSettings& settings);

// The misaligned dual reflector's beam at one mode count, unchecked
// (converged false); cancelled, with no peak, once the stop flag is raised.
MisalignedResult misalignedBeam(const DualReflector& g, const Feed& feed, double wavelength, const Displacement& moved,
                                int maxOrder, const PoSettings& settings);

// The misaligned dual reflector's beam with the mode count raised from
// startingOrder until two successive counts agree, or the settings' stop
// flag is raised.
MisalignedResult analyseMisaligned(const DualReflector& g, const Feed& feed, double wavelength, const Offset& offset,
                                   const PoSettings& settings, const ModeTolerance& tolerance = {});
MisalignedResult analyseMisaligned(const DualReflector& g, const Feed& feed, double wavelength,
                                   const Displacement& moved, const PoSettings& settings,
                                   const ModeTolerance& tolerance = {});

}  // namespace rf::po

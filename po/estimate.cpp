#include "po/estimate.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "po/near_field.hpp"
#include "po/reflectors.hpp"

namespace rf::po {
namespace {

// Rings sampleRings places on a curve of this length.
double ringCount(double length, double wavelength, const Sampling& sampling) {
  const double nodes = length / wavelength * sampling.nodesPerWavelength();
  return std::max(1.0, std::ceil(nodes / Sampling::kPanelOrder)) * Sampling::kPanelOrder;
}

// The azimuth count of a ring on the subreflector, averaged over its length:
// the subreflector is the smaller partner of nearly every pair of rings.
double meanSubAzimuths(const DualReflector& g, double k, const Sampling& sampling) {
  constexpr int kSegments = 256;
  double weighted = 0.0, length = 0.0;
  CurvePoint a = g.sub(0.0);
  for (int i = 1; i <= kSegments; ++i) {
    const CurvePoint b = g.sub(g.subRimAngle * i / kSegments);
    const double ds = std::hypot(b.rho - a.rho, b.z - a.z);
    weighted += ds * azimuthHalfCountAsReal(k * 0.5 * (a.rho + b.rho), sampling);
    length += ds;
    a = b;
  }
  return length > 0.0 ? weighted / length : 0.0;
}

}  // namespace

PoEstimate estimateDualReflector(const DualReflector& g, double wavelength, std::size_t angles,
                                 const Sampling& sampling) {
  const double k = 2.0 * std::numbers::pi / wavelength;
  PoEstimate e;
  e.subNodes = ringCount(curveLength(g.sub, 0.0, g.subRimAngle), wavelength, sampling);
  e.mainNodes = ringCount(curveLength(g.main, g.mainInner, g.mainOuter), wavelength, sampling);
  e.holeNodes = ringCount(g.mainInner, wavelength, sampling);
  // The subreflector's field on the main reflector and in the hole, and the
  // main reflector's field back on the subreflector.
  e.kernels = meanSubAzimuths(g, k, sampling) * e.subNodes * (2.0 * e.mainNodes + e.holeNodes);
  double rMax = 0.0;
  for (const double psi : {0.0, g.subRimAngle}) {
    const CurvePoint p = g.sub(psi);
    rMax = std::max(rMax, std::hypot(p.rho, p.z));
  }
  for (const double rho : {g.mainInner, g.mainOuter}) {
    const CurvePoint p = g.main(rho);
    rMax = std::max(rMax, std::hypot(p.rho, p.z));
  }
  const double powerAngles = std::ceil(sampling.scale * (2.5 * k * rMax + 64.0) / Sampling::kPanelOrder) * 8.0;
  e.farTerms = (2.0 * e.subNodes + e.mainNodes) * (static_cast<double>(angles) + 1.0 + powerAngles);
  return e;
}

PoEstimate estimateRingFocus(const DESIGN& d, double wavelength, std::size_t angles, const Sampling& sampling) {
  return estimateDualReflector(dualReflector(ringFocus(d)), wavelength, angles, sampling);
}

}  // namespace rf::po

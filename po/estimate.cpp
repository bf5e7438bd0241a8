#include "po/estimate.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "geometry/ring_focus_antenna.hpp"
#include "po/far_field.hpp"
#include "po/near_field.hpp"
#include "po/reflectors.hpp"
#include "po/whole_sphere.hpp"

namespace rf::po {
namespace {

// Rings sampleRings places on a curve of this length.
double ringCount(double length, double wavelength, const Sampling& sampling) {
  const double nodes = length / wavelength * sampling.nodesPerWavelength();
  return std::max(1.0, std::ceil(nodes / Sampling::kPanelOrder)) * Sampling::kPanelOrder;
}

// Points along a curve with the length each stands for.
struct CurveSamples {
  std::vector<CurvePoint> points;
  std::vector<double> lengths;
};

CurveSamples curveSamples(const Curve& curve, double t0, double t1, int segments) {
  CurveSamples s;
  CurvePoint a = curve(t0);
  for (int i = 1; i <= segments; ++i) {
    const CurvePoint b = curve(t0 + (t1 - t0) * i / segments);
    s.points.push_back({0.5 * (a.rho + b.rho), 0.5 * (a.z + b.z), 0.0, 0.0});
    s.lengths.push_back(std::hypot(b.rho - a.rho, b.z - a.z));
    a = b;
  }
  return s;
}

// The azimuth count of a pair of a subreflector ring and a ring of the other
// curve, averaged over both lengths.
double meanAzimuths(const CurveSamples& sub, const CurveSamples& other, double k, const Sampling& sampling) {
  double weighted = 0.0, area = 0.0;
  for (std::size_t i = 0; i < sub.points.size(); ++i) {
    for (std::size_t j = 0; j < other.points.size(); ++j) {
      const CurvePoint& s = sub.points[i];
      const CurvePoint& o = other.points[j];
      const double w = sub.lengths[i] * other.lengths[j];
      weighted += w * azimuthNodesAsReal(s.rho, o.rho, o.z - s.z, k, sampling);
      area += w;
    }
  }
  return area > 0.0 ? weighted / area : 0.0;
}

// Radius of the sphere about the axis holding the feed point and both
// reflectors' ends.
double reachOf(const DualReflector& g) {
  std::vector<Ring> ends{{0.0, g.feedZ, 0.0, 0.0, 0.0}};
  for (const CurvePoint& p : {g.sub(0.0), g.sub(g.subRimAngle), g.main(g.mainInner), g.main(g.mainOuter)}) {
    ends.push_back({p.rho, p.z, 0.0, 0.0, 0.0});
  }
  return enclosingRadius(ends);
}

}  // namespace

double wholeSphereAngles(const DualReflector& g, double wavelength, const Sampling& sampling) {
  const double k = 2.0 * std::numbers::pi / wavelength, rMax = reachOf(g);
  return wideCutSteps(k, rMax) + 1.0 + 3.0 * powerAngleCount(k, rMax, sampling);
}

PoEstimate estimateDualReflector(const DualReflector& g, double wavelength, std::size_t angles,
                                 const Sampling& sampling) {
  const double k = 2.0 * std::numbers::pi / wavelength;
  PoEstimate e;
  e.subNodes = ringCount(curveLength(g.sub, 0.0, g.subRimAngle), wavelength, sampling);
  e.mainNodes = ringCount(curveLength(g.main, g.mainInner, g.mainOuter), wavelength, sampling);
  e.holeNodes = ringCount(g.mainInner, wavelength, sampling);
  // The subreflector's field on the main reflector and in the hole, and the
  // main reflector's field back on the subreflector.
  const Curve hole = axialDisc(g.holeZ());
  const CurveSamples sub = curveSamples(g.sub, 0.0, g.subRimAngle, 64);
  e.kernels = e.subNodes *
              (2.0 * e.mainNodes * meanAzimuths(sub, curveSamples(g.main, g.mainInner, g.mainOuter, 64), k, sampling) +
               e.holeNodes * meanAzimuths(sub, curveSamples(hole, 0.0, g.mainInner, 16), k, sampling));
  const double powerAngles = powerAngleCount(k, reachOf(g), sampling);
  e.farTerms = (2.0 * e.subNodes + e.mainNodes) * (static_cast<double>(angles) + 1.0 + powerAngles);
  return e;
}

PoEstimate estimateRingFocus(const DESIGN& d, double wavelength, std::size_t angles, const Sampling& sampling) {
  return estimateDualReflector(dualReflector(ringFocus(d)), wavelength, angles, sampling);
}

}  // namespace rf::po

#include "geometry/ring_focus_antenna.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "geometry/aperture.hpp"
#include "geometry/cross_section.hpp"
#include "geometry/main_reflector.hpp"
#include "geometry/solve_design.hpp"

namespace rf {
namespace {

// The main reflector's hole wider than the subreflector: no amplitude inside
// it, and the feed angle that reaches its edge.
void widenHole(const DESIGN& d, float mainInner, RAYMAP& raymap, ApertureTables& t) {
  float radius = mainInner, amplitude = 0.0f;
  DACRAD(2, d.FOCAL, d.AXOFF, d.TILT, d.ECC, d.TWOC, d.THIN, d.THOUT, radius, t.blockedAngle, amplitude, raymap);
  float largest = 0.0f;
  for (int i = 0; i < APMAP::kRows; ++i) {
    if (t.aperture.RHO[i] < mainInner) t.aperture.AMP[i] = 0.0f;
    largest = std::max(largest, t.aperture.AMP[i]);
  }
  for (float& amp : t.aperture.AMP) amp /= largest;
}

ApertureTables apertureTables(const DESIGN& d, float mainInner) {
  ApertureTables t;
  RAYMAP raymap;
  mapAperture(d, raymap, t.aperture);
  if (mainInner > d.DSUB / 2.0f) {
    t.unblocked = t.aperture;
    t.blockedRadius = mainInner;
    widenHole(d, mainInner, raymap, t);
  }
  return t;
}

// The subreflector conic in polar form about the ring focus, as the profile
// samples it.
ConicArc subConic(const DESIGN& d) {
  const double e = d.ECC;
  const double twoC = d.TWOC;
  const double focusHeight = std::cos(double(d.TILT)) * twoC;
  ConicArc c;
  c.p = (e * e - 1.0) * twoC / (2.0 * e);
  c.e = e;
  c.tilt = d.TILT;
  c.focusR = -double(d.AXOFF);
  c.focusZ = double(d.VTXFEED) + focusHeight;
  return c;
}

double distance(const ConicArc& c, double phi) { return c.p / (1.0 - c.e * std::cos(phi - c.tilt)); }

// The focus angle of the profile's knot (1-based), as the profile steps it.
double knotAngle(const DESIGN& d, int knot) {
  const float step = (d.THOUT - d.THIN) / 200.0f;
  return double(PI) - double(knot - 1) * double(step) - double(d.THIN);
}

// The focus angle nearest `near` at which the conic reaches radius `rho`;
// `near` itself when no such angle lies within `reach` of it.
double angleAtRadius(const ConicArc& c, double rho, double near, double reach) {
  // rho - focusR = r sin(phi) with r from the polar equation gives
  // a sin(phi) + b cos(phi) = k.
  const double k = rho - c.focusR;
  const double a = c.p + k * c.e * std::sin(c.tilt);
  const double b = k * c.e * std::cos(c.tilt);
  const double amplitude = std::hypot(a, b);
  if (!(std::fabs(k) <= amplitude)) return near;
  const double s = std::asin(k / amplitude);
  const double shift = std::atan2(b, a);
  double best = near;
  double bestGap = reach;
  for (const double candidate : {s - shift, std::numbers::pi - s - shift}) {
    const double gap = std::remainder(candidate - near, 2.0 * std::numbers::pi);
    if (std::fabs(gap) <= bestGap && distance(c, near + gap) > 0.0) {
      best = near + gap;
      bestGap = std::fabs(gap);
    }
  }
  return best;
}

constexpr int kRimKnot = 201;

// The conic from the vertex on the axis to the rim at DSUB/2, or on to the
// last knot the profile keeps.
void subArcs(const DESIGN& d, const SUBPROF& prof, SolvedAntenna& a) {
  const ConicArc conic = subConic(d);
  const double reach = std::fabs(knotAngle(d, 2) - knotAngle(d, 1));
  a.subArc = conic;
  a.subArc.start = angleAtRadius(conic, 0.0, knotAngle(d, 1), reach);
  a.subArc.end = angleAtRadius(conic, double(d.DSUB) / 2.0, knotAngle(d, kRimKnot), reach);
  a.subArcExtended = a.subArc;
  a.subArcExtended.end = knotAngle(d, prof.count);
}

// The main reflector's parabola from DSUB/2, whatever the hole.
ParabolaArc mainArc(const DESIGN& d) {
  const double offset = d.AXOFF;
  const double inner = double(d.DSUB) / 2.0;
  return {d.FOCAL, offset, (inner + offset) * (inner + offset), inner, double(d.DIAM) / 2.0};
}

}  // namespace

RingFocus ringFocus(const DESIGN& d) {
  RingFocus g{};
  g.focal = d.FOCAL;
  g.axoff = d.AXOFF;
  g.inner = d.DSUB / 2.0;
  g.outer = d.DIAM / 2.0;
  const double w = 2.0 * g.axoff + d.DSUB;
  g.focusZ = g.focal - w * w / (16.0 * g.focal);
  g.feedZ = d.VTXFEED;
  g.twoA = d.TWOA;
  g.rimAngle = d.PSIE;
  return g;
}

CurvePoint mainReflectorPoint(const RingFocus& g, double rho) {
  const double u = rho + g.axoff;
  const double uInner = g.inner + g.axoff;
  return {rho, (u * u - uInner * uInner) / (4.0 * g.focal), 1.0, u / (2.0 * g.focal)};
}

CurvePoint subreflectorPoint(const RingFocus& g, double psi) {
  // Feed minus focus, and the distance s along the ray at psi where
  // |feed + s u - focus| = s - 2a.
  const double dr = g.axoff;
  const double dz = g.feedZ - g.focusZ;
  const double numerator = g.twoA * g.twoA - (dr * dr + dz * dz);
  const double ur = std::sin(psi), uz = std::cos(psi);
  const double denominator = 2.0 * (ur * dr + uz * dz + g.twoA);
  const double s = numerator / denominator;
  const double ds = -s * 2.0 * (uz * dr - ur * dz) / denominator;
  return {s * ur, g.feedZ + s * uz, ds * ur + s * uz, ds * uz - s * ur};
}

bool subreflectorModelled(const RingFocus& g) {
  const double twoC = std::hypot(g.axoff, g.feedZ - g.focusZ);
  if (!(std::fabs(g.twoA) < twoC) || !(g.rimAngle > 0.0)) return false;
  constexpr int kChecks = 64;
  for (int i = 0; i <= kChecks; ++i) {
    const CurvePoint p = subreflectorPoint(g, g.rimAngle * i / kChecks);
    const double along =
        p.rho * std::sin(g.rimAngle * i / kChecks) + (p.z - g.feedZ) * std::cos(g.rimAngle * i / kChecks);
    if (!std::isfinite(p.rho) || !std::isfinite(p.z) || !(along > 0.0)) return false;
  }
  return true;
}

DualReflector dualReflector(const RingFocus& g) {
  return {[g](double psi) { return subreflectorPoint(g, psi); },
          g.rimAngle,
          [g](double rho) { return mainReflectorPoint(g, rho); },
          g.inner,
          g.outer,
          g.feedZ};
}

GoMapping goMapping(const RingFocus& g) {
  // theta and its derivative along psi, from S - F and dS/dpsi.
  const auto theta = [g](double psi, double& dTheta) {
    const CurvePoint s = subreflectorPoint(g, psi);
    const double vr = s.rho + g.axoff, vz = s.z - g.focusZ;
    dTheta = (s.drho * vz - s.dz * vr) / (vr * vr + vz * vz);
    return std::atan2(vr, vz);
  };
  const auto radius = [g, theta](double psi) {
    double dTheta = 0.0;
    return 2.0 * g.focal / std::tan(theta(psi, dTheta) / 2.0) - g.axoff;
  };
  const auto amplitude = [g, theta, radius](double psi) {
    double dTheta = 0.0;
    const double half = std::sin(theta(psi, dTheta) / 2.0);
    const double slope = g.focal * dTheta / (half * half);  // |d(rho)/d(psi)|
    return std::sqrt(std::sin(psi) / (radius(psi) * std::fabs(slope)));
  };
  return {radius, amplitude};
}

SolvedAntenna ringFocusAntenna(const DESIGN& d, const SUBPROF& prof) {
  const auto profile = std::make_shared<const SUBPROF>(prof);
  const RingFocus g = ringFocus(d);
  SolvedAntenna a;
  a.kind = Geometry::RingFocus;
  a.design = d;
  a.profile = prof;
  const DimensionTable table = dimensionTable(d);
  a.dimensions.assign(table.begin(), table.end());
  a.reflectors = dualReflector(g);
  a.poModelled = subreflectorModelled(g);
  a.go = goMapping(g);
  a.apertureTables = [d](float mainInner) { return apertureTables(d, mainInner); };
  a.crossSection = [d, profile](float, float, int rayCount) { return crossSection(d, *profile, rayCount); };
  a.surfaceTitle = "Displaced axis";
  a.subHeight = [profile](float r) { return profile->heightAt(r); };
  a.mainHeight = [d](float r) { return mainReflectorHeight(d, r); };
  a.profileProducts = true;
  a.mainArc = [d](double) { return mainArc(d); };
  subArcs(d, prof, a);
  a.mainSize = d.DIAM;
  a.subSize = d.DSUB;
  return a;
}

std::optional<SolvedAntenna> solveRingFocus(const AntennaInputs& in, DesignFault& fault) {
  DESIGN d;
  d.FOCAL = in.focal;
  d.DIAM = in.diameter;
  d.DSUB = in.subDiameter;
  d.FD = in.fdEntry;
  auto prof = std::make_unique<SUBPROF>();
  fault = solveDesign(d, *prof);
  if (fault != DesignFault::None) return std::nullopt;
  return ringFocusAntenna(d, *prof);
}

}  // namespace rf

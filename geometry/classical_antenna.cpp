/*
 * Turns a solved Cassegrain or Gregorian design into a SolvedAntenna. The closed forms of the
 * classical geometry are evaluated in double and narrowed to float where they enter the design
 * record, profile, tables and drawing points. Plain data such as the record, profile and dimension
 * lines is filled at once, while aperture tables, cross-section and surface heights become
 * callables that run on demand. Those callables hold copies of the design, so the result does not
 * depend on the lifetime of the argument it was built from.
 */
#include "geometry/classical_antenna.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "numeric/spline.hpp"

namespace rf {
namespace {

float narrow(double v) { return static_cast<float>(v); }

float degrees(double radians) { return static_cast<float>(radians * 180.0 / std::numbers::pi); }

// No search for reflection points is needed: the feed angle gives the subreflector point from the
// conic's polar form and the main reflector point from the closed-form mapping. The last leg keeps
// its radius because a paraboloid sends rays through its focus out parallel to the axis.
TracedRay traceRay(const ClassicalDesign& g, double psi, const Point2& feed, float apertureHeight) {
  const ConicPoint s = subreflectorAtFeedAngle(g, psi);
  // The Gregorian's ray crosses the axis at the focus: it reaches the main
  // reflector at +rho from the subreflector's -rho side.
  const double side = g.kind == Geometry::Gregorian ? -1.0 : 1.0;
  const ConicPoint m = mainReflectorAt(g, radiusAtFeedAngle(g, psi));
  return {feed, Point2{narrow(side * s.rho), narrow(s.z)}, Point2{narrow(m.rho), narrow(m.z)},
          Point2{narrow(m.rho), apertureHeight}};
}

// The meridian section with rays evenly spaced in feed angle from
// firstAngle to the rim; the focus is on the axis.
CrossSection classicalCrossSection(const ClassicalDesign& g, const SUBPROF& profile, float mainInner, float firstAngle,
                                   int rayCount) {
  CrossSection c;
  c.feed = {0.0f, narrow(g.feedZ)};
  c.focus = {0.0f, narrow(g.focal)};
  const double outer = g.diameter / 2.0;
  c.mainReflector.reserve(kMainReflectorPoints);
  for (int i = 0; i < kMainReflectorPoints; ++i) {
    const double rho = mainInner + (outer - mainInner) * i / (kMainReflectorPoints - 1);
    c.mainReflector.push_back({narrow(rho), narrow(mainReflectorAt(g, rho).z)});
  }
  for (int k = 0; k < profile.count; ++k) c.subreflector.push_back({profile.PROFR[k], profile.PROFZ[k]});
  // The rays end above the highest of these points by 4% of the main reflector's radius: with a
  // diameter of 10 and a highest point of 4, at 4.2.
  const double top = std::max({g.subVertexZ, g.subRimZ, g.feedZ, g.mainDepth(), g.focal});
  c.apertureHeight = narrow(top + 0.04 * outer);
  // The divisor is at least 1, so a single ray runs at firstAngle without a division by zero. Five
  // rays from 0 to 0.2 are 0.05 apart.
  const double step = (g.feedAngle - firstAngle) / std::max(rayCount - 1, 1);
  for (int k = 0; k < rayCount; ++k) c.rays.push_back(traceRay(g, firstAngle + k * step, c.feed, c.apertureHeight));
  return c;
}

// The subreflector's shadow, or a wider hole, is blocked.
ApertureTables apertureTables(const ClassicalDesign& g, float subDiameter, float mainInner) {
  ApertureTables t;
  t.blockedRadius = std::max(mainInner, subDiameter / 2.0f);
  t.blockedAngle = static_cast<float>(feedAngleAtRadius(g, t.blockedRadius));
  mapClassicalAperture(g, t.blockedRadius, t.aperture);
  // The table must exist before the next call fills it in place. Radius 0 blanks no row, and this
  // table is scaled by its own largest entry, so its amplitudes are not on the blocked table's
  // scale.
  t.unblocked = APMAP{};
  mapClassicalAperture(g, 0.0f, *t.unblocked);
  return t;
}

GoMapping goMapping(const ClassicalDesign& g) {
  // Differentiating rho = 2MF tan(psi/2) gives drho/dpsi = MF / cos^2(psi/2); the second function
  // returns the inverse, dpsi/drho.
  const double mf = g.magnification * g.focal;
  return {[g](double psi) { return radiusAtFeedAngle(g, psi); },
          [mf](double psi) { return std::pow(std::cos(psi / 2.0), 2.0) / mf; }};
}

// The subreflector conic in polar form about the feed, from its vertex on
// the axis to its rim.
ConicArc subArc(const ClassicalDesign& g) {
  const double a = g.a(), c = g.c();
  ConicArc arc;
  // Dividing (a^2 - c^2) / (a - c cos psi) through by a gives p / (1 - e cos psi). For a
  // hyperboloid p is negative and e above 1: a = 1, c = 2 gives p = -3, e = 2 and an on-axis
  // distance of -3 / (1 - 2) = 3, which is a + c.
  arc.p = (a * a - c * c) / a;
  arc.e = c / a;
  arc.focusZ = g.feedZ;
  arc.end = g.feedAngle;
  return arc;
}

}  // namespace

DESIGN classicalDesignRecord(const ClassicalDesign& g) {
  DESIGN d;
  d.FOCAL = narrow(g.focal);
  d.DIAM = narrow(g.diameter);
  d.DSUB = narrow(g.subDiameter);
  d.FD = narrow(g.fd);
  d.PSIE = narrow(g.feedAngle);
  // A paraboloid point at radius rho is seen from the focus at 2 atan(rho / 2F), here with rho =
  // Ds/2.
  d.THIN = narrow(2.0 * std::atan(g.subDiameter / (4.0 * g.focal)));
  d.THOUT = narrow(g.rimAngle);
  d.FEEDSUB = narrow(g.feedToSubVertex());
  d.TWOA = narrow(g.twoA);
  d.VTXFEED = narrow(g.feedZ);
  d.TWOC = narrow(g.twoC);
  d.ECC = narrow(g.eccentricity);
  d.DEPTH = narrow(g.mainDepth());
  // Which end is higher depends on the conic: height grows with radius on the hyperboloid, so its
  // rim is the top, and falls on the ellipsoid, where the vertex is.
  d.VTXSUB = narrow(std::max(g.subVertexZ, g.subRimZ));
  d.ZSUBMIN = narrow(std::min(g.subVertexZ, g.subRimZ));
  return d;
}

// The spline is fitted last, to the already narrowed knots, so it passes through the same floats
// that the profile stores.
void classicalProfile(const ClassicalDesign& g, SUBPROF& prof) {
  constexpr int kKnots = 201;
  prof = SUBPROF{};
  prof.count = kKnots;
  for (int k = 0; k < kKnots; ++k) {
    const double rho = g.subDiameter / 2.0 * k / (kKnots - 1);
    prof.PROFR[k] = narrow(rho);
    prof.PROFZ[k] = narrow(subreflectorHeight(g, rho));
  }
  SPLIN(prof.PROFR.data(), prof.PROFZ.data(), kKnots, prof.B.data(), prof.C.data(), prof.D.data());
}

// Both factors under the root equal cos^2(psi/2) / (MF), so the amplitude falls outward from
// 1/(MF) on the axis. At least one row must lie at or beyond blockedRadius, because the largest
// amplitude becomes the divisor.
void mapClassicalAperture(const ClassicalDesign& g, float blockedRadius, APMAP& ap) {
  const double mf = g.magnification * g.focal;
  float largest = 0.0f;
  for (int i = 0; i < APMAP::kRows; ++i) {
    ap.RHO[i] = static_cast<float>(i) * narrow(g.diameter) / 400.0f;
    const double rho = ap.RHO[i];
    const double psi = feedAngleAtRadius(g, rho);
    const double slope = std::pow(std::cos(psi / 2.0), 2.0) / mf;
    // sin(psi)/rho tends to 1/(MF) on the axis.
    const double sinOverRho = rho > 0.0 ? std::sin(psi) / rho : 1.0 / mf;
    ap.PSI[i] = narrow(psi);
    // The comparison is strict, so a row on the edge keeps its amplitude. With D = 10 and a
    // blocked radius of 1, rows 0 to 39 are zero and row 40, at radius 1, holds the largest value.
    ap.AMP[i] = ap.RHO[i] < blockedRadius ? 0.0f : narrow(std::sqrt(slope * sinOverRho));
    largest = std::max(largest, ap.AMP[i]);
  }
  for (float& amp : ap.AMP) amp /= largest;
}

// Keys shared with the ring-focus table keep its spelling, but 2c is interfocal_distance here and
// ellipse_2c there.
std::vector<DimensionLine> classicalDimensionTable(const ClassicalDesign& g) {
  using enum Quantity;
  const auto length = [](double v) { return static_cast<float>(v); };
  return {
      {"effective_fd", "Effective f/D:", length(g.fd), 5, Ratio},
      {"main_rim_half_angle", "Main rim half angle:", degrees(g.rimAngle), 2, Angle},
      {"magnification", "Magnification:", length(g.magnification), 5, Ratio},
      {"equivalent_focal_length", "Equivalent focal length:", length(g.equivalentFocal()), 4, Length},
      {"eccentricity", "Eccentricity:", length(g.eccentricity), 5, Ratio},
      {"interfocal_distance", "Interfocal distance 2c:", length(g.twoC), 4, Length},
      {"vertex_to_feed", "Main Vertex to feed:", length(g.feedZ), 4, Length},
      {"feed_to_subreflector", "Feed to subreflect.:", length(g.feedToSubVertex()), 4, Length},
      {"vertex_to_subreflector_vertex", "Main vertex to subr. vertex:", length(g.subVertexZ), 4, Length},
      {"vertex_to_subreflector_top", "Vertex to subr. Top:", length(std::max(g.subVertexZ, g.subRimZ)), 4, Length},
      {"main_depth", "Main reflector depth:", length(g.mainDepth()), 4, Length},
  };
}

DualReflector dualReflector(const ClassicalDesign& g, double mainInner) {
  const auto point = [](const ConicPoint& p) { return CurvePoint{p.rho, p.z, p.drho, p.dz}; };
  return {[g, point](double psi) { return point(subreflectorAtFeedAngle(g, psi)); },
          g.feedAngle,
          [g, point](double rho) { return point(mainReflectorAt(g, rho)); },
          mainInner,
          g.diameter / 2.0,
          g.feedZ};
}

SolvedAntenna classicalAntenna(const ClassicalDesign& g) {
  SolvedAntenna a;
  a.kind = g.kind;
  a.design = classicalDesignRecord(g);
  classicalProfile(g, a.profile);
  // Made after the profile is filled, since it is a snapshot. The cross-section callable shares
  // ownership of it, so copies of the callable do not copy the spline arrays.
  const auto profile = std::make_shared<const SUBPROF>(a.profile);
  a.dimensions = classicalDimensionTable(g);
  a.reflectors = dualReflector(g, g.subDiameter / 2.0);
  a.poModelled = true;
  a.go = goMapping(g);
  const float subDiameter = a.design.DSUB;
  a.apertureTables = [g, subDiameter](float mainInner) { return apertureTables(g, subDiameter, mainInner); };
  a.crossSection = [g, profile](float mainInner, float firstAngle, int rayCount) {
    return classicalCrossSection(g, *profile, mainInner, firstAngle, rayCount);
  };
  a.surfaceTitle = g.kind == Geometry::Gregorian ? "Gregorian" : "Cassegrain";
  a.subHeight = [g](float r) { return static_cast<float>(subreflectorHeight(g, r)); };
  a.mainHeight = [g](float r) { return static_cast<float>(mainReflectorAt(g, r).z); };
  a.mainArc = [g](double mainInner) { return ParabolaArc{g.focal, 0.0, 0.0, mainInner, g.diameter / 2.0}; };
  a.subArc = a.subArcExtended = subArc(g);
  a.mainSize = g.diameter;
  a.subSize = g.subDiameter;
  return a;
}

std::optional<SolvedAntenna> solveClassicalAntenna(const AntennaInputs& in, DesignFault& fault) {
  const std::optional<ClassicalDesign> g =
      solveClassical(in.kind, in.focal, in.diameter, in.subDiameter, in.fdEntry, fault);
  if (!g) return std::nullopt;
  return classicalAntenna(*g);
}

}  // namespace rf

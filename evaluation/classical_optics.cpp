/*
 * Turns a closed-form classical design into the records shared with the ring-focus code: design
 * fields, splined subreflector profile, aperture table and meridian section. The geometry is
 * worked out in double and narrowed to float when stored. classicalCrossSection takes the
 * subreflector's outline from the profile it is given, so classicalProfile must have filled that
 * first.
 */
#include "evaluation/classical_optics.hpp"

#include <algorithm>
#include <cmath>

#include "numeric/spline.hpp"

namespace rf::evaluation {
namespace {

float narrow(double v) { return static_cast<float>(v); }

// Both reflector points come from the same feed angle, the main one by way of its aperture radius.
// The last leg keeps that radius, because the ray leaves the paraboloid parallel to the axis.
TracedRay traceRay(const ClassicalDesign& g, double psi, const Point2& feed, float apertureHeight) {
  const ConicPoint s = subreflectorAtFeedAngle(g, psi);
  // The Gregorian's ray crosses the axis at the focus: it reaches the main
  // reflector at +rho from the subreflector's -rho side.
  const double side = g.kind == Geometry::Gregorian ? -1.0 : 1.0;
  const ConicPoint m = mainReflectorAt(g, radiusAtFeedAngle(g, psi));
  return {feed, Point2{narrow(side * s.rho), narrow(s.z)}, Point2{narrow(m.rho), narrow(m.z)},
          Point2{narrow(m.rho), apertureHeight}};
}

}  // namespace

DESIGN classicalDesignRecord(const ClassicalDesign& g) {
  DESIGN d;
  d.FOCAL = narrow(g.focal);
  d.DIAM = narrow(g.diameter);
  d.DSUB = narrow(g.subDiameter);
  d.FD = narrow(g.fd);
  d.PSIE = narrow(g.feedAngle);
  // On a paraboloid tan(angle/2) = rho/(2F); at rho = DSUB/2 this gives DSUB/(4F).
  d.THIN = narrow(2.0 * std::atan(g.subDiameter / (4.0 * g.focal)));
  d.THOUT = narrow(g.rimAngle);
  d.FEEDSUB = narrow(g.feedToSubVertex());
  d.TWOA = narrow(g.twoA);
  d.VTXFEED = narrow(g.feedZ);
  d.TWOC = narrow(g.twoC);
  d.ECC = narrow(g.eccentricity);
  d.DEPTH = narrow(g.mainDepth());
  // Either the vertex or the rim may be the higher, so both are compared here and for ZSUBMIN.
  d.VTXSUB = narrow(std::max(g.subVertexZ, g.subRimZ));
  d.ZSUBMIN = narrow(std::min(g.subVertexZ, g.subRimZ));
  return d;
}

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

void mapClassicalAperture(const ClassicalDesign& g, float blockedRadius, APMAP& ap) {
  const double mf = g.magnification * g.focal;
  float largest = 0.0f;
  for (int i = 0; i < APMAP::kRows; ++i) {
    // Row i lies at i*D/400: for D = 2 m, row 100 is at 0.5 m and row 200 at the rim, 1 m.
    ap.RHO[i] = static_cast<float>(i) * narrow(g.diameter) / 400.0f;
    const double rho = ap.RHO[i];
    const double psi = feedAngleAtRadius(g, rho);
    // The size of dpsi/drho, from differentiating rho = 2MF tan(psi/2): drho/dpsi =
    // MF/cos^2(psi/2), inverted.
    const double slope = std::pow(std::cos(psi / 2.0), 2.0) / mf;
    // sin(psi)/rho tends to 1/(MF) on the axis.
    const double sinOverRho = rho > 0.0 ? std::sin(psi) / rho : 1.0 / mf;
    ap.PSI[i] = narrow(psi);
    ap.AMP[i] = ap.RHO[i] < blockedRadius ? 0.0f : narrow(std::sqrt(slope * sinOverRho));
    largest = std::max(largest, ap.AMP[i]);
  }
  // Needs at least one row at or beyond blockedRadius, so that largest is above 0.
  for (float& amp : ap.AMP) amp /= largest;
}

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
  const double top = std::max({g.subVertexZ, g.subRimZ, g.feedZ, g.mainDepth(), g.focal});
  c.apertureHeight = narrow(top + 0.04 * outer);
  // A single ray would divide by zero without the max; it leaves at firstAngle.
  const double step = (g.feedAngle - firstAngle) / std::max(rayCount - 1, 1);
  for (int k = 0; k < rayCount; ++k) c.rays.push_back(traceRay(g, firstAngle + k * step, c.feed, c.apertureHeight));
  return c;
}

}  // namespace rf::evaluation

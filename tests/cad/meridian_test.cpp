// The meridian curves as B-splines: on the exact parabola and conic wherever
// they are evaluated, ending where the design's reflectors end, and, when the
// conic is split into pieces, joined without a kink.
#include <gtest/gtest.h>

#include <Geom_BSplineCurve.hxx>
#include <cmath>

#include "cad/meridian.hpp"
#include "cad/reflector_parts.hpp"
#include "geometry/classical_antenna.hpp"
#include "geometry/ring_focus_antenna.hpp"
#include "tests/cad/cad_designs.hpp"

namespace {

using rf::cad::Meridian;
using rf::test::conicMiss;
using rf::test::kDesigns;
using rf::test::paraboloidHeight;
using rf::test::solve;

rf::SolvedAntenna antennaOf(const rf::test::SolvedDesign& s) { return rf::ringFocusAntenna(s.design, s.profile); }

// The subreflector's meridian to its rim or past it, as the CAD model builds it.
Meridian subMeridianOf(const rf::test::SolvedDesign& s, bool withExtension, double maxTurn = rf::cad::kMaxPieceTurn) {
  const rf::SolvedAntenna a = antennaOf(s);
  return rf::cad::subMeridian(withExtension ? a.subArcExtended : a.subArc, a.subSize, maxTurn);
}

// The largest miss of `miss(radius, height)` over points spread along the curve.
template <class Miss>
double worstMiss(const Handle(Geom_BSplineCurve)& curve, Miss miss) {
  double worst = 0.0;
  constexpr int kPoints = 400;
  for (int i = 0; i <= kPoints; ++i) {
    const double u = curve->FirstParameter() + (curve->LastParameter() - curve->FirstParameter()) * i / kPoints;
    const gp_Pnt p = curve->Value(u);
    worst = std::max(worst, miss(p.X(), p.Z()));
  }
  return worst;
}

TEST(Meridian, MainReflectorIsTheParabolaFromTheInnerEdgeToTheRim) {
  for (const auto& c : kDesigns) {
    const auto s = solve(c.focal, c.diam, c.dsub, c.fd);
    ASSERT_TRUE(s);
    const Meridian m = rf::cad::mainMeridian(antennaOf(*s).mainArc(0.0));
    ASSERT_EQ(m.poles.size(), 3u);
    EXPECT_EQ(m.weights, (std::vector<double>{1.0, 1.0, 1.0}));
    EXPECT_EQ(m.poles.front().r, s->design.DSUB / 2.0);
    EXPECT_EQ(m.poles.front().z, 0.0);
    EXPECT_EQ(m.poles.back().r, s->design.DIAM / 2.0);
    EXPECT_NEAR(m.poles.back().z, s->design.DEPTH, 2e-6 * s->design.DEPTH);
    const double worst = worstMiss(rf::cad::meridianCurve(m),
                                   [&](double r, double z) { return std::fabs(z - paraboloidHeight(s->design, r)); });
    EXPECT_LT(worst, 1e-12 * s->design.DIAM);
  }
}

TEST(Meridian, ConicRunsFromTheAxisToTheRimAndJoinsItsPiecesSmoothly) {
  for (const auto& c : kDesigns) {
    const auto s = solve(c.focal, c.diam, c.dsub, c.fd);
    ASSERT_TRUE(s);
    // One piece as the design needs it, and many forced by a small turn.
    for (const double maxTurn : {rf::cad::kMaxPieceTurn, 0.003}) {
      SCOPED_TRACE(maxTurn);
      const Meridian m = subMeridianOf(*s, false, maxTurn);
      if (maxTurn < 0.01) {
        EXPECT_GT(m.knots.size(), 3u);
      }
      EXPECT_EQ(m.poles.front().r, 0.0);
      EXPECT_NEAR(m.poles.back().r, s->design.DSUB / 2.0, 1e-12 * s->design.DSUB);
      for (const double w : m.weights) EXPECT_GT(w, 0.0);
      const Handle(Geom_BSplineCurve) curve = rf::cad::meridianCurve(m);
      EXPECT_LT(worstMiss(curve, [&](double r, double z) { return conicMiss(s->design, r, z); }),
                1e-12 * s->design.DIAM);
      // No point lies across the axis.
      EXPECT_LT(worstMiss(curve, [&](double r, double) { return -r; }), 1e-15);
      for (std::size_t k = 1; k + 1 < m.knots.size(); ++k) {
        gp_Pnt p;
        gp_Vec before, after;
        curve->LocalD1(m.knots[k], int(k), int(k) + 1, p, before);     // the span ending at knot k
        curve->LocalD1(m.knots[k], int(k) + 1, int(k) + 2, p, after);  // the span starting there
        EXPECT_LT(before.Normalized().Crossed(after.Normalized()).Magnitude(), 1e-9) << k;
        EXPECT_GT(before.Dot(after), 0.0) << k;
      }
    }
  }
}

TEST(Meridian, ExtensionEndsAtTheProfilesLastKeptKnot) {
  for (const auto& c : kDesigns) {
    const auto s = solve(c.focal, c.diam, c.dsub, c.fd);
    ASSERT_TRUE(s);
    const Meridian m = subMeridianOf(*s, true);
    const int last = s->profile.count - 1;
    EXPECT_NEAR(m.poles.back().r, s->profile.PROFR[last], 4e-7 * s->design.DSUB);
    EXPECT_NEAR(m.poles.back().z, s->profile.PROFZ[last], 4e-7 * std::fabs(s->profile.PROFZ[last]));
    EXPECT_GT(m.poles.back().r, s->design.DSUB / 2.0);
  }
}

}  // namespace

namespace {

// A classical design's meridians lie on its paraboloid (z = r^2/(4F)) and on
// its subreflector conic (|P - feed| -/+ |P - focus| = 2a), from the axis and
// the inner radius to the rims.
TEST(Meridian, ClassicalConicsAreExact) {
  for (const rf::Geometry kind : {rf::Geometry::Cassegrain, rf::Geometry::Gregorian}) {
    SCOPED_TRACE(std::string(rf::geometryName(kind)));
    rf::DesignFault fault = rf::DesignFault::None;
    const auto g = rf::solveClassical(kind, 40, 100, 10, 1.0, fault);
    ASSERT_TRUE(g);
    const Handle(Geom_BSplineCurve) main =
        rf::cad::meridianCurve(rf::cad::mainMeridian(rf::classicalAntenna(*g).mainArc(7.0)));
    EXPECT_NEAR(main->StartPoint().X(), 7.0, 1e-12);
    EXPECT_NEAR(main->EndPoint().X(), 50.0, 1e-12);
    EXPECT_LT(worstMiss(main, [](double r, double z) { return std::fabs(z - r * r / 160.0); }), 1e-10);
    const double sign = kind == rf::Geometry::Cassegrain ? -1.0 : 1.0;
    const auto onConic = [&](double r, double z) {
      return std::fabs(std::hypot(r, z - g->feedZ) + sign * std::hypot(r, z - g->focal) - g->twoA);
    };
    const Handle(Geom_BSplineCurve) sub =
        rf::cad::meridianCurve(rf::cad::subMeridian(rf::classicalAntenna(*g).subArc, g->subDiameter));
    EXPECT_EQ(sub->StartPoint().X(), 0.0);
    EXPECT_NEAR(sub->EndPoint().X(), 5.0, 1e-10);
    EXPECT_LT(worstMiss(sub, onConic), 1e-10);
  }
}

}  // namespace

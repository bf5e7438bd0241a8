// The meridian curves as B-splines: on the exact parabola and conic wherever
// they are evaluated, ending where the design's reflectors end, and, when the
// conic is split into pieces, joined without a kink.
#include <gtest/gtest.h>

#include <Geom_BSplineCurve.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <cmath>

#include "cad/meridian.hpp"
#include "tests/cad/cad_designs.hpp"

namespace {

using rf::cad::Meridian;
using rf::test::conicMiss;
using rf::test::kDesigns;
using rf::test::paraboloidHeight;
using rf::test::solve;

Handle(Geom_BSplineCurve) curveOf(const Meridian& m) {
  const int n = static_cast<int>(m.poles.size()), k = static_cast<int>(m.knots.size());
  TColgp_Array1OfPnt poles(1, n);
  TColStd_Array1OfReal weights(1, n), knots(1, k);
  TColStd_Array1OfInteger multiplicities(1, k);
  for (int i = 0; i < n; ++i) {
    poles.SetValue(i + 1, gp_Pnt(m.poles[i].r, 0.0, m.poles[i].z));
    weights.SetValue(i + 1, m.weights[i]);
  }
  for (int i = 0; i < k; ++i) {
    knots.SetValue(i + 1, m.knots[i]);
    multiplicities.SetValue(i + 1, m.multiplicities[i]);
  }
  return new Geom_BSplineCurve(poles, weights, knots, multiplicities, m.degree);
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
    const Meridian m = rf::cad::mainMeridian(s->d);
    ASSERT_EQ(m.poles.size(), 3u);
    EXPECT_EQ(m.weights, (std::vector<double>{1.0, 1.0, 1.0}));
    EXPECT_EQ(m.poles.front().r, s->d.DSUB / 2.0);
    EXPECT_EQ(m.poles.front().z, 0.0);
    EXPECT_EQ(m.poles.back().r, s->d.DIAM / 2.0);
    EXPECT_NEAR(m.poles.back().z, s->d.DEPTH, 2e-6 * s->d.DEPTH);
    const double worst = worstMiss(curveOf(m), [&](double r, double z) { return std::fabs(z - paraboloidHeight(s->d, r)); });
    EXPECT_LT(worst, 1e-12 * s->d.DIAM);
  }
}

TEST(Meridian, ConicRunsFromTheAxisToTheRimAndJoinsItsPiecesSmoothly) {
  for (const auto& c : kDesigns) {
    const auto s = solve(c.focal, c.diam, c.dsub, c.fd);
    ASSERT_TRUE(s);
    // One piece as the design needs it, and many forced by a small turn.
    for (const double maxTurn : {rf::cad::kMaxPieceTurn, 0.003}) {
      SCOPED_TRACE(maxTurn);
      const Meridian m = rf::cad::subMeridian(s->d, s->prof, false, maxTurn);
      if (maxTurn < 0.01) {
        EXPECT_GT(m.knots.size(), 3u);
      }
      EXPECT_EQ(m.poles.front().r, 0.0);
      EXPECT_NEAR(m.poles.back().r, s->d.DSUB / 2.0, 1e-12 * s->d.DSUB);
      for (const double w : m.weights) EXPECT_GT(w, 0.0);
      const Handle(Geom_BSplineCurve) curve = curveOf(m);
      EXPECT_LT(worstMiss(curve, [&](double r, double z) { return conicMiss(s->d, r, z); }), 1e-12 * s->d.DIAM);
      // No point lies across the axis.
      EXPECT_LT(worstMiss(curve, [&](double r, double) { return -r; }), 1e-15);
      for (std::size_t k = 1; k + 1 < m.knots.size(); ++k) {
        gp_Pnt p;
        gp_Vec before, after;
        curve->LocalD1(m.knots[k], int(k), int(k) + 1, p, before);  // the span ending at knot k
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
    const Meridian m = rf::cad::subMeridian(s->d, s->prof, true);
    const int last = s->prof.count - 1;
    EXPECT_NEAR(m.poles.back().r, s->prof.PROFR[last], 4e-7 * s->d.DSUB);
    EXPECT_NEAR(m.poles.back().z, s->prof.PROFZ[last], 4e-7 * std::fabs(s->prof.PROFZ[last]));
    EXPECT_GT(m.poles.back().r, s->d.DSUB / 2.0);
  }
}

}  // namespace

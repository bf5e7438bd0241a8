// The STEP model of a shaped pair read back through OpenCASCADE: both
// surfaces lie on the synthesised meridians within a micrometre on a 1 m
// dish, and the fit the export states bounds what the file holds.
#include <gtest/gtest.h>

#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <Geom_Surface.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <cmath>
#include <functional>
#include <numbers>

#include "cad/cad_export.hpp"
#include "geometry/ring_focus_antenna.hpp"
#include "shaping/shaped_antenna.hpp"
#include "tests/cad/step_reading.hpp"
#include "tests/support/scratch_dir.hpp"

namespace {

using rf::CurvePoint;

// The worked design scaled to a 1 m dish, shaped uniform for a cos^q feed
// 10 dB down at 50 degrees.
rf::SolvedAntenna shapedMetreDish() {
  rf::DesignFault fault = rf::DesignFault::None;
  const auto plain = rf::solveRingFocus({rf::Geometry::RingFocus, 0.4f, 1.0f, 0.1f, 0.5f}, fault);
  EXPECT_TRUE(plain);
  const double q = -0.5 / std::log10(std::cos(25.0 * std::numbers::pi / 180.0));
  const auto request = rf::shaping::ringFocusRequest(
      rf::ringFocus(plain->design), [q](double psi) { return std::pow(std::cos(psi / 2.0), 2.0 * q); },
      rf::shaping::targetAmplitude({rf::shaping::Target::Law::Uniform, 0.0, {}}, 0.5));
  const auto result = rf::shaping::synthesise(request);
  EXPECT_TRUE(result.pair);
  return rf::shaping::shapedAntenna(*plain, *result.pair);
}

// The curve's height at radius rho, by bisection on its parameter.
double heightAt(const rf::Curve& c, double from, double to, double rho) {
  for (int i = 0; i < 200; ++i) {
    const double mid = 0.5 * (from + to);
    (c(mid).rho < rho ? from : to) = mid;
  }
  return c(0.5 * (from + to)).z;
}

double worstMiss(const TopoDS_Shape& shape, const std::function<double(double)>& height) {
  double worst = 0.0;
  for (TopExp_Explorer e(shape, TopAbs_FACE); e.More(); e.Next()) {
    const TopoDS_Face face = TopoDS::Face(e.Current());
    double u0, u1, v0, v1;
    BRepTools::UVBounds(face, u0, u1, v0, v1);
    const Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
    for (int i = 0; i <= 12; ++i) {
      for (int j = 0; j <= 97; ++j) {
        const gp_Pnt p = surface->Value(u0 + (u1 - u0) * i / 12, v0 + (v1 - v0) * j / 97);
        worst = std::max(worst, std::fabs(p.Z() - height(std::hypot(p.X(), p.Y()))));
      }
    }
  }
  return worst;
}

TEST(ShapedStep, SurfacesLieOnTheSynthesisedMeridiansWithinAMicrometre) {
  const rf::SolvedAntenna a = shapedMetreDish();
  const rf::DualReflector& g = a.reflectors;
  const rf::cad::CadSettings settings{rf::LengthUnit::Metre, 0.0, false, 1e-4};
  const rf::cad::CadModel model(a, g.mainInner, settings);
  ASSERT_EQ(model.error(), "");
  EXPECT_GT(model.fitError(), 0.0);
  EXPECT_LT(model.fitError(), 1e-6);
  const rf::test::ScratchDir dir;
  const std::string path = dir.file("shaped.step");
  ASSERT_EQ(model.writeStep(path), "");
  auto parts = rf::test::readStepParts(path, "M");
  ASSERT_EQ(parts.size(), 2u);
  const double main = worstMiss(parts["main reflector"], [&](double rho) { return g.main(rho).z; });
  const double sub =
      worstMiss(parts["subreflector"], [&](double rho) { return heightAt(g.sub, 0.0, g.subRimAngle, rho); });
  EXPECT_LT(main, 1e-6);
  EXPECT_LT(sub, 1e-6);
}

}  // namespace

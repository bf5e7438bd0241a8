// The STEP model read back through OpenCASCADE: both surfaces lie on the
// design's paraboloid and conic, pass through the heights the dialog prints,
// span the design's radii and heights, keep their scale in every unit, and
// become valid solids of the right volume with a thickness.
#include <gtest/gtest.h>

#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <Geom_Surface.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

#include "cad/cad_export.hpp"
#include "geometry/main_reflector.hpp"
#include "geometry/ring_focus_antenna.hpp"
#include "tests/cad/cad_designs.hpp"
#include "tests/cad/step_reading.hpp"
#include "tests/support/scratch_dir.hpp"

namespace {

using rf::DESIGN;
using rf::SUBPROF;
using rf::test::DesignCase;
using rf::cad::CadSettings;
using rf::LengthUnit;
using rf::test::conicMiss;
using rf::test::kDesigns;
using rf::test::paraboloidHeight;
using rf::test::ScratchDir;
using rf::test::SolvedDesign;
using rf::test::solve;

// Collects the faces at whatever depth they sit in the shape. A null shape, which is what indexing
// the parts map with an absent name gives, yields an empty list, so callers check the size before
// they take element 0.
std::vector<TopoDS_Face> faces(const TopoDS_Shape& shape) {
  std::vector<TopoDS_Face> all;
  for (TopExp_Explorer e(shape, TopAbs_FACE); e.More(); e.Next()) all.push_back(TopoDS::Face(e.Current()));
  return all;
}

// Calls `check` with (radius, height) at a grid of points over the face.
void samplePoints(const TopoDS_Face& face, const std::function<void(double, double)>& check) {
  double u0, u1, v0, v1;
  // The bounds are those of the trimmed face, since the surface underneath may run on past its
  // edges. Both ends of each range are sampled, 25 by 25 points, so the rims are checked too.
  BRepTools::UVBounds(face, u0, u1, v0, v1);
  const Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
  constexpr int kSteps = 24;
  for (int i = 0; i <= kSteps; ++i) {
    for (int j = 0; j <= kSteps; ++j) {
      const gp_Pnt p = surface->Value(u0 + (u1 - u0) * i / kSteps, v0 + (v1 - v0) * j / kSteps);
      // Folding x and y into one radius also tests the symmetry: a surface that is off centre or
      // not round misses the height expected at that radius.
      check(std::hypot(p.X(), p.Y()), p.Z());
    }
  }
}

// Measures along the normal to the untrimmed surfaces and keeps the nearest. If no projection is
// found the result stays infinite, which fails the callers' upper bounds instead of passing
// unnoticed.
double distanceToSurface(const TopoDS_Shape& shape, const gp_Pnt& p) {
  double best = INFINITY;
  for (const TopoDS_Face& face : faces(shape)) {
    GeomAPI_ProjectPointOnSurf projection(p, BRep_Tool::Surface(face));
    if (projection.NbPoints() > 0) best = std::min(best, projection.LowerDistance());
  }
  return best;
}

// Each call uses the same file name in the scratch folder, so the shapes must be read before the
// next write. `readUnit` sets the unit of the returned lengths, not the unit the file is written
// in. A write error is only recorded, because a fatal assertion cannot be used in a function that
// returns a value.
std::map<std::string, TopoDS_Shape> writeAndRead(const ScratchDir& dir, const SolvedDesign& s,
                                                 const CadSettings& settings, const char* readUnit = "M") {
  const std::string path = dir.file("model.step");
  EXPECT_EQ(rf::cad::writeStep(path, rf::ringFocusAntenna(s.design, s.profile), settings), "");
  return rf::test::readStepParts(path, readUnit);
}

TEST(StepModel, SurfacesLieOnTheDesignsParaboloidAndConic) {
  const ScratchDir dir;
  for (const DesignCase& c : kDesigns) {
    SCOPED_TRACE(c.fd);
    const auto s = solve(c.focal, c.diam, c.dsub, c.fd);
    ASSERT_TRUE(s);
    auto parts = writeAndRead(dir, *s, CadSettings{});
    ASSERT_EQ(parts.size(), 2u);
    // Exactly one face per part makes element 0 the whole reflector, so the sampling below leaves
    // nothing out.
    ASSERT_EQ(faces(parts["main reflector"]).size(), 1u);
    ASSERT_EQ(faces(parts["subreflector"]).size(), 1u);
    double worst = 0.0;
    samplePoints(faces(parts["main reflector"])[0], [&](double rho, double z) {
      worst = std::max(worst, std::fabs(z - paraboloidHeight(s->design, rho)));
      // The radius limits catch a face trimmed wrongly, which the height check alone would pass,
      // as the paraboloid goes on beyond both edges.
      EXPECT_GE(rho, s->design.DSUB / 2.0 - 1e-9);
      EXPECT_LE(rho, s->design.DIAM / 2.0 + 1e-9);
    });
    samplePoints(faces(parts["subreflector"])[0], [&](double rho, double z) {
      worst = std::max(worst, conicMiss(s->design, rho, z));
      EXPECT_LE(rho, s->design.DSUB / 2.0 + 1e-9);
    });
    EXPECT_LT(worst, 1e-6);
  }
}

TEST(StepModel, SurfacesPassThroughTheHeightsTheDialogPrints) {
  const ScratchDir dir;
  for (const DesignCase& c : kDesigns) {
    SCOPED_TRACE(c.fd);
    const auto s = solve(c.focal, c.diam, c.dsub, c.fd);
    ASSERT_TRUE(s);
    auto parts = writeAndRead(dir, *s, CadSettings{});
    // The profile's knots from the vertex to the rim, single precision as the
    // surface table prints them: a few units of the last place of the height.
    for (int i = 0; i < 201; i += 8) {
      const gp_Pnt knot(s->profile.PROFR[i], 0.0, s->profile.PROFZ[i]);
      EXPECT_LT(distanceToSurface(parts["subreflector"], knot), 4e-6 * std::fabs(s->profile.PROFZ[i])) << i;
    }
    for (int i = 0; i <= 10; ++i) {
      // Eleven radii from the inner edge to the rim: with diameter 100 and subreflector 10 they
      // are 5, 9.5, ... 50.
      const float r = s->design.DSUB / 2.0f + (s->design.DIAM - s->design.DSUB) / 2.0f * float(i) / 10.0f;
      const gp_Pnt point(r, 0.0, rf::mainReflectorHeight(s->design, r));
      EXPECT_LT(distanceToSurface(parts["main reflector"], point), 1e-6 * s->design.DIAM) << r;
    }
  }
}

struct Extent {
  double rMax, zMin, zMax;
};

// The part is a full turn about the z axis, so x and y must both reach from -rMax to rMax.
void expectExtent(const TopoDS_Shape& shape, Extent e, double tolerance) {
  const Bnd_Box box = rf::test::tightBox(shape);
  double x0, y0, z0, x1, y1, z1;
  box.Get(x0, y0, z0, x1, y1, z1);
  EXPECT_NEAR(x0, -e.rMax, tolerance);
  EXPECT_NEAR(x1, e.rMax, tolerance);
  EXPECT_NEAR(y0, -e.rMax, tolerance);
  EXPECT_NEAR(y1, e.rMax, tolerance);
  EXPECT_NEAR(z0, e.zMin, tolerance);
  EXPECT_NEAR(z1, e.zMax, tolerance);
}

// Heights of the profile's knots first to last, the highest and the lowest.
Extent knotExtent(const SUBPROF& prof, int last) {
  Extent e{prof.PROFR[last - 1], INFINITY, -INFINITY};
  for (int i = 0; i < last; ++i) {
    e.zMin = std::min(e.zMin, double(prof.PROFZ[i]));
    e.zMax = std::max(e.zMax, double(prof.PROFZ[i]));
  }
  return e;
}

TEST(StepModel, BoundingBoxesAreTheDesignsRadiiAndHeights) {
  const ScratchDir dir;
  for (const DesignCase& c : kDesigns) {
    SCOPED_TRACE(c.fd);
    const auto s = solve(c.focal, c.diam, c.dsub, c.fd);
    ASSERT_TRUE(s);
    const double tolerance = 2e-5 * s->design.DIAM;
    auto parts = writeAndRead(dir, *s, CadSettings{});
    expectExtent(parts["main reflector"], {s->design.DIAM / 2.0, 0.0, s->design.DEPTH}, tolerance);
    Extent sub = knotExtent(s->profile, 201);
    // The rim radius is taken from the design rather than from the tabulated knot.
    sub.rMax = s->design.DSUB / 2.0;
    expectExtent(parts["subreflector"], sub, tolerance);
    // Extended to the last kept knot, the subreflector spans exactly the
    // heights the dimension report gives.
    CadSettings extended;
    extended.withExtension = true;
    parts = writeAndRead(dir, *s, extended);
    expectExtent(parts["subreflector"], {s->profile.PROFR[s->profile.count - 1], s->design.ZSUBMIN, s->design.VTXSUB},
                 tolerance);
  }
}

TEST(StepModel, FilesInDifferentUnitsInOneProcessKeepTheirScale) {
  const ScratchDir dir;
  const auto s = solve(40, 100, 10, 0.5f);
  ASSERT_TRUE(s);
  const struct {
    LengthUnit unit;
    double millimetres;
  } cases[] = {{LengthUnit::Metre, 1000.0},
               {LengthUnit::Inch, 25.4},
               {LengthUnit::Millimetre, 1.0},
               {LengthUnit::Foot, 304.8},
               {LengthUnit::Metre, 1000.0}};
  // OpenCASCADE keeps its unit settings in process-wide statics, so a unit left over from one file
  // could scale the next. Metre comes again at the end to catch this after other units. Reading in
  // millimetres makes the factor visible: the rim radius 50 in inches must come back as 1270.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.millimetres);
    CadSettings settings;
    settings.unit = c.unit;
    auto parts = writeAndRead(dir, *s, settings, "MM");
    double x0, y0, z0, x1, y1, z1;
    rf::test::tightBox(parts["main reflector"]).Get(x0, y0, z0, x1, y1, z1);
    EXPECT_NEAR(x1, 50.0 * c.millimetres, 1e-6 * 50.0 * c.millimetres);
    EXPECT_NEAR(z1, s->design.DEPTH * c.millimetres, 2e-5 * s->design.DEPTH * c.millimetres);
  }
}

// The volume swept by the main reflector's meridian section: points
// C(r) + t N(r) with N the unit normal away from the focus side, by Pappus'
// theorem 2 pi times the integral of the radius over the section, in
// Gauss-Legendre quadrature of the exact parabola.
double mainShellVolume(const DESIGN& d, double thickness) {
  constexpr double kNodes[] = {-0.9061798459386640, -0.5384693101056831, 0.0, 0.5384693101056831, 0.9061798459386640};
  constexpr double kWeights[] = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889, 0.4786286704993665,
                                 0.2369268850561891};
  const double f = d.FOCAL, a = d.AXOFF, r0 = d.DSUB / 2.0, r1 = d.DIAM / 2.0;
  const auto integrand = [&](double r, double t) {
    // The slope is the derivative of the paraboloid's height, (r + a)/(2f), and `bend` is the
    // derivative of the slope.
    const double slope = (r + a) / (2.0 * f), bend = 1.0 / (2.0 * f);
    const double g = std::hypot(1.0, slope);
    const double nr = slope / g, nz = -1.0 / g;  // N = (slope, -1)/g
    const double dg = slope * bend / g;
    // Quotient rule on the two components of N, needed because the normal turns as r moves.
    const double dnr = bend / g - slope * dg / (g * g), dnz = dg / (g * g);
    const double pr = 1.0 + t * dnr, pz = slope + t * dnz;  // dP/dr
    // dP/dt is N itself, so the area element is the cross product of dP/dr and N. At t = 0 it
    // reduces to g, the arc length per unit of radius.
    const double jacobian = std::fabs(pr * nz - pz * nr);
    return 2.0 * std::numbers::pi * (r + t * nr) * jacobian;
  };
  constexpr int kPanels = 200;
  double volume = 0.0;
  for (int p = 0; p < kPanels; ++p) {
    const double lo = r0 + (r1 - r0) * p / kPanels, hi = r0 + (r1 - r0) * (p + 1) / kPanels;
    for (int i = 0; i < 5; ++i) {
      for (int j = 0; j < 5; ++j) {
        const double r = (lo + hi) / 2.0 + (hi - lo) / 2.0 * kNodes[i];
        // Maps a node from [-1, 1] to [0, thickness]: node 0 with thickness 0.4 gives 0.2. The
        // half widths in the next line are the matching scale factors, as the weights add up to 2.
        const double t = thickness / 2.0 * (1.0 + kNodes[j]);
        volume += kWeights[i] * kWeights[j] * (hi - lo) / 2.0 * thickness / 2.0 * integrand(r, t);
      }
    }
  }
  return volume;
}

double volumeOf(const TopoDS_Shape& shape) {
  GProp_GProps props;
  BRepGProp::VolumeProperties(shape, props);
  // With no density given the mass is the volume. It is signed, so a solid turned inside out fails
  // the comparison too.
  return props.Mass();
}

TEST(StepModel, ThicknessMakesValidSolidsWithTheBackOffsetAlongTheNormal) {
  const ScratchDir dir;
  for (const DesignCase& c : kDesigns) {
    SCOPED_TRACE(c.fd);
    const auto s = solve(c.focal, c.diam, c.dsub, c.fd);
    ASSERT_TRUE(s);
    for (const double thickness : {0.05, 0.4}) {
      CadSettings settings;
      settings.thickness = thickness;
      auto parts = writeAndRead(dir, *s, settings);
      for (const char* name : {"main reflector", "subreflector"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(parts[name].ShapeType(), TopAbs_SOLID);
        EXPECT_TRUE(BRepCheck_Analyzer(parts[name]).IsValid());
      }
      EXPECT_NEAR(volumeOf(parts["main reflector"]), mainShellVolume(s->design, thickness),
                  1e-7 * mainShellVolume(s->design, thickness));
      // The back of the main reflector is below its front; the subreflector's
      // above: the reflecting sides stay bare.
      double x0, y0, z0, x1, y1, z1;
      rf::test::tightBox(parts["main reflector"]).Get(x0, y0, z0, x1, y1, z1);
      // The front's lowest height is 0, at the inner edge. There the back lies thickness/g lower,
      // which passes half the thickness while the slope stays below the square root of 3.
      EXPECT_LT(z0, -thickness * 0.5);
      // The normal leans outwards, so the back's rim lies at a larger radius than the front's.
      EXPECT_GT(x1, s->design.DIAM / 2.0);
      rf::test::tightBox(parts["subreflector"]).Get(x0, y0, z0, x1, y1, z1);
      // The lowest point must still be that of the bare surface. Thickness added on the reflecting
      // side would lower it: at diameter 100 the tolerance is 0.002, far less than the thinner
      // shell's 0.05.
      EXPECT_NEAR(z0, knotExtent(s->profile, 201).zMin, 2e-5 * s->design.DIAM);
    }
  }
}

}  // namespace

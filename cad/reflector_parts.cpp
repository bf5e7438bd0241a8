/*
 * Turns the two reflector meridians into shapes revolved about the Z axis. Conic designs supply
 * exact arcs; other curves are first interpolated with more and more points until the fit is close
 * enough. Each meridian becomes a curve in the XZ plane, which is revolved as it stands for a bare
 * surface, or closed with an offset back into a section and revolved into a solid. Failures travel
 * as text beside the shapes, and the buildParts functions turn kernel exceptions into the same
 * text.
 */
#include "cad/reflector_parts.hpp"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <GProp_GProps.hxx>
#include <GeomAPI_Interpolate.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <GeomConvert_ApproxCurve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_OffsetCurve.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Standard_Failure.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_HArray1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_HArray1OfPnt.hxx>
#include <TopoDS.hxx>
#include <gp.hxx>
#include <numbers>

#include "cad/meridian.hpp"

namespace rf::cad {

namespace {

// The side of a part that reflects: the main reflector faces up to the
// subreflector, the subreflector down to the feed and the main reflector.
enum class Facing { Up, Down };

constexpr double kApproximationTolerance = 1e-11;  // of the part's size
// A hundred halvings shrink the bracket by 2^100, past the 53 bits a double holds.
constexpr int kBisections = 100;
constexpr double kFitTolerance = 1e-7;  // of the main reflector's size: 0.1 um on a 1 m dish

// The meridian offset by `thickness` along its normal, away from the
// reflecting side. An offset curve goes along tangent x V; for a profile
// running outwards V = +Y turns that upwards.
Handle(Geom_OffsetCurve) offsetCurve(const Handle(Geom_Curve)& front, double thickness, Facing facing) {
  // With the tangent along +X, X x -Y is -Z, so the main reflector thickens downwards and the
  // subreflector upwards. A meridian running inwards would put the back on the reflecting side.
  const gp_Dir v = facing == Facing::Up ? gp_Dir(0.0, -1.0, 0.0) : gp_Dir(0.0, 1.0, 0.0);
  return new Geom_OffsetCurve(front, thickness, v);
}

// The parameter at which a curve starting left of the axis (x < 0) crosses it.
double axisCrossing(const Handle(Geom_Curve)& curve) {
  // The caller has checked that the first point has x < 0. From then on lo stays on that side, and
  // hi moves only to points that are not negative.
  double lo = curve->FirstParameter();
  double hi = curve->LastParameter();
  for (int i = 0; i < kBisections && hi - lo > 0.0; ++i) {
    const double mid = (lo + hi) / 2.0;
    (curve->Value(mid).X() < 0.0 ? lo : hi) = mid;
  }
  // The upper end is returned so that the trimmed back does not start across the axis.
  return hi;
}

// The offset of a rational curve is in general not a B-spline, so the back is approximated with C2
// continuity, at most 200 segments and degree 9. A null handle means that no curve came out.
Handle(Geom_BSplineCurve) approximate(const Handle(Geom_Curve)& curve, double tolerance) {
  GeomConvert_ApproxCurve approx(curve, tolerance, GeomAbs_C2, 200, 9);
  return approx.HasResult() ? approx.Curve() : Handle(Geom_BSplineCurve)();
}

TopoDS_Vertex vertex(const gp_Pnt& p) { return BRepBuilderAPI_MakeVertex(p); }

// The closed meridian section between the front and the back, joined by
// straight edges at both ends, as a planar face.
TopoDS_Face section(const Handle(Geom_BSplineCurve)& front, const Handle(Geom_BSplineCurve)& back) {
  // Neighbouring edges share these vertices, which is what joins them into one closed wire.
  const TopoDS_Vertex f0 = vertex(front->StartPoint()), f1 = vertex(front->EndPoint());
  const TopoDS_Vertex b0 = vertex(back->StartPoint()), b1 = vertex(back->EndPoint());
  BRepBuilderAPI_MakeWire wire;
  wire.Add(BRepBuilderAPI_MakeEdge(front, f0, f1));
  wire.Add(BRepBuilderAPI_MakeEdge(f1, b1));
  // The loop runs f0, f1, b1, b0 and back to f0, so the back edge, built from b0 to b1, is taken
  // in reverse.
  wire.Add(TopoDS::Edge(BRepBuilderAPI_MakeEdge(back, b0, b1).Shape().Reversed()));
  wire.Add(BRepBuilderAPI_MakeEdge(b0, f0));
  return BRepBuilderAPI_MakeFace(wire.Wire(), true);
}

// An edge sweeps out a surface and a face sweeps out a solid. The profile must not cross the Z
// axis.
TopoDS_Shape revolve(const TopoDS_Shape& meridian) {
  return BRepPrimAPI_MakeRevol(meridian, gp::OZ(), 2.0 * std::numbers::pi).Shape();
}

struct Built {
  TopoDS_Shape shape;
  std::string error;
};

// A part with its thickness: the section between the front and its offset,
// which for a part starting on the axis is cut back to the axis.
Built thickPart(const Handle(Geom_BSplineCurve)& front, double thickness, Facing facing, double size) {
  Handle(Geom_Curve) back = offsetCurve(front, thickness, facing);
  // The exact comparison works because subMeridian sets a first pole within rounding of the axis
  // to exactly 0.
  const bool onAxis = front->StartPoint().X() == 0.0;
  if (onAxis) {
    // Where the front rises from its tip, the normal leans across the axis: at 45 degrees and
    // thickness 2 the back starts at x = -1.41 and can be cut at x = 0. A back starting at x > 0
    // would leave a gap there.
    if (!(back->Value(back->FirstParameter()).X() < 0.0))
      return {{}, "the back of the subreflector's tip is not covered"};
    back = new Geom_TrimmedCurve(back, axisCrossing(back), back->LastParameter());
  }
  Handle(Geom_BSplineCurve) backSpline = approximate(back, kApproximationTolerance * size);
  if (backSpline.IsNull()) return {{}, "the back surface could not be approximated"};
  if (onAxis) {
    // Trimming and approximation leave the start slightly off the axis. Moving the first pole to x
    // = 0 puts the closing edge on the axis, where it sweeps no surface.
    const gp_Pnt start = backSpline->StartPoint();
    backSpline->SetPole(1, gp_Pnt(0.0, 0.0, start.Z()));
  }
  TopoDS_Shape solid = revolve(section(front, backSpline));
  GProp_GProps props;
  BRepGProp::VolumeProperties(solid, props);
  // A negative volume means the faces point inwards; reversing the solid turns them outwards.
  if (props.Mass() < 0.0) solid.Reverse();
  return {solid, {}};
}

Built part(const Meridian& meridian, double thickness, Facing facing, double size) {
  const Handle(Geom_BSplineCurve) front = meridianCurve(meridian);
  Built built = thickness > 0.0 ? thickPart(front, thickness, facing, size)
                                : Built{revolve(BRepBuilderAPI_MakeEdge(front).Edge()), {}};
  // Checked only if no error is set, since a failed thickPart returns a null shape.
  if (built.error.empty() && !BRepCheck_Analyzer(built.shape).IsValid()) built.error = "the shape is not valid";
  return built;
}

}  // namespace

// Kernel arrays count from 1, the vectors from 0. The multiplicities must add up to poles + degree
// + 1: two conic pieces have 3 + 2 + 3 = 8 = 5 + 2 + 1. The kernel throws if they do not.
Handle(Geom_BSplineCurve) meridianCurve(const Meridian& m) {
  const int n = static_cast<int>(m.poles.size());
  TColgp_Array1OfPnt poles(1, n);
  TColStd_Array1OfReal weights(1, n);
  for (int i = 0; i < n; ++i) {
    poles.SetValue(i + 1, gp_Pnt(m.poles[i].r, 0.0, m.poles[i].z));
    weights.SetValue(i + 1, m.weights[i]);
  }
  const int k = static_cast<int>(m.knots.size());
  TColStd_Array1OfReal knots(1, k);
  TColStd_Array1OfInteger multiplicities(1, k);
  for (int i = 0; i < k; ++i) {
    knots.SetValue(i + 1, m.knots[i]);
    multiplicities.SetValue(i + 1, m.multiplicities[i]);
  }
  return new Geom_BSplineCurve(poles, weights, knots, multiplicities, m.degree);
}

namespace {

constexpr int kFirstFitPoints = 201;
constexpr int kMostFitPoints = 12801;

// The curve's own parameter is kept for each point, so the fit runs through curve(t) at the same
// t. The count must be at least 2, as count - 1 divides.
Handle(Geom_BSplineCurve) interpolated(const Curve& curve, double from, double to, int count) {
  Handle(TColgp_HArray1OfPnt) points = new TColgp_HArray1OfPnt(1, count);
  Handle(TColStd_HArray1OfReal) parameters = new TColStd_HArray1OfReal(1, count);
  for (int i = 0; i < count; ++i) {
    const double t = from + (to - from) * i / (count - 1);
    const CurvePoint p = curve(t);
    points->SetValue(i + 1, gp_Pnt(p.rho, 0.0, p.z));
    parameters->SetValue(i + 1, t);
  }
  GeomAPI_Interpolate interpolation(points, parameters, Standard_False, 1e-12);
  interpolation.Perform();
  return interpolation.Curve();
}

// The fit passes through the interpolated points, so the error is measured between them, at three
// places per interval: 600 for 201 points. Each distance is to the nearest foot on the fit, not to
// the point of equal parameter.
double largestDistance(const Curve& curve, const Handle(Geom_BSplineCurve)& fit, double from, double to, int count) {
  double largest = 0.0;
  for (int i = 0; i + 1 < count; ++i) {
    for (const double share : {0.25, 0.5, 0.75}) {
      const CurvePoint p = curve(from + (to - from) * (i + share) / (count - 1));
      GeomAPI_ProjectPointOnCurve projection(gp_Pnt(p.rho, 0.0, p.z), fit);
      if (projection.NbPoints() > 0) largest = std::max(largest, projection.LowerDistance());
    }
  }
  return largest;
}

// The reverse of meridianCurve, so that fitted curves take the same path as conic arcs; Y is
// dropped because it is 0 throughout.
Meridian meridianOf(const Handle(Geom_BSplineCurve)& c) {
  Meridian m;
  m.degree = c->Degree();
  for (int i = 1; i <= c->NbPoles(); ++i) {
    const gp_Pnt p = c->Pole(i);
    m.poles.push_back({p.X(), p.Z()});
    m.weights.push_back(c->Weight(i));
  }
  for (int i = 1; i <= c->NbKnots(); ++i) {
    m.knots.push_back(c->Knot(i));
    m.multiplicities.push_back(c->Multiplicity(i));
  }
  return m;
}

// Both reflectors' curves fitted, the main reflector's from the hole.
ReflectorParts fittedParts(const SolvedAntenna& a, double mainInner, const CadSettings& settings) {
  const DualReflector& g = a.reflectors;
  const double tolerance = kFitTolerance * a.mainSize;
  // A hole smaller than the curve's own inner edge is raised to that edge, so the curve is not
  // evaluated inside it.
  const FittedMeridian main = fitMeridian(g.main, std::max(mainInner, g.mainInner), g.mainOuter, tolerance);
  const FittedMeridian sub = fitMeridian(g.sub, 0.0, g.subRimAngle, tolerance);
  ReflectorParts parts = buildParts(main.meridian, a.mainSize, sub.meridian, a.subSize, settings);
  parts.fitError = std::max(main.fitError, sub.fitError);
  return parts;
}

}  // namespace

FittedMeridian fitMeridian(const Curve& curve, double from, double to, double tolerance) {
  FittedMeridian f;
  // Doubling the intervals keeps the earlier points and adds one between each pair: 201, 401, 801
  // and so on to 12801, seven tries at most. If none meets the tolerance the last fit is returned,
  // and fitError shows how far off it is.
  for (int count = kFirstFitPoints; count <= kMostFitPoints; count = 2 * count - 1) {
    const Handle(Geom_BSplineCurve) fit = interpolated(curve, from, to, count);
    f.meridian = meridianOf(fit);
    f.fitError = largestDistance(curve, fit, from, to, count);
    if (f.fitError <= tolerance) break;
  }
  return f;
}

ReflectorParts buildParts(const SolvedAntenna& a, double mainInner, const CadSettings& settings) {
  // Needed besides the try in the other buildParts, because the fitting calls the kernel before
  // that one is entered.
  try {
    if (!a.conicArcs) return fittedParts(a, mainInner, settings);
    const ConicArc& sub = settings.withExtension ? a.subArcExtended : a.subArc;
    return buildParts(mainMeridian(a.mainArc(mainInner)), a.mainSize, subMeridian(sub, a.subSize), a.subSize, settings);
  } catch (const Standard_Failure& failure) {
    ReflectorParts parts;
    parts.error = std::string("the CAD kernel failed: ") + failure.GetMessageString();
    return parts;
  }
}

ReflectorParts buildParts(const Meridian& mainMeridian, double mainSize, const Meridian& subMeridian, double subSize,
                          const CadSettings& settings) {
  ReflectorParts parts;
  try {
    const Built main = part(mainMeridian, settings.thickness, Facing::Up, mainSize);
    const Built sub = part(subMeridian, settings.thickness, Facing::Down, subSize);
    // Assigned once both parts are made, so an exception in either leaves both shapes null. A
    // shape can also come with an error, so the error has to be tested first.
    parts.main = main.shape;
    parts.sub = sub.shape;
    if (!main.error.empty()) parts.error = "main reflector: " + main.error;
    if (!sub.error.empty()) parts.error = "subreflector: " + sub.error;
  } catch (const Standard_Failure& failure) {
    parts.error = std::string("the CAD kernel failed: ") + failure.GetMessageString();
  }
  return parts;
}

}  // namespace rf::cad

#include "po/misaligned.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "po/near_field.hpp"
#include "po/parallel.hpp"
#include "po/point_field.hpp"
#include "po/reaction.hpp"
#include "po/sincos.hpp"

namespace rf::po {
namespace {

constexpr double kPi = std::numbers::pi;

// The magnetic field at each of the points.
using FieldsAt = std::function<std::vector<CVec3>(const std::vector<Vec3>&)>;

struct ElectricMagnetic {
  CVec3 e, h;
};

// The feed's meridian-plane field turned to the point's azimuth about the
// feed's own axis.
ElectricMagnetic feedFieldAt(const FeedPlacement& f, Vec3 p) {
  const double dx = p.x - f.origin.x, dy = p.y - f.origin.y;
  // On the feed's own axis both differences are zero and atan2 gives 0, so the point is treated as
  // lying in the E plane.
  const double phi = std::atan2(dy, dx);
  const BorField b = feedField(PlacedFeed{*f.feed, f.origin.z, f.axis, f.k}, std::hypot(dx, dy), p.z);
  const double c = std::cos(phi), s = std::sin(phi);
  const auto cartesian = [c, s](Complex r, Complex a, Complex z) { return CVec3{r * c - a * s, r * s + a * c, z}; };
  // An x-polarised feed has azimuthal order one: er, ez and hp go as cos, ep, hr and hz as sin.
  // The radial and azimuthal parts are then turned into x and y at the same azimuth.
  return {cartesian(b.er * c, b.ep * s, b.ez * c), cartesian(b.hr * s, b.hp * c, b.hz * s)};
}

// Trapezoid nodes over a full turn for an integrand whose azimuthal orders
// reach x: the body-of-revolution kernels' count for both halves.
int fullTurnCount(double x, double scale) { return 2 * azimuthHalfCount(x, Sampling{scale}); }

Vec3 onRing(const Ring& r, double phi) { return {r.rho * std::cos(phi), r.rho * std::sin(phi), r.z}; }

// H at the mirror image in y = 0 of a point where it is h.
CVec3 mirrored(const CVec3& h) { return {-h.x, h.y, -h.z}; }

// Of the azimuths 2 pi j / n (n even), j = 0 .. n / 2 have y >= 0; the point
// n - j is the mirror image of the point j.
std::size_t upperHalf(std::size_t n) { return n / 2 + 1; }

// The rings' surface at azimuths fine enough for their radius and for
// `orders` more azimuthal orders of the current, placed in the antenna.
SurfaceSamples sampleSurface(const std::vector<Ring>& rings, const Placement& place, double k, double orders,
                             double scale) {
  SurfaceSamples s;
  for (const Ring& r : rings) {
    const int n = fullTurnCount(k * r.rho + orders, scale);
    s.ringPoints.push_back(static_cast<std::size_t>(n));
    for (int j = 0; j < n; ++j) {
      const double phi = 2.0 * kPi * j / n;
      s.at.push_back(place.toGlobal(onRing(r, phi)));
      s.normal.push_back(place.turn({r.nr * std::cos(phi), r.nr * std::sin(phi), r.nz}));
      s.area.push_back(r.weight * 2.0 * kPi / n);
    }
  }
  return s;
}

// Physical optics, 2 n x H, on every point of the surface, H given point by
// point.
void lightSurface(SurfaceSamples& s, const std::vector<CVec3>& magnetic) {
  // Old currents are dropped first, because shadowSheet relights a copy that still holds the
  // feed's currents. The surface needs its normals and areas filled in, and one magnetic vector
  // per point.
  s.current.clear();
  for (std::size_t i = 0; i < s.at.size(); ++i)
    s.current.push_back(Complex(2.0 * s.area[i]) * cross(s.normal[i], magnetic[i]));
}

// Azimuths of the main reflector's rings per mode kept: twice the orders and
// more, so that the orders just past maxOrder fold onto none that are kept.
int mainAzimuths(int maxOrder) { return 4 * (maxOrder + 1); }

// H round a ring at the n azimuths 2 pi j / n, those with y < 0 mirrored
// from the others if asked.
std::vector<CVec3> aroundRing(const Ring& ring, int n, const FieldsAt& magnetic, bool mirror) {
  const auto count = static_cast<std::size_t>(n);
  std::vector<Vec3> points;
  for (std::size_t j = 0; j < (mirror ? upperHalf(count) : count); ++j)
    points.push_back(onRing(ring, 2.0 * kPi * static_cast<double>(j) / n));
  std::vector<CVec3> h = magnetic(points);
  for (std::size_t j = h.size(); j < count; ++j) h.push_back(mirrored(h[count - j]));
  return h;
}

// The incident field sampled round each ring, expanded in modes about the
// axis, and each mode's physical-optics current; a ring takes long enough to
// look at `stop` before each (the rings not reached are left without modes).
ModalCurrents mainCurrents(const std::vector<Ring>& rings, const FieldsAt& magnetic, int maxOrder,
                           const PoSettings& settings) {
  const int n = mainAzimuths(maxOrder);
  const StopFlag stop = settings.cancel;
  std::vector<std::vector<CylinderVector>> modes(rings.size());
  parallelFor(
      rings.size(), settings.threads,
      [&](std::size_t first, std::size_t last, int) {
        for (std::size_t i = first; i < last && !stop.raised(); ++i) {
          const std::vector<CVec3> h = aroundRing(rings[i], n, magnetic, settings.mirrorNearFields);
          std::vector<CylinderVector> samples;
          for (int j = 0; j < n; ++j) {
            const double phi = 2.0 * kPi * j / n, c = std::cos(phi), s = std::sin(phi);
            samples.push_back({h[j].x * c + h[j].y * s, -h[j].x * s + h[j].y * c, h[j].z});
          }
          modes[i] = azimuthalModes(samples, maxOrder);
        }
      },
      stop);
  return physicalOpticsModes(rings, modes, maxOrder);
}

// The modal currents as point currents at n azimuths per ring.
SurfaceSamples pointCurrents(const ModalCurrents& c, int n) {
  // Only positions and currents are filled in. The result can radiate or enter a reaction, but
  // lightSurface would need the normals and areas it lacks.
  SurfaceSamples s;
  for (std::size_t i = 0; i < c.rings.size(); ++i) {
    for (int j = 0; j < n; ++j) {
      const double phi = 2.0 * kPi * j / n, area = c.rings[i].weight * 2.0 * kPi / n;
      s.at.push_back(onRing(c.rings[i], phi));
      s.current.push_back(Complex(area) * currentAt(c, i, phi));
    }
  }
  return s;
}

double farthestFromAxis(const SurfaceSamples& s) {
  double r = 0.0;
  for (const Vec3& p : s.at) r = std::max(r, std::hypot(p.x, p.y));
  return r;
}

// Azimuths round the main reflector's rings for the field it casts on the
// subreflector.
int shadowAzimuths(const SurfaceSamples& sub, int maxOrder, double k, double scale) {
  // Seen from a point at distance d from the axis, the phase round a source ring swings by at most
  // about k d, so the outermost subreflector point sets the count, and the current's own orders
  // are added.
  return fullTurnCount(k * farthestFromAxis(sub) + maxOrder, scale);
}

// The points of the surface whose fields are computed: all, or with the
// mirror those of each ring with y >= 0.
std::vector<std::size_t> computedPoints(const SurfaceSamples& s, bool mirror) {
  std::vector<std::size_t> out;
  if (!mirror) {
    for (std::size_t i = 0; i < s.at.size(); ++i) out.push_back(i);
    return out;
  }
  std::size_t start = 0;
  for (const std::size_t n : s.ringPoints) {
    for (std::size_t j = 0; j < upperHalf(n); ++j) out.push_back(start + j);
    start += n;
  }
  return out;
}

// The fields of the points not computed, from their mirror images.
void mirrorRings(const SurfaceSamples& s, std::vector<CVec3>& field) {
  std::size_t start = 0;
  for (const std::size_t n : s.ringPoints) {
    for (std::size_t j = upperHalf(n); j < n; ++j) field[start + j] = mirrored(field[start + n - j]);
    start += n;
  }
}

// The main reflector's field on the subreflector's lit face: the second
// current sheet that casts the subreflector's shadow.
SurfaceSamples shadowSheet(const SurfaceSamples& sub, const ModalCurrents& main, double k, double scale,
                           const PoSettings& settings) {
  const SurfaceSamples points = pointCurrents(main, shadowAzimuths(sub, main.maxOrder, k, scale));
  const detail::PointSources source = detail::pointSources(points.at, points.current);
  const bool mirror = settings.mirrorNearFields && !sub.ringPoints.empty();
  const std::vector<std::size_t> computed = computedPoints(sub, mirror);
  std::vector<Vec3> at;
  for (const std::size_t i : computed) at.push_back(sub.at[i]);
  std::vector<CVec3> computedField(at.size()), field(sub.at.size());
  parallelFor(
      at.size(), settings.threads,
      [&](std::size_t first, std::size_t last, int) {
        detail::magneticFields(source, at.data() + first, last - first, k, computedField.data() + first,
                               settings.vectors);
      },
      settings.cancel);
  for (std::size_t c = 0; c < computed.size(); ++c) field[computed[c]] = computedField[c];
  if (mirror) mirrorRings(sub, field);
  SurfaceSamples shadow = sub;
  lightSurface(shadow, field);
  return shadow;
}

// The integral of E_feed . J over the point currents.
Complex reaction(const FeedPlacement& f, const SurfaceSamples& s) {
  Complex sum = 0.0;
  for (std::size_t i = 0; i < s.at.size(); ++i) sum += dot(feedFieldAt(f, s.at[i]).e, s.current[i]);
  return sum;
}

Complex mainReaction(const FeedPlacement& f, const ModalCurrents& main, double scale) {
  // The sum must resolve the product of the feed's field and the current round a ring, and a feed
  // off the axis adds k d orders to its field. With maxOrder 3, no lateral offset and scale 1, the
  // orders are 7 and the ring gets 40 points.
  const double orders = 2.0 * main.maxOrder + 1.0 + f.k * std::hypot(f.origin.x, f.origin.y);
  return reaction(f, pointCurrents(main, fullTurnCount(orders, scale)));
}

DirectionalField sheetFarField(const SurfaceSamples& s, double k, double theta, double phi) {
  const double sinT = std::sin(theta), cosT = std::cos(theta), cosP = std::cos(phi), sinP = std::sin(phi);
  const Vec3 out{sinT * cosP, sinT * sinP, cosT};
  CVec3 n{};
  // Each current is advanced by the path its point saves towards the observer, so all phases refer
  // to the antenna's origin and the sheets add directly to the other far fields.
  for (std::size_t i = 0; i < s.at.size(); ++i) n = n + std::polar(1.0, k * dot(out, s.at[i])) * s.current[i];
  const Complex factor(0.0, -k / (4.0 * kPi));
  // Only the parts along theta and phi are taken; the component along the line of sight does not
  // radiate.
  return {factor * dot(n, Vec3{cosT * cosP, cosT * sinP, -sinT}), factor * dot(n, Vec3{-sinP, cosP, 0.0})};
}

DirectionalField feedFarFieldAt(const FeedPlacement& f, double theta, double phi) {
  const FarField e = feedFarField(PlacedFeed{*f.feed, f.origin.z, f.axis, f.k}, theta);
  const double sinT = std::sin(theta);
  // The height goes in with PlacedFeed; this factor carries only the sideways displacement of the
  // origin.
  const Complex shift = std::polar(1.0, f.k * sinT * (std::cos(phi) * f.origin.x + std::sin(phi) * f.origin.y));
  return {e.eTheta * std::cos(phi) * shift, e.ePhi * std::sin(phi) * shift};
}

Placement subPlacement(const DualReflector& g, const Displacement& d) {
  Placement p;
  p.shift = {d.subLateral, 0.0, 0.0};
  p.tilt = d.subTilt;
  p.pivot = {0.0, 0.0, g.sub(0.0).z};
  return p;
}

Vec3 feedOrigin(const DualReflector& g, const Displacement& d, const PoSettings& settings) {
  return {d.feedLateral, 0.0, g.feedZ + settings.feedOffset};
}

// The orders the feed's field takes on round the subreflector's rings: its
// own two, and the phase its distance d from the subreflector's axis adds, k d.
double subOrders(Vec3 feed, const Placement& place, double k) {
  // Measured in the subreflector's own frame, a tilt also puts the feed off axis. A tilt of 0.01
  // rad with the feed 50 wavelengths from the vertex gives d of about half a wavelength, hence
  // about 5.1 orders.
  const Vec3 local = place.toLocal(feed);
  return 2.0 + k * std::hypot(local.x, local.y);
}

// The subreflector's points, without currents yet.
SurfaceSamples subreflectorSurface(const DualReflector& g, double wavelength, const Displacement& o,
                                   const PoSettings& settings) {
  const Placement place = subPlacement(g, o);
  const double k = 2.0 * kPi / wavelength;
  const std::vector<Ring> rings = sampleRings(g.sub, 0.0, g.subRimAngle, wavelength, settings.sampling, -1.0);
  return sampleSurface(rings, place, k, subOrders(feedOrigin(g, o, settings), place, k), settings.sampling.scale);
}

// Folds a signed angle in the offset plane into spherical ones: -0.01 becomes theta 0.01 at phi =
// pi.
double levelAt(const ModalAntenna& a, double signedTheta) {
  return directivityDbi(a, std::fabs(signedTheta), signedTheta < 0.0 ? kPi : 0.0);
}

// The maximum of the level in [lo, hi] by golden sections.
double goldenPeak(const ModalAntenna& a, double lo, double hi) {
  // With this ratio, about 0.618, one inner point of the old bracket is an inner point of the new
  // one, so each pass costs a single new level. From [0, 1] the points are 0.382 and 0.618; if the
  // second is higher, the bracket becomes [0.382, 1] and 0.618 is reused as its lower point. The
  // bracket should hold a single maximum, or the search may settle on a lesser one.
  const double ratio = (std::sqrt(5.0) - 1.0) / 2.0;
  double x1 = hi - ratio * (hi - lo), x2 = lo + ratio * (hi - lo);
  double f1 = levelAt(a, x1), f2 = levelAt(a, x2);
  while (hi - lo > 1e-9) {
    if (f1 < f2) {
      lo = x1;
      x1 = x2;
      f1 = f2;
      x2 = lo + ratio * (hi - lo);
      f2 = levelAt(a, x2);
    } else {
      hi = x2;
      x2 = x1;
      f2 = f1;
      x1 = hi - ratio * (hi - lo);
      f1 = levelAt(a, x1);
    }
  }
  return 0.5 * (lo + hi);
}

}  // namespace

// The parts are added as complex fields, not powers, so their interference is kept. An antenna
// without sheets, as laterallyFedParaboloid makes, gives just the feed and the main reflector.
DirectionalField farField(const ModalAntenna& a, double theta, double phi) {
  DirectionalField sum = feedFarFieldAt(a.feed, theta, phi);
  const auto add = [&sum](const DirectionalField& f) {
    sum.eTheta += f.eTheta;
    sum.ePhi += f.ePhi;
  };
  for (const SurfaceSamples& s : a.sheets) add(sheetFarField(s, a.feed.k, theta, phi));
  add(modalFarField(a.main, a.feed.k, theta, phi));
  return sum;
}

double directivityDbi(const ModalAntenna& a, double theta, double phi) {
  const DirectionalField f = farField(a, theta, phi);
  // The floor of 1e-30 turns an exact null into -300 dBi instead of minus infinity, which keeps
  // level comparisons usable.
  return 10.0 * std::log10(std::max(directivity(*a.feed.feed, std::norm(f.eTheta) + std::norm(f.ePhi)), 1e-30));
}

Displacement displacementOf(const Offset& o) {
  Displacement d;
  if (o.kind == Misalignment::FeedLateral) d.feedLateral = o.amount;
  if (o.kind == Misalignment::SubLateral) d.subLateral = o.amount;
  if (o.kind == Misalignment::SubTilt) d.subTilt = o.amount;
  return d;
}

ModalAntenna misalignedDualReflector(const DualReflector& g, const Feed& source, double wavelength, const Offset& o,
                                     int maxOrder, const PoSettings& settings) {
  return misalignedDualReflector(g, source, wavelength, displacementOf(o), maxOrder, settings);
}

ModalAntenna misalignedDualReflector(const DualReflector& g, const Feed& source, double wavelength,
                                     const Displacement& o, int maxOrder, const PoSettings& settings) {
  const double k = 2.0 * kPi / wavelength, scale = settings.sampling.scale;
  const FeedPlacement feed{&source, feedOrigin(g, o, settings), 1, k};
  const std::vector<Ring> mainRings = sampleRings(g.main, g.mainInner, g.mainOuter, wavelength, settings.sampling, 1.0);
  SurfaceSamples sub = subreflectorSurface(g, wavelength, o, settings);
  std::vector<CVec3> incident;
  for (const Vec3& p : sub.at) incident.push_back(feedFieldAt(feed, p).h);
  lightSurface(sub, incident);
  ModalAntenna a{feed, {}, {}, 0.0};
  const detail::PointSources subSources = detail::pointSources(sub.at, sub.current);
  const FieldsAt fromSub = [&subSources, &settings, k](const std::vector<Vec3>& points) {
    std::vector<CVec3> h(points.size());
    detail::magneticFields(subSources, points.data(), points.size(), k, h.data(), settings.vectors);
    return h;
  };
  a.main = mainCurrents(mainRings, fromSub, maxOrder, settings);
  if (settings.cancel.raised()) return a;
  Complex r = reaction(feed, sub) + mainReaction(feed, a.main, scale);
  if (settings.blockage) {
    SurfaceSamples shadow = shadowSheet(sub, a.main, k, scale, settings);
    r += reaction(feed, shadow);
    a.sheets.push_back(std::move(shadow));
  }
  a.sheets.push_back(std::move(sub));
  a.reflection = reflectionCoefficient(r, source.power());
  return a;
}

ModalAntenna laterallyFedParaboloid(double f, double diameter, const Feed& source, double wavelength, double offset,
                                    int maxOrder, const PoSettings& settings) {
  const double k = 2.0 * kPi / wavelength;
  const FeedPlacement feed{&source, {offset, 0.0, f}, -1, k};
  const Curve dish = [f](double rho) { return paraboloidPoint(f, rho); };
  const std::vector<Ring> rings = sampleRings(dish, 0.0, diameter / 2.0, wavelength, settings.sampling, 1.0);
  ModalAntenna a{feed, {}, {}, 0.0};
  const FieldsAt fromFeed = [&feed](const std::vector<Vec3>& points) {
    std::vector<CVec3> h;
    for (const Vec3& p : points) h.push_back(feedFieldAt(feed, p).h);
    return h;
  };
  a.main = mainCurrents(rings, fromFeed, maxOrder, settings);
  if (settings.cancel.raised()) return a;
  a.reflection = reflectionCoefficient(mainReaction(feed, a.main, settings.sampling.scale), source.power());
  return a;
}

// The beamwidth must be positive. The first scan takes 48 steps to each side, and the step stays
// the same as the span doubles, so wider scans cost proportionally more levels.
BeamPeak beamPeak(const ModalAntenna& a, double beamwidth) {
  const double step = beamwidth / 8.0;
  double span = 6.0 * beamwidth, best = 0.0;
  for (;;) {
    const int n = static_cast<int>(std::ceil(span / step));
    double bestLevel = levelAt(a, 0.0);
    best = 0.0;
    for (int i = -n; i <= n; ++i) {
      const double level = levelAt(a, i * step);
      // The strict comparison leaves the peak on the axis when levels tie.
      if (level > bestLevel) {
        bestLevel = level;
        best = i * step;
      }
    }
    // Half a step of slack tells the end sample from its neighbour despite rounding. A best angle
    // at the end means the beam may peak further out, so the span doubles; once it reaches 45
    // degrees the best found is accepted anyway.
    if (std::fabs(best) < n * step - 0.5 * step || span >= kPi / 4.0) break;
    span *= 2.0;
  }
  const double peak = goldenPeak(a, best - step, best + step);
  return {levelAt(a, peak), peak * 180.0 / kPi, levelAt(a, 0.0)};
}

int startingOrder(const DualReflector& g, const Offset& o, double k) { return startingOrder(g, displacementOf(o), k); }

double imageDisplacement(const DualReflector& g, const Displacement& d) {
  // A turned subreflector moves the feed's image by about twice the turn
  // times the feed's distance from the pivot.
  return std::fabs(d.feedLateral) + std::fabs(d.subLateral) +
         std::fabs(d.subTilt) * 2.0 * std::fabs(g.sub(0.0).z - g.feedZ);
}

int startingOrder(const DualReflector& g, const Displacement& d, double k) {
  return 3 + static_cast<int>(std::ceil(k * imageDisplacement(g, d)));
}

MisalignedResult misalignedBeam(const DualReflector& g, const Feed& feed, double wavelength, const Displacement& moved,
                                int maxOrder, const PoSettings& settings) {
  const ModalAntenna a = misalignedDualReflector(g, feed, wavelength, moved, maxOrder, settings);
  if (settings.cancel.raised()) return {{}, 0.0, maxOrder, false, true};
  return {beamPeak(a, wavelength / (2.0 * g.mainOuter)), a.reflection, maxOrder, false};
}

MisalignedResult analyseMisaligned(const DualReflector& g, const Feed& feed, double wavelength, const Offset& offset,
                                   const PoSettings& settings, const ModeTolerance& tolerance) {
  return analyseMisaligned(g, feed, wavelength, displacementOf(offset), settings, tolerance);
}

MisalignedResult analyseMisaligned(const DualReflector& g, const Feed& feed, double wavelength,
                                   const Displacement& offset, const PoSettings& settings,
                                   const ModeTolerance& tolerance) {
  const double beamwidth = wavelength / (2.0 * g.mainOuter);
  const double squintTolerance = tolerance.squintBeamwidths * beamwidth * 180.0 / kPi;
  int order = std::min(startingOrder(g, offset, 2.0 * kPi / wavelength), tolerance.maxOrderLimit);
  MisalignedResult last;
  for (bool first = true;; first = false) {
    const MisalignedResult next = misalignedBeam(g, feed, wavelength, offset, order, settings);
    if (next.cancelled) return next;
    const bool agree = !first &&
                       std::fabs(next.peak.directivityDbi - last.peak.directivityDbi) < tolerance.directivityDb &&
                       std::fabs(next.peak.onAxisDbi - last.peak.onAxisDbi) < tolerance.directivityDb &&
                       std::fabs(next.peak.squintDeg - last.peak.squintDeg) < squintTolerance;
    last = next;
    last.converged = agree;
    if (agree || order >= tolerance.maxOrderLimit) return last;
    order = nextOrder(order, tolerance);
  }
}

// Growth by half keeps the number of full analyses small, and the minimum of 2 keeps low orders
// moving. From 10 with a limit of 96 the orders run 15, 22, 33, 49, 73, 96.
int nextOrder(int order, const ModeTolerance& tolerance) {
  return std::min(tolerance.maxOrderLimit, order + std::max(2, order / 2));
}

double misalignedKernels(const DualReflector& g, double wavelength, const Offset& o, int maxOrder,
                         const PoSettings& settings) {
  const double k = 2.0 * kPi / wavelength;
  const SurfaceSamples sub = subreflectorSurface(g, wavelength, displacementOf(o), settings);
  const auto mainRings =
      static_cast<double>(sampleRings(g.main, g.mainInner, g.mainOuter, wavelength, settings.sampling, 1.0).size());
  const auto points = static_cast<double>(sub.at.size());
  const double onMain = mainRings * mainAzimuths(maxOrder) * points;
  const double onSub =
      settings.blockage ? mainRings * shadowAzimuths(sub, maxOrder, k, settings.sampling.scale) * points : 0.0;
  return onMain + onSub;
}

}  // namespace rf::po

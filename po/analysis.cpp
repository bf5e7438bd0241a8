#include "po/analysis.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "geometry/ring_focus_antenna.hpp"
#include "po/far_field.hpp"
#include "po/near_field.hpp"
#include "po/quadrature.hpp"
#include "po/reaction.hpp"

namespace rf::po {
namespace {

// The fields come out one per ring and in ring order, because callers pass the two lists on as a
// matched pair.
std::vector<BorField> feedFields(const PlacedFeed& feed, const std::vector<Ring>& rings) {
  std::vector<BorField> fields;
  fields.reserve(rings.size());
  for (const Ring& r : rings) fields.push_back(feedField(feed, r.rho, r.z));
  return fields;
}

// Radius of the smallest sphere centred on the axis that holds the currents
// and the feed point. |E|^2 does not change when the origin moves along the
// axis, so its degree in cos(theta) is set by this radius.
double enclosingRadius(const std::vector<const RingCurrents*>& sources, double feedZ) {
  // The feed point joins the list as a ring of zero radius at height feedZ, so a feed far from the
  // reflectors widens the sphere too.
  std::vector<Ring> points{{0.0, feedZ, 0.0, 0.0, 0.0}};
  for (const RingCurrents* s : sources) points.insert(points.end(), s->rings.begin(), s->rings.end());
  return enclosingRadius(points);
}

// Angles over [0, pi] for the power integral: the Gauss-Legendre rule in
// cos(theta), with its weights over sin(theta) for the integral in theta.
Quadrature powerAngles(double k, double rMax, const PoSettings& settings) {
  const int count = static_cast<int>(powerAngleCount(k, rMax, settings.sampling));
  const Quadrature u = gaussLegendre(count, settings.threads, settings.vectors);
  Quadrature theta;
  for (std::size_t i = u.x.size(); i-- > 0;) {
    theta.x.push_back(std::acos(u.x[i]));
    theta.w.push_back(u.w[i] / std::sqrt(1.0 - u.x[i] * u.x[i]));
  }
  return theta;
}

std::vector<FarField> totalFarField(const PlacedFeed& feed, const std::vector<const RingCurrents*>& sources,
                                    const std::vector<double>& theta, int threads, const PoSettings& settings,
                                    std::uint64_t& terms) {
  std::vector<FarField> sum(theta.size());
  addFeedFarField(feed, theta, sum);
  for (const RingCurrents* s : sources)
    terms += addFarField(*s, feed.k, theta, threads, sum, settings.vectors, settings.cancel);
  return sum;
}

// Floored at -300 dBi, where a level is zero by symmetry (cross-polar on axis).
double dbi(const Feed& feed, Complex e) { return 10.0 * std::log10(std::max(directivity(feed, std::norm(e)), 1e-30)); }

// Takes eTheta as the E-plane level and ePhi as the H-plane level. The half sum for the 45 degree
// plane cancels where the two are equal and opposite; dbi then returns its floor, 10 log10(1e-30)
// = -300. The fields in f must belong to anglesDeg, in the same order.
PoPatterns patterns(const Feed& feed, const std::vector<double>& anglesDeg, const std::vector<FarField>& f) {
  PoPatterns p;
  p.angleDeg = anglesDeg;
  for (const FarField& e : f) {
    p.coE.push_back(dbi(feed, e.eTheta));
    p.coH.push_back(dbi(feed, e.ePhi));
    p.cross45.push_back(dbi(feed, 0.5 * (e.eTheta + e.ePhi)));
  }
  return p;
}

std::vector<double> radians(const std::vector<double>& degrees) {
  std::vector<double> r;
  r.reserve(degrees.size());
  for (const double a : degrees) r.push_back(a * std::numbers::pi / 180.0);
  return r;
}

// Every current of the antenna, with the fields the power fractions need.
struct AntennaCurrents {
  std::vector<Ring> subRings, mainRings, holeRings;
  // sub and blockage are separate current sheets on the same subRings, so either can be paired
  // with onSub.
  RingCurrents sub, main, blockage;
  std::vector<BorField> onSub;           // the feed's field
  std::vector<BorField> onMain, inHole;  // the subreflector's field
};

AntennaCurrents antennaCurrents(const DualReflector& g, const PlacedFeed& feed, double wavelength,
                                const PoSettings& settings, Effort& effort) {
  const Sampling& sampling = settings.sampling;
  AntennaCurrents c;
  c.subRings = sampleRings(g.sub, 0.0, g.subRimAngle, wavelength, sampling, -1.0);
  c.mainRings = sampleRings(g.main, g.mainInner, g.mainOuter, wavelength, sampling, 1.0);
  c.holeRings = sampleRings(axialDisc(g.holeZ()), 0.0, g.mainInner, wavelength, sampling, 1.0);
  c.onSub = feedFields(feed, c.subRings);
  c.sub = physicalOpticsCurrents(c.subRings, c.onSub);
  const auto fieldsOn = [&](const RingCurrents& from, const FieldPoints& at, Fields wanted) {
    return radiate(from, at, feed.k, sampling, settings.threads, effort, wanted, settings.vectors, settings.cancel);
  };
  c.onMain = fieldsOn(c.sub, c.mainRings, Fields::ElectricAndMagnetic);
  c.main = physicalOpticsCurrents(c.mainRings, c.onMain);
  c.inHole = fieldsOn(c.sub, c.holeRings, Fields::ElectricAndMagnetic);
  // The main reflector's field meets the subreflector on the face that looks
  // down at it, the face the feed lights: a second current sheet there casts
  // the shadow.
  c.blockage = physicalOpticsCurrents(c.subRings, fieldsOn(c.main, c.subRings, Fields::Magnetic));
  return c;
}

void addPowerFractions(const DualReflector& g, const PlacedFeed& feed, const AntennaCurrents& c, double wavelength,
                       const PoSettings& settings, Effort& effort, PoResult& r) {
  const double power = feed.feed.power();
  if (settings.feedApertureRadius > 0.0) {
    r.feedApertureInterception =
        powerBackThroughDisc(c.sub, feed.z, settings.feedApertureRadius, wavelength, settings.sampling,
                             settings.threads, effort, settings.vectors, settings.cancel) /
        power;
  }
  r.subIntercept = feed.feed.coneFraction(g.subRimAngle);
  r.mainIntercept = powerInto(c.mainRings, c.onMain) / power;
  r.spillIntoHole = powerInto(c.holeRings, c.inHole) / power;
  r.spillPastMain = r.subIntercept - r.mainIntercept;
}

// The reflection into the feed; the subreflector's shadow of the main
// reflector's field counts with the main reflector, when its currents do.
void addFeedReflection(const PlacedFeed& feed, const AntennaCurrents& c, bool blockage, PoResult& r) {
  // Each reaction pairs the feed's own field with the currents on the same rings. The blockage
  // sheet lies on the subreflector and so uses onSub, although its result is added to the main
  // reflector's share.
  const double power = feed.feed.power();
  r.reflectionSub = reflectionCoefficient(reaction(c.onSub, c.sub), power);
  const Complex shadow = blockage ? reaction(c.onSub, c.blockage) : Complex(0.0);
  r.reflectionMain = reflectionCoefficient(reaction(feedFields(feed, c.mainRings), c.main) + shadow, power);
}

// The sample of the power rule, a cut out to 180 degrees and the power
// through the main beam, the rest of the front and the back, each part by a
// rule of the power rule's order.
WholeSphere wholeSphere(const PlacedFeed& feed, const std::vector<const RingCurrents*>& sources,
                        const Quadrature& sphere, const std::vector<FarField>& atNodes, double rMax,
                        const PoSettings& settings, std::uint64_t& terms) {
  WholeSphere w;
  for (std::size_t i = sphere.x.size(); i-- > 0;) {
    w.sample.u.push_back(std::cos(sphere.x[i]));
    w.sample.weight.push_back(sphere.w[i] * std::sin(sphere.x[i]));
    w.sample.field.push_back(atNodes[i]);
  }
  w.cutDeg = wideCutAngles(feed.k, rMax);
  w.cutField = totalFarField(feed, sources, radians(w.cutDeg), settings.threads, settings, terms);
  const PoPatterns levels = patterns(feed.feed, w.cutDeg, w.cutField);
  w.coE = levels.coE;
  w.coH = levels.coH;
  w.cross45 = levels.cross45;
  PowerFractions& f = w.fractions;
  f.firstNullDeg = std::min(90.0, firstNullDeg(w.cutDeg, w.cutField));
  const double uNull = std::cos(f.firstNullDeg * std::numbers::pi / 180.0);
  const int order = static_cast<int>(sphere.x.size());
  const auto powerBetween = [&](double a, double b) {
    const Quadrature q = gaussPanels(a, b, 1, order);
    std::vector<double> theta;
    for (const double u : q.x) theta.push_back(std::acos(u));
    return powerInU(totalFarField(feed, sources, theta, settings.threads, settings, terms), q.w) / feed.feed.power();
  };
  f.mainBeam = powerBetween(uNull, 1.0);
  f.forward = powerBetween(0.0, uNull);
  f.rear = powerBetween(-1.0, 0.0);
  return w;
}

// Patterns at the angles asked for, directivity on axis, power over the
// sphere; without the blockage currents when the settings leave them out,
// and then the on-axis directivity with them beside.
void addFarFieldFigures(const PlacedFeed& feed, const AntennaCurrents& c, const std::vector<double>& anglesDeg,
                        const PoSettings& settings, PoResult& r) {
  const std::vector<const RingCurrents*> sources = settings.blockage
                                                       ? std::vector<const RingCurrents*>{&c.sub, &c.main, &c.blockage}
                                                       : std::vector<const RingCurrents*>{&c.sub, &c.main};
  std::uint64_t& terms = r.sampling.farTerms;
  r.farField = totalFarField(feed, sources, radians(anglesDeg), settings.threads, settings, terms);
  r.patterns = patterns(feed.feed, anglesDeg, r.farField);
  r.directivityDbi = dbi(feed.feed, totalFarField(feed, sources, {0.0}, 1, settings, terms)[0].eTheta);
  if (!settings.blockage) {
    const std::vector<const RingCurrents*> all{&c.sub, &c.main, &c.blockage};
    r.directivityWithBlockageDbi = dbi(feed.feed, totalFarField(feed, all, {0.0}, 1, settings, terms)[0].eTheta);
  }
  const double rMax = enclosingRadius(sources, feed.z);
  const Quadrature sphere = powerAngles(feed.k, rMax, settings);
  const std::vector<FarField> all = totalFarField(feed, sources, sphere.x, settings.threads, settings, terms);
  r.powerRatio = sphericalPower(all, sphere.w, sphere.x) / feed.feed.power();
  r.sampling.powerAngles = sphere.x.size();
  if (settings.wholeSphere) r.sphere = wholeSphere(feed, sources, sphere, all, rMax, settings, terms);
}

// A cancelled analysis: the work it did, and no figure.
PoResult withoutFigures(const PoResult& r) {
  PoResult cut;
  cut.sampling = r.sampling;
  cut.cancelled = true;
  return cut;
}

}  // namespace

double powerBackThroughDisc(const RingCurrents& currents, double z, double radius, double wavelength,
                            const Sampling& sampling, int threads, Effort& effort, Vectors vectors, StopFlag stop) {
  const std::vector<Ring> rings = sampleRings(axialDisc(z), 0.0, radius, wavelength, sampling, 1.0);
  const double k = 2.0 * std::numbers::pi / wavelength;
  return powerInto(rings,
                   radiate(currents, rings, k, sampling, threads, effort, Fields::ElectricAndMagnetic, vectors, stop));
}

// The integral over azimuth is already done: cos^2 and sin^2 over a full turn each give pi, and
// the remaining half is that of mean power from peak amplitudes. The weights must be for an
// integral in theta, since sin(theta) is applied here. All three vectors need the same length.
double sphericalPower(const std::vector<FarField>& field, const std::vector<double>& weight,
                      const std::vector<double>& theta) {
  double sum = 0.0;
  for (std::size_t i = 0; i < field.size(); ++i) {
    sum += (std::norm(field[i].eTheta) + std::norm(field[i].ePhi)) * std::sin(theta[i]) * weight[i];
  }
  return 0.5 * std::numbers::pi * sum;
}

PoResult analyseDualReflector(const DualReflector& g, const Feed& source, double wavelength,
                              const std::vector<double>& anglesDeg, const PoSettings& settings) {
  const double k = 2.0 * std::numbers::pi / wavelength;
  const PlacedFeed feed{source, g.feedZ + settings.feedOffset, 1, k};
  PoResult result;
  Effort effort;
  const AntennaCurrents c = antennaCurrents(g, feed, wavelength, settings, effort);
  // Nothing further once cancelled; cut short anywhere, the run keeps no figure.
  if (!settings.cancel.raised()) {
    addPowerFractions(g, feed, c, wavelength, settings, effort, result);
    addFarFieldFigures(feed, c, anglesDeg, settings, result);
    addFeedReflection(feed, c, settings.blockage, result);
  }
  if (settings.cancel.raised()) result = withoutFigures(result);
  PoSampling& s = result.sampling;
  s.nodesPerWavelength = settings.sampling.nodesPerWavelength();
  s.subNodes = c.subRings.size();
  s.mainNodes = c.mainRings.size();
  s.holeNodes = c.holeRings.size();
  s.azimuthMin = effort.fewestNodes;
  s.azimuthMax = effort.mostNodes;
  s.kernels = effort.kernels;
  return result;
}

PoResult analyseRingFocus(const DESIGN& d, const Feed& source, double wavelength, const std::vector<double>& anglesDeg,
                          const PoSettings& settings) {
  return analyseDualReflector(dualReflector(ringFocus(d)), source, wavelength, anglesDeg, settings);
}

// The feed is built with the wavenumber of the same wavelength, as the analysis requires. The
// temporary lives until the call has returned.
PoResult analyseRingFocus(const DESIGN& d, double q, double wavelength, const std::vector<double>& anglesDeg,
                          const PoSettings& settings) {
  return analyseRingFocus(d, CosqFeed(q, 2.0 * std::numbers::pi / wavelength), wavelength, anglesDeg, settings);
}

std::vector<FarField> paraboloidFarField(double f, double diameter, double q, double wavelength,
                                         const std::vector<double>& theta, const PoSettings& settings) {
  const double k = 2.0 * std::numbers::pi / wavelength;
  const CosqFeed cosq(q, k);
  const PlacedFeed feed{cosq, f, -1, k};
  const Curve dish = [f](double rho) { return paraboloidPoint(f, rho); };
  const std::vector<Ring> rings = sampleRings(dish, 0.0, diameter / 2.0, wavelength, settings.sampling, 1.0);
  const RingCurrents currents = physicalOpticsCurrents(rings, feedFields(feed, rings));
  std::vector<FarField> sum(theta.size());
  addFeedFarField(feed, theta, sum);
  addFarField(currents, k, theta, settings.threads, sum, settings.vectors);
  return sum;
}

}  // namespace rf::po

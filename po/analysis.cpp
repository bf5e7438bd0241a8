#include "po/analysis.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "po/far_field.hpp"
#include "po/near_field.hpp"
#include "po/quadrature.hpp"

namespace rf::po {
namespace {

std::vector<BorField> feedFields(const FeedModel& feed, const std::vector<Ring>& rings) {
  std::vector<BorField> fields;
  fields.reserve(rings.size());
  for (const Ring& r : rings) fields.push_back(feedField(feed, r.rho, r.z));
  return fields;
}

double farthest(const std::vector<const RingCurrents*>& sources) {
  double r = 0.0;
  for (const RingCurrents* s : sources) {
    for (const Ring& ring : s->rings) r = std::max(r, std::hypot(ring.rho, ring.z));
  }
  return r;
}

// Angles over [0, pi] for the power integral: Gauss-Legendre panels fine
// enough for |E|^2, which turns by up to 2 k r_max radians per radian.
Quadrature powerAngles(double k, double rMax, const Sampling& sampling) {
  const double nodes = sampling.scale * (2.5 * k * rMax + 64.0);
  const int panels = static_cast<int>(std::ceil(nodes / Sampling::kPanelOrder));
  return gaussPanels(0.0, std::numbers::pi, panels, Sampling::kPanelOrder);
}

std::vector<FarField> totalFarField(const FeedModel& feed, const std::vector<const RingCurrents*>& sources,
                                    const std::vector<double>& theta, int threads, std::uint64_t& terms) {
  std::vector<FarField> sum(theta.size());
  addFeedFarField(feed, theta, sum);
  for (const RingCurrents* s : sources) terms += addFarField(*s, feed.k, theta, threads, sum);
  return sum;
}

// Floored at -300 dBi, where a level is zero by symmetry (cross-polar on axis).
double dbi(double q, Complex e) { return 10.0 * std::log10(std::max(directivity(q, std::norm(e)), 1e-30)); }

PoPatterns patterns(double q, const std::vector<double>& anglesDeg, const std::vector<FarField>& f) {
  PoPatterns p;
  p.angleDeg = anglesDeg;
  for (const FarField& e : f) {
    p.coE.push_back(dbi(q, e.eTheta));
    p.coH.push_back(dbi(q, e.ePhi));
    p.cross45.push_back(dbi(q, 0.5 * (e.eTheta + e.ePhi)));
  }
  return p;
}

std::vector<double> radians(const std::vector<double>& degrees) {
  std::vector<double> r;
  r.reserve(degrees.size());
  for (const double a : degrees) r.push_back(a * std::numbers::pi / 180.0);
  return r;
}

}  // namespace

double sphericalPower(const std::vector<FarField>& field, const std::vector<double>& weight,
                      const std::vector<double>& theta) {
  double sum = 0.0;
  for (std::size_t i = 0; i < field.size(); ++i) {
    sum += (std::norm(field[i].eTheta) + std::norm(field[i].ePhi)) * std::sin(theta[i]) * weight[i];
  }
  return 0.5 * std::numbers::pi * sum;
}

PoResult analyseRingFocus(const DESIGN& d, double q, double wavelength, const std::vector<double>& anglesDeg,
                          const PoSettings& settings) {
  const RingFocus g = ringFocus(d);
  const double k = 2.0 * std::numbers::pi / wavelength;
  const FeedModel feed{q, g.feedZ, 1, k};
  const Sampling& sampling = settings.sampling;
  PoResult result;
  Effort effort;

  const Curve sub = [&g](double psi) { return subreflectorPoint(g, psi); };
  const Curve main = [&g](double rho) { return mainReflectorPoint(g, rho); };
  const Curve hole = [](double rho) { return CurvePoint{rho, 0.0, 1.0, 0.0}; };
  const std::vector<Ring> subFront = sampleRings(sub, 0.0, g.rimAngle, wavelength, sampling, -1.0);
  const std::vector<Ring> mainRings = sampleRings(main, g.inner, g.outer, wavelength, sampling, 1.0);
  const std::vector<Ring> holeRings = sampleRings(hole, 0.0, g.inner, wavelength, sampling, 1.0);

  const RingCurrents subCurrents = physicalOpticsCurrents(subFront, feedFields(feed, subFront));
  const std::vector<BorField> onMain = radiate(subCurrents, mainRings, k, sampling, settings.threads, effort);
  const RingCurrents mainCurrents = physicalOpticsCurrents(mainRings, onMain);
  const std::vector<BorField> inHole = radiate(subCurrents, holeRings, k, sampling, settings.threads, effort);
  // The main reflector's field meets the subreflector on the face that looks
  // down at it, the face the feed lights: a second current sheet there casts
  // the shadow.
  const RingCurrents blockage = physicalOpticsCurrents(
      subFront, radiate(mainCurrents, subFront, k, sampling, settings.threads, effort, Fields::Magnetic));

  const double power = feedPower(q);
  result.subIntercept = coneFraction(q, g.rimAngle);
  result.mainIntercept = powerInto(mainRings, onMain) / power;
  result.spillIntoHole = powerInto(holeRings, inHole) / power;
  result.spillPastMain = result.subIntercept - result.mainIntercept;

  const std::vector<const RingCurrents*> sources{&subCurrents, &mainCurrents, &blockage};
  PoSampling& s = result.sampling;
  const std::vector<FarField> shown = totalFarField(feed, sources, radians(anglesDeg), settings.threads, s.farTerms);
  result.patterns = patterns(q, anglesDeg, shown);
  result.directivityDbi = dbi(q, totalFarField(feed, sources, {0.0}, 1, s.farTerms)[0].eTheta);

  const Quadrature sphere = powerAngles(k, farthest(sources), sampling);
  const std::vector<FarField> all = totalFarField(feed, sources, sphere.x, settings.threads, s.farTerms);
  result.powerRatio = sphericalPower(all, sphere.w, sphere.x) / power;

  s.nodesPerWavelength = sampling.nodesPerWavelength();
  s.subNodes = subFront.size();
  s.mainNodes = mainRings.size();
  s.holeNodes = holeRings.size();
  s.powerAngles = sphere.x.size();
  s.azimuthMin = azimuthHalfCount(0.0, sampling);
  s.azimuthMax = azimuthHalfCount(k * std::min(g.inner, g.outer), sampling);
  s.kernels = effort.kernels;
  return result;
}

std::vector<FarField> paraboloidFarField(double f, double diameter, double q, double wavelength,
                                         const std::vector<double>& theta, const PoSettings& settings) {
  const double k = 2.0 * std::numbers::pi / wavelength;
  const FeedModel feed{q, f, -1, k};
  const Curve dish = [f](double rho) { return paraboloidPoint(f, rho); };
  const std::vector<Ring> rings = sampleRings(dish, 0.0, diameter / 2.0, wavelength, settings.sampling, 1.0);
  const RingCurrents currents = physicalOpticsCurrents(rings, feedFields(feed, rings));
  std::vector<FarField> sum(theta.size());
  addFeedFarField(feed, theta, sum);
  addFarField(currents, k, theta, settings.threads, sum);
  return sum;
}

}  // namespace rf::po

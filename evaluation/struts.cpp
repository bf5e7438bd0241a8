/*
 * Estimates what the subreflector's struts cost in gain and do to the pattern, by removing the
 * shadowed part of the aperture field. strutBlockage drives the work: the design gives an aperture
 * and strut axes, shadowMap tests aperture cells against them, and the blocked cells are kept as a
 * list with their weights. The far field is the open aperture's integral less the sum over those
 * cells. For the patterns the cells are first projected onto each plane's direction and binned, so
 * that each angle costs a pass over bins instead of cells.
 */
#include "evaluation/struts.hpp"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

#include "geometry/ring_focus_antenna.hpp"
#include "po/bessel.hpp"
#include "po/reflectors.hpp"

namespace rf::evaluation {
namespace {

constexpr double kPi = std::numbers::pi;
// u times a projected bin's width at the widest pattern angle: each bin's
// sum is then right to about 1e-5 of its weight.
constexpr double kBinPhase = 0.1;

Point3 minus(Point3 a, Point3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double dot(Point3 a, Point3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Point3 along(Point3 p, Point3 d, double t) { return {p.x + t * d.x, p.y + t * d.y, p.z + t * d.z}; }

// Shortest distance between the segments p0-p1 and q0-q1 (Ericson, Real-Time
// Collision Detection, 5.1.9).
double segmentDistance(Point3 p0, Point3 p1, Point3 q0, Point3 q1) {
  const Point3 d1 = minus(p1, p0), d2 = minus(q1, q0), r = minus(p0, q0);
  const double a = dot(d1, d1), e = dot(d2, d2), f = dot(d2, r);
  double s = 0.0, t = 0.0;
  const double c = dot(d1, r), b = dot(d1, d2), denominator = a * e - b * b;
  // The denominator is a*e*sin^2 of the angle between the segments, so this skips those within
  // about 1e-7 radians of parallel; s then stays 0 and t is found from that end.
  if (denominator > 1e-14 * a * e) s = std::clamp((b * f - c * e) / denominator, 0.0, 1.0);
  // Both segments need a length above zero, as e and a are divisors. When t falls outside 0..1 it
  // is set to the nearer end and s is solved again for that end. For p from (0,0,0) to (10,0,0)
  // and q from (4,3,0) to (4,8,0), s = 0.4 and t = -0.6; t becomes 0, s stays 0.4 and the distance
  // is 3.
  t = (b * s + f) / e;
  if (t < 0.0) {
    t = 0.0;
    s = std::clamp(-c / a, 0.0, 1.0);
  } else if (t > 1.0) {
    t = 1.0;
    s = std::clamp((b - c) / a, 0.0, 1.0);
  }
  const Point3 gap = minus(along(p0, d1, s), along(q0, d2, t));
  return std::sqrt(dot(gap, gap));
}

// The comparison is strict: a ray exactly `radius` from a strut's axis passes.
bool nearAny(Point3 a, Point3 b, const std::vector<Strut>& struts, double radius) {
  for (const Strut& s : struts) {
    if (segmentDistance(a, b, s.foot, s.head) < radius) return true;
  }
  return false;
}

// Rotation about the z axis: (1, 0, z) turned by 90 degrees becomes (0, 1, z).
Point3 turned(Point3 p, double phi) {
  return {p.x * std::cos(phi) - p.y * std::sin(phi), p.x * std::sin(phi) + p.y * std::cos(phi), p.z};
}

// Linear interpolation in a table of ascending x.
double interpolate(const std::array<float, APMAP::kRows>& x, const std::array<float, APMAP::kRows>& y, double at) {
  // upper_bound finds the first x greater than `at`, so the value lies between entries i - 1 and
  // i. Outside the table the end value is returned, with no extrapolation.
  const auto upper = std::upper_bound(x.begin(), x.end(), static_cast<float>(at));
  if (upper == x.begin()) return y.front();
  if (upper == x.end()) return y.back();
  const std::size_t i = static_cast<std::size_t>(upper - x.begin());
  const double x0 = x[i - 1], x1 = x[i];
  const double t = x1 > x0 ? (at - x0) / (x1 - x0) : 0.0;
  return y[i - 1] + t * (y[i] - y[i - 1]);
}

// The floor of 1e-15 holds a null at 300 dB below the directivity instead of minus infinity.
double level(double goDirectivityDbi, double field, double axisField) {
  return goDirectivityDbi + 20.0 * std::log10(std::max(std::abs(field) / axisField, 1e-15));
}

}  // namespace

std::vector<Strut> strutsOf(const DESIGN& d, const StrutRequest& r) {
  const RingFocus g = ringFocus(d);
  const po::CurvePoint rim = subreflectorPoint(g, g.rimAngle);
  const double footHeight = mainReflectorPoint(g, r.footRadius).z;
  std::vector<Strut> struts;
  for (int i = 0; i < r.count; ++i) {
    // Three struts with angleDeg = 60 stand at 60, 180 and 300 degrees. A count of 0 never enters
    // the loop, so nothing is divided by it.
    const double phi = r.angleDeg * kPi / 180.0 + 2.0 * kPi * i / r.count;
    struts.push_back({turned({r.footRadius, 0.0, footHeight}, phi), turned({rim.rho, 0.0, rim.z}, phi)});
  }
  return struts;
}

ShadowedAperture designAperture(const DESIGN& d, const APMAP& ap) {
  const RingFocus g = ringFocus(d);
  ShadowedAperture a;
  a.inner = g.inner;
  a.outer = g.outer;
  // `ap` is captured by reference here and in rayOrigin, so the APMAP must outlive the returned
  // aperture; the geometry is copied.
  a.amplitude = [&ap](double rho) { return interpolate(ap.RHO, ap.AMPF, rho); };
  a.mainHeight = [g](double rho) { return mainReflectorPoint(g, rho).z; };
  a.rayOrigin = [g, &ap](double rho) {
    const po::CurvePoint s = subreflectorPoint(g, interpolate(ap.RHO, ap.PSI, rho));
    return Point3{s.rho, 0.0, s.z};
  };
  const po::CurvePoint rim = subreflectorPoint(g, g.rimAngle);
  // The strut axes end at the height of the subreflector's rim, so a vertical ray drawn up to this
  // height runs past their heads.
  a.top = rim.z + (g.outer - g.inner);
  return a;
}

ShadowMap shadowMap(const ShadowedAperture& a, const std::vector<Strut>& struts, double width, double cell,
                    Shadows shadows) {
  constexpr double kMostCells = 4e6;
  const double annulus = kPi * (a.outer * a.outer - a.inner * a.inner);
  // Coarsens the cell to keep the count near kMostCells: an annulus of area 100 with cell 0.001
  // would need 1e8 cells, so the cell becomes 0.005.
  cell = std::max(cell, std::sqrt(annulus / kMostCells));
  const int rings = std::max(1, static_cast<int>(std::ceil((a.outer - a.inner) / cell)));
  const double dr = (a.outer - a.inner) / rings;
  ShadowMap map;
  for (int i = 0; i < rings; ++i) {
    const double rho = a.inner + (i + 0.5) * dr;
    const int cells = std::max(8, static_cast<int>(std::ceil(2.0 * kPi * rho / cell)));
    // With rho at the middle of the ring, a ring's cells add up to exactly its area, 2 pi rho dr,
    // so area fractions carry no error from the ring width.
    const double dphi = 2.0 * kPi / cells, area = rho * dr * dphi, amplitude = a.amplitude(rho);
    const Point3 origin = a.rayOrigin(rho);
    const double height = a.mainHeight(rho);
    map.fieldIntegral += amplitude * area * cells;
    map.ringRho.push_back(rho);
    map.ringWeight.push_back(amplitude * area);
    for (int j = 0; j < cells; ++j) {
      const double phi = (j + 0.5) * dphi;
      const Point3 onMain = turned({rho, 0.0, height}, phi);
      // The collimated ray climbs vertically from the main reflector, while the spherical one runs
      // from its subreflector point, turned to the cell's azimuth, to the same place.
      const bool plane = nearAny(onMain, {onMain.x, onMain.y, a.top}, struts, 0.5 * width);
      const bool spherical = nearAny(turned(origin, phi), onMain, struts, 0.5 * width);
      if (plane) map.planeWaveIntegral += amplitude * area;
      if (spherical) map.sphericalWaveIntegral += amplitude * area;
      // The two integrals above are taken before this filter, so they cover both shadows whatever
      // `shadows` selects. A cell in both counts once in each of them but once only in
      // blockedIntegral, so their sum can exceed it.
      if (!(plane && shadows.planeWave) && !(spherical && shadows.sphericalWave)) continue;
      map.ring.push_back(static_cast<std::uint32_t>(i));
      map.phi.push_back(phi);
      map.blockedIntegral += amplitude * area;
      map.blockedArea += area;
    }
  }
  return map;
}

// Midpoint rule in radius, with the azimuth integral already in the weight as 2 pi rho dr; `nodes`
// must be positive.
ApertureRadiation radialRule(const ShadowedAperture& a, int nodes) {
  ApertureRadiation r;
  const double dr = (a.outer - a.inner) / nodes;
  for (int i = 0; i < nodes; ++i) {
    const double rho = a.inner + (i + 0.5) * dr;
    r.rho.push_back(rho);
    r.weight.push_back(2.0 * kPi * rho * dr);
    r.amplitude.push_back(a.amplitude(rho));
  }
  return r;
}

// Real because the open aperture is symmetric about the axis. At theta = 0, J0 is 1 and the sum is
// the plain integral of the amplitude.
double unblockedField(const ApertureRadiation& rule, double k, double theta) {
  double sum = 0.0;
  const double u = k * std::sin(theta);
  for (std::size_t i = 0; i < rule.rho.size(); ++i)
    sum += rule.amplitude[i] * rule.weight[i] * po::bessel012(u * rule.rho[i]).j0;
  return sum;
}

// Direct sum for any azimuth, each call passing over every blocked cell.
std::complex<double> blockedField(const ShadowMap& map, double k, double theta, double phi) {
  std::complex<double> sum = 0.0;
  const double u = k * std::sin(theta);
  for (std::size_t i = 0; i < map.phi.size(); ++i)
    sum += map.ringWeight[map.ring[i]] * std::polar(1.0, u * map.ringRho[map.ring[i]] * std::cos(phi - map.phi[i]));
  return sum;
}

ProjectedShadow projectedShadow(const ShadowMap& map, double phi, double binWidth) {
  ProjectedShadow p;
  if (map.phi.empty()) return p;
  // Rings are stored from the inside out, so the last radius bounds every projection to
  // -reach..reach.
  const double reach = map.ringRho.back();
  const auto bins = static_cast<std::size_t>(2.0 * reach / binWidth) + 1;
  p.start = -reach;
  p.binWidth = binWidth;
  p.weight.assign(bins, 0.0);
  p.first.assign(bins, 0.0);
  p.second.assign(bins, 0.0);
  for (std::size_t i = 0; i < map.phi.size(); ++i) {
    const double along = map.ringRho[map.ring[i]] * std::cos(map.phi[i] - phi), weight = map.ringWeight[map.ring[i]];
    // With reach 10 and bins 3 wide there are 7 bins; a cell projected at 0 falls in bin 3,
    // centred at 0.5, with offset -0.5. The min keeps rounding at the far edge inside the arrays.
    const std::size_t bin = std::min(bins - 1, static_cast<std::size_t>((along - p.start) / binWidth));
    const double offset = along - (p.start + (bin + 0.5) * binWidth);
    p.weight[bin] += weight;
    p.first[bin] += weight * offset;
    p.second[bin] += weight * offset * offset;
  }
  return p;
}

std::complex<double> blockedField(const ProjectedShadow& shadow, double k, double theta) {
  const double u = k * std::sin(theta);
  std::complex<double> sum = 0.0;
  for (std::size_t i = 0; i < shadow.weight.size(); ++i) {
    const double centre = shadow.start + (i + 0.5) * shadow.binWidth;
    // Second-order expansion of e^{iu offset} about the bin's centre, which holds only while u
    // times the bin width stays small. An empty shadow has no bins and sums to 0.
    const std::complex<double> moments{shadow.weight[i] - 0.5 * u * u * shadow.second[i], u * shadow.first[i]};
    sum += moments * std::polar(1.0, u * centre);
  }
  return sum;
}

StrutBlockage strutBlockage(const DESIGN& d, const APMAP& aperture, const StrutRequest& r, double wavelength,
                            double goDirectivityDbi, const std::vector<double>& angleDeg) {
  const ShadowedAperture a = designAperture(d, aperture);
  const std::vector<Strut> struts = strutsOf(d, r);
  // Puts about six cells across a strut's width or a wavelength, whichever is smaller, unless
  // shadowMap coarsens them.
  const double cell = std::min(r.width, wavelength) / 6.0;
  const ShadowMap both = shadowMap(a, struts, r.width, cell);
  StrutBlockage b;
  b.request = r;
  b.blockedAreaFraction = both.blockedArea / (kPi * (a.outer * a.outer - a.inner * a.inner));
  // Beyond the limit only the request and the area fraction are filled; lossDb is still 0 and the
  // patterns are empty, so callers must look at blockedAreaFraction first.
  if (b.blockedAreaFraction > kMostStrutShadow) return b;
  b.blockedFraction = both.blockedIntegral / both.fieldIntegral;
  b.planeWaveFraction = both.planeWaveIntegral / both.fieldIntegral;
  b.sphericalFraction = both.sphericalWaveIntegral / both.fieldIntegral;
  // Negative for a loss: a blocked fraction of 0.05 gives 20 log10(0.95) = -0.45 dB.
  b.lossDb = 20.0 * std::log10(1.0 - b.blockedFraction);
  const double k = 2.0 * kPi / wavelength;
  // Eight nodes per wavelength of annulus width, at least 200: 50 wavelengths take 400 nodes, 10
  // take 200.
  const ApertureRadiation rule = radialRule(a, std::max(200, static_cast<int>(8.0 * (a.outer - a.inner) / wavelength)));
  // The reference for all four patterns is the open axial field, so the strut patterns start about
  // |lossDb| below the GO directivity.
  const double axis = unblockedField(rule, k, 0.0);
  const double widest = angleDeg.empty() ? 0.0 : *std::max_element(angleDeg.begin(), angleDeg.end());
  // The bins suit the widest angle: at 30 degrees the width is 0.1 / (0.5 k), about 0.03
  // wavelengths. The 1e-3 floor avoids dividing by zero when the list is empty or holds only the
  // axis.
  const double binWidth = kBinPhase / (k * std::max(std::sin(widest * kPi / 180.0), 1e-3));
  const ProjectedShadow e = projectedShadow(both, 0.0, binWidth), d45 = projectedShadow(both, 0.25 * kPi, binWidth),
                        h = projectedShadow(both, 0.5 * kPi, binWidth);
  b.angleDeg = angleDeg;
  for (const double deg : angleDeg) {
    const double theta = deg * kPi / 180.0;
    const double open = unblockedField(rule, k, theta);
    b.open.push_back(level(goDirectivityDbi, open, axis));
    // The blocked field is complex, so it is subtracted before the magnitude is taken; subtracting
    // levels would lose the phase.
    b.coE.push_back(level(goDirectivityDbi, std::abs(open - blockedField(e, k, theta)), axis));
    b.co45.push_back(level(goDirectivityDbi, std::abs(open - blockedField(d45, k, theta)), axis));
    b.coH.push_back(level(goDirectivityDbi, std::abs(open - blockedField(h, k, theta)), axis));
  }
  return b;
}

}  // namespace rf::evaluation

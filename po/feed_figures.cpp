/*
 * Derives single-number figures from a feed's far field: phase centre, half beamwidth and axis
 * directivity. The first two sample the E and H planes on a shared angle grid and measure levels
 * against the value on the axis, which must not be zero.
 */
#include "po/feed_figures.hpp"

#include <cmath>
#include <numbers>
#include <vector>

namespace rf::po {
namespace {

constexpr int kAngles = 2048;  // over [0, pi]

double angleAt(int i) { return std::numbers::pi * i / kAngles; }

double levelDb(Complex value, Complex axis) { return 20.0 * std::log10(std::abs(value) / std::abs(axis)); }

// First angle where the plane's level falls through levelDb, by bisection
// inside the bracketing step.
std::optional<double> fallAngle(const Feed& feed, double levelDb, bool ePlane) {
  const auto plane = [&](double theta) {
    const FarField f = feed.farField(theta);
    return ePlane ? f.eTheta : f.ePhi;
  };
  const Complex axis = plane(0.0);
  // The parameter hides the function of the same name, hence the po:: prefix.
  const auto below = [&](double theta) { return po::levelDb(plane(theta), axis) < levelDb; };
  for (int i = 1; i <= kAngles; ++i) {
    if (!below(angleAt(i))) continue;
    double lo = angleAt(i - 1), hi = angleAt(i);
    for (int n = 0; n < 50; ++n) {
      // Keeps lo at or above the level and hi below it, so the crossing stays bracketed.
      const double mid = 0.5 * (lo + hi);
      (below(mid) ? hi : lo) = mid;
    }
    return 0.5 * (lo + hi);
  }
  return std::nullopt;
}

struct PhaseSample {
  double cosTheta, phase;
};

// The co-polar phase from the axis out to where the level falls below
// levelDb, unwrapped.
void addPlane(const Feed& feed, double levelDb, bool ePlane, std::vector<PhaseSample>& samples) {
  const auto co = [&](double theta) {
    const FarField f = feed.farField(theta);
    // The sign makes both planes agree in phase on the axis, where ePhi = -eTheta, so one constant
    // can serve both in the fit.
    return ePlane ? f.eTheta : -f.ePhi;
  };
  const Complex axis = co(0.0);
  double last = std::arg(axis);
  for (int i = 0; i <= kAngles / 2; ++i) {
    const Complex value = co(angleAt(i));
    if (po::levelDb(value, axis) < levelDb) break;
    double phase = std::arg(value);
    // Adds the whole turns that bring the phase nearest the previous one: after 3.0, a phase of
    // -3.0 becomes 3.283. This holds while neighbouring samples differ by less than pi.
    phase += 2.0 * std::numbers::pi * std::round((last - phase) / (2.0 * std::numbers::pi));
    samples.push_back({std::cos(angleAt(i)), phase});
    last = phase;
  }
}

}  // namespace

double fitPhaseCentre(const Feed& feed, double k, double levelDb) {
  std::vector<PhaseSample> samples;
  addPlane(feed, levelDb, true, samples);
  addPlane(feed, levelDb, false, samples);
  double n = 0.0, sx = 0.0, sy = 0.0, sxx = 0.0, sxy = 0.0;
  for (const PhaseSample& s : samples) {
    n += 1.0;
    sx += s.cosTheta;
    sy += s.phase;
    sxx += s.cosTheta * s.cosTheta;
    sxy += s.cosTheta * s.phase;
  }
  const double spread = n * sxx - sx * sx;
  // Zero without samples or when all cosines are equal; no slope exists then.
  if (!(spread > 0.0)) return 0.0;
  // The fitted slope is k z, so dividing by k leaves the height.
  return (n * sxy - sx * sy) / spread / k;
}

std::optional<double> halfBeamwidth(const Feed& feed, double levelDb) {
  const std::optional<double> e = fallAngle(feed, levelDb, true), h = fallAngle(feed, levelDb, false);
  if (!e || !h) return std::nullopt;
  return 0.5 * (*e + *h);
}

double axisDirectivityDbi(const Feed& feed) {
  return 10.0 * std::log10(directivity(feed, std::norm(feed.farField(0.0).eTheta)));
}

}  // namespace rf::po

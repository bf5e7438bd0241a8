/*
 * Runs the physical-optics analysis of a dual reflector and sets its figures beside those of
 * geometrical optics. evaluatePo builds the settings, has analysed do the run at a fixed or a
 * converged sampling density, and derives losses, efficiencies, sidelobes, cross polarisation and
 * return loss from the result. The validity warnings come last, because validityInputs reads
 * figures stored before it. A cancelled run returns early with these derived figures unset.
 */
#include "evaluation/po_evaluation.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "parallel/parallel.hpp"
#include "po/pattern_metrics.hpp"
#include "po/reaction.hpp"

namespace rf::evaluation {
namespace {

std::vector<double> widened(const std::vector<float>& v) { return {v.begin(), v.end()}; }

// Directivity over that of a uniformly lit disc, (pi D/wavelength)^2. For D = 100 wavelengths the
// disc has 98696, or 49.9 dBi, so 47.35 dBi is an efficiency of 0.55.
double efficiency(double dbi, double diameter, double wavelength) {
  const double disc = std::numbers::pi * diameter / wavelength;
  return std::pow(10.0, dbi / 10.0) / (disc * disc);
}

// At the density given, or raised until converged.
po::ConvergedPo analysed(const po::DualReflector& g, const po::Feed& feed, double wavelength,
                         const std::vector<double>& angles, po::PoSettings settings, std::optional<double> density) {
  if (!density) return po::analyseConverged(g, feed, wavelength, angles, settings);
  settings.sampling.scale = *density;
  po::ConvergedPo c;
  c.result = po::analyseDualReflector(g, feed, wavelength, angles, settings);
  c.cancelled = c.result.cancelled;
  // The single run is recorded as one level, so that the density can be read back the same way as
  // after a converged search.
  if (!c.cancelled) c.levels.push_back(po::samplingLevel(*density, c.result));
  return c;
}

// The return loss and aperture efficiency must already be in s. Lengths are turned into
// wavelengths here, so subDiameter, the geometry and the wavelength need one common unit.
po::ValidityInputs validityInputs(const po::DualReflector& g, double subDiameter, const PoEvaluation& s,
                                  double wavelength) {
  po::ValidityInputs in;
  in.powerRatio = s.po.powerRatio;
  in.returnLossDb = s.returnLossDb;
  in.apertureEfficiency = s.apertureEfficiency;
  // A density fixed by the caller counts as converged, since no search was made that could fail.
  in.samplingConverged = s.densityFixed || s.convergence.converged;
  in.subreflectorDiameter = subDiameter / wavelength;
  in.subreflectorDistance = po::nearestSubreflectorDistance(g) / wavelength;
  in.feedFarFieldDistance = s.feed.farFieldDistance;
  in.feedApertureRadius = s.feed.apertureRadius / wavelength;
  in.feedApertureInterception = s.po.feedApertureInterception;
  return in;
}

}  // namespace

PoEvaluation evaluatePo(const po::DualReflector& g, double subDiameter, const PoFeed& feed, float SPILL,
                        float wavelength, float DIRDB, const std::vector<float>& angleDeg,
                        const std::vector<float>& goLevel, std::optional<double> density, bool blockage,
                        float goBlockageDb, int threads, StopFlag cancel, bool wholeSphere) {
  const double diameter = 2.0 * g.mainOuter;
  po::PoSettings settings;
  settings.threads = threadCount(threads);
  settings.feedOffset = feed.summary.offset;
  settings.blockage = blockage;
  settings.feedApertureRadius = feed.summary.apertureRadius;
  settings.cancel = cancel;
  settings.wholeSphere = wholeSphere;
  PoEvaluation s;
  s.feed = feed.summary;
  s.densityFixed = density.has_value();
  const std::vector<double> angles = widened(angleDeg);
  s.convergence = analysed(g, *feed.feed, wavelength, angles, settings, density);
  s.po = s.convergence.result;
  // The result now lives in s.po; emptying this copy avoids holding it twice, while the levels and
  // the cancelled flag stay.
  s.convergence.result = {};
  if (s.convergence.cancelled) return s;
  s.density = s.convergence.density();
  s.goDirectivityDbi = DIRDB;
  // Negative when physical optics finds less directivity than geometrical optics.
  s.diffractionLossDb = s.po.directivityDbi - s.goDirectivityDbi;
  s.apertureEfficiency = efficiency(s.po.directivityDbi, diameter, wavelength);
  s.goApertureEfficiency = efficiency(DIRDB, diameter, wavelength);
  // The power share left after blockage splits the intercepted power in two. A spill of -0.5 dB
  // and a blockage of -0.1 dB give 0.891 x 0.977 = 0.871 on the main reflector and 0.020 into the
  // hole.
  const double unblocked = std::pow(10.0, goBlockageDb / 10.0);
  s.goMainIntercept = std::pow(10.0, SPILL / 10.0) * unblocked;
  s.goSpillIntoHole = std::pow(10.0, SPILL / 10.0) * (1.0 - unblocked);
  s.sidelobeE = po::firstSidelobe(s.po.patterns.coE);
  s.sidelobeH = po::firstSidelobe(s.po.patterns.coH);
  s.goSidelobe = po::firstSidelobe(widened(goLevel));
  const double limitDeg =
      std::asin(std::min(1.0, kCrossPolarBeamwidths * wavelength / diameter)) * 180.0 / std::numbers::pi;
  s.crossPolarPeakDb = po::peakWithin(angles, s.po.patterns.cross45, limitDeg, s.po.directivityDbi);
  // The two reflections are added before the conversion, as decibel figures could not be summed.
  s.reflection = s.po.reflectionSub + s.po.reflectionMain;
  s.returnLossDb = po::returnLossDb(s.reflection);
  s.warnings = po::validityWarnings(validityInputs(g, subDiameter, s, wavelength));
  for (const std::string& what : s.feed.unused)
    s.warnings.push_back({std::string(po::warningCode("pattern_content_unused")), {}, what});
  return s;
}

}  // namespace rf::evaluation

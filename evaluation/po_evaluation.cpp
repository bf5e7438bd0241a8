#include "evaluation/po_evaluation.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <thread>

#include "po/pattern_metrics.hpp"
#include "po/reaction.hpp"

namespace rf::evaluation {
namespace {

std::vector<double> widened(const std::vector<float>& v) { return {v.begin(), v.end()}; }

double efficiency(double dbi, double diameter, double wavelength) {
  const double disc = std::numbers::pi * diameter / wavelength;
  return std::pow(10.0, dbi / 10.0) / (disc * disc);
}

// At the density given, or raised until converged.
po::ConvergedPo analysed(const DESIGN& d, const po::Feed& feed, double wavelength, const std::vector<double>& angles,
                         po::PoSettings settings, std::optional<double> density) {
  if (!density) return po::analyseConverged(d, feed, wavelength, angles, settings);
  settings.sampling.scale = *density;
  po::ConvergedPo c;
  c.result = po::analyseRingFocus(d, feed, wavelength, angles, settings);
  const po::PoResult& r = c.result;
  c.levels.push_back({*density, r.directivityDbi, r.mainIntercept, r.powerRatio, r.sampling.kernels});
  return c;
}

po::ValidityInputs validityInputs(const DESIGN& d, const PoEvaluation& s, double wavelength) {
  po::ValidityInputs in;
  in.powerRatio = s.po.powerRatio;
  in.returnLossDb = s.returnLossDb;
  in.apertureEfficiency = s.apertureEfficiency;
  in.samplingConverged = s.densityFixed || s.convergence.converged;
  in.subreflectorDiameter = d.DSUB / wavelength;
  in.subreflectorDistance = po::nearestSubreflectorDistance(po::ringFocus(d)) / wavelength;
  in.feedFarFieldDistance = s.feed.farFieldDistance;
  return in;
}

}  // namespace

PoEvaluation evaluatePo(const DESIGN& d, const PoFeed& feed, float SPILL, float wavelength, float DIRDB,
                        const std::vector<float>& angleDeg, const std::vector<float>& goLevel,
                        std::optional<double> density, int threads) {
  po::PoSettings settings;
  settings.threads = threads > 0 ? threads : static_cast<int>(std::max(2u, std::thread::hardware_concurrency()));
  settings.feedOffset = feed.summary.offset;
  PoEvaluation s;
  s.feed = feed.summary;
  s.densityFixed = density.has_value();
  const std::vector<double> angles = widened(angleDeg);
  s.convergence = analysed(d, *feed.feed, wavelength, angles, settings, density);
  s.po = s.convergence.result;
  s.convergence.result = {};
  s.density = s.convergence.density();
  s.goDirectivityDbi = DIRDB;
  s.diffractionLossDb = s.po.directivityDbi - s.goDirectivityDbi;
  s.apertureEfficiency = efficiency(s.po.directivityDbi, d.DIAM, wavelength);
  s.goApertureEfficiency = efficiency(DIRDB, d.DIAM, wavelength);
  s.goMainIntercept = std::pow(10.0, SPILL / 10.0);
  s.sidelobeE = po::firstSidelobe(s.po.patterns.coE);
  s.sidelobeH = po::firstSidelobe(s.po.patterns.coH);
  s.goSidelobe = po::firstSidelobe(widened(goLevel));
  const double limitDeg =
      std::asin(std::min(1.0, kCrossPolarBeamwidths * wavelength / d.DIAM)) * 180.0 / std::numbers::pi;
  s.crossPolarPeakDb = po::peakWithin(angles, s.po.patterns.cross45, limitDeg, s.po.directivityDbi);
  s.reflection = s.po.reflectionSub + s.po.reflectionMain;
  s.returnLossDb = po::returnLossDb(s.reflection);
  s.warnings = po::validityWarnings(validityInputs(d, s, wavelength));
  for (const std::string& what : s.feed.unused)
    s.warnings.push_back(
        {"pattern_content_unused", "the feed pattern file holds " + what + ", which the model does not use"});
  return s;
}

}  // namespace rf::evaluation

#include "evaluation/po_evaluation.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <thread>

#include "po/pattern_metrics.hpp"

namespace rf::evaluation {
namespace {

std::vector<double> widened(const std::vector<float>& v) { return {v.begin(), v.end()}; }

double efficiency(double dbi, double diameter, double wavelength) {
  const double disc = std::numbers::pi * diameter / wavelength;
  return std::pow(10.0, dbi / 10.0) / (disc * disc);
}

}  // namespace

PoEvaluation evaluatePo(const DESIGN& d, float q, float SPILL, float wavelength, float DIRDB,
                        const std::vector<float>& angleDeg, const std::vector<float>& goLevel, double density) {
  po::PoSettings settings;
  settings.sampling.scale = density;
  settings.threads = static_cast<int>(std::max(2u, std::thread::hardware_concurrency()));
  PoEvaluation s;
  s.density = density;
  const std::vector<double> angles = widened(angleDeg);
  s.po = po::analyseRingFocus(d, q, wavelength, angles, settings);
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
  return s;
}

}  // namespace rf::evaluation

#pragma once

#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <vector>

#include "analysis/feed.hpp"
#include "analysis/pattern.hpp"
#include "geometry/aperture.hpp"
#include "geometry/synthesis.hpp"
#include "po/analysis.hpp"
#include "po/pattern_metrics.hpp"

namespace rf::test {

// The worked design (FOCAL 40, DIAM 100, DSUB 10, f/D 0.5), every length
// times `scale`, fed by 100 degrees at 10 dB, analysed with PO at D/wavelength
// `electricalSize`, with the GO directivity the dialog prints for it.
struct AntennaRun {
  po::PoResult po;
  double goDirectivityDbi;
  std::optional<double> sidelobeE, sidelobeH;
  double crossPolarPeakDb;  // 45-degree plane within 8 wavelengths/D
};

inline AntennaRun runWorkedDesign(double electricalSize, double samplingScale = 1.0, float scale = 1.0f) {
  DESIGN d;
  d.FOCAL = 40.0f * scale;
  d.DIAM = 100.0f * scale;
  d.DSUB = 10.0f * scale;
  d.FD = 0.5f;
  EXPECT_EQ(synthesize(d), DesignFault::None);
  auto raymap = std::make_unique<RAYMAP>();
  auto aperture = std::make_unique<APMAP>();
  mapAperture(d, *raymap, *aperture);
  const float q = PATEXP(100.0f, 10.0f, 1);
  const Losses losses = illuminate(q, d.PSIE, *aperture);
  const double wavelength = d.DIAM / electricalSize;
  // Angles out to sin(theta) = 10 wavelengths/D, 60 per beamwidth.
  std::vector<double> angles;
  const double span = std::asin(10.0 / electricalSize) * 180.0 / std::numbers::pi;
  for (int i = 0; i <= 600; ++i) angles.push_back(span * i / 600.0);
  po::PoSettings settings;
  settings.sampling.scale = samplingScale;
  AntennaRun run{po::analyseRingFocus(d, q, wavelength, angles, settings),
                 directivityDb(d.DIAM, static_cast<float>(wavelength), losses.spill, losses.taper),
                 {},
                 {},
                 0.0};
  run.sidelobeE = po::firstSidelobe(run.po.patterns.coE);
  run.sidelobeH = po::firstSidelobe(run.po.patterns.coH);
  const double limit = std::asin(8.0 / electricalSize) * 180.0 / std::numbers::pi;
  run.crossPolarPeakDb = po::peakWithin(angles, run.po.patterns.cross45, limit, run.po.directivityDbi);
  return run;
}

}  // namespace rf::test

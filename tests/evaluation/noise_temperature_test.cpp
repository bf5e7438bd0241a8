#include "evaluation/noise_temperature.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "analysis/feed.hpp"
#include "geometry/synthesis.hpp"
#include "po/analysis.hpp"
#include "po/quadrature.hpp"

namespace rf::evaluation {
namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

// The worked design (FOCAL 40, DIAM 100, DSUB 10, f/D 0.5, feed 100 degrees
// at 10 dB) at D/wavelength 100, over the whole sphere.
const po::PoResult& workedDesign() {
  static const po::PoResult r = [] {
    DESIGN d;
    d.FOCAL = 40.0f;
    d.DIAM = 100.0f;
    d.DSUB = 10.0f;
    d.FD = 0.5f;
    EXPECT_EQ(synthesize(d), DesignFault::None);
    po::PoSettings settings;
    settings.wholeSphere = true;
    return po::analyseRingFocus(d, PATEXP(100.0f, 10.0f, 1), d.DIAM / 100.0, {0.0}, settings);
  }();
  return r;
}

const po::SphereSample& workedSample() { return workedDesign().sphere->sample; }

BrightnessModel uniformWorld(double kelvin) {
  BrightnessModel m;
  m.table = {{-90.0, kelvin}, {90.0, kelvin}};
  return m;
}

// A sky of no atmosphere and no background: only the ground is seen.
BrightnessModel darkSky(double groundK) {
  BrightnessModel m;
  m.zenithOpacity = 0.0;
  m.cosmicK = 0.0;
  m.groundK = groundK;
  return m;
}

TEST(Brightness, ModelAgainstItsFormula) {
  BrightnessModel m;
  m.groundReflection = 0.3;
  const double tau = kDefaultZenithOpacity, tAtm = kDefaultAtmosphereK, tCmb = kCosmicBackgroundK;
  const auto sky = [&](double el) {
    const double t = std::exp(-tau / std::sin(el * kDeg));
    return tAtm * (1.0 - t) + tCmb * t;
  };
  struct Case {
    double elevationDeg, kelvin;
  } cases[] = {
      {90.0, sky(90.0)},  // about 7 K at the default opacity
      {30.0, sky(30.0)},
      {1e-4, tAtm},  // the horizon: an atmosphere of unbounded depth
      {-30.0, 0.7 * kDefaultGroundK + 0.3 * sky(30.0)},
      {-90.0, 0.7 * kDefaultGroundK + 0.3 * sky(90.0)},
  };
  for (const Case& c : cases) EXPECT_NEAR(brightness(m, c.elevationDeg * kDeg), c.kelvin, 1e-6) << c.elevationDeg;
  EXPECT_NEAR(sky(90.0), 7.05, 0.01);
  BrightnessModel table;
  table.table = {{-90.0, 300.0}, {0.0, 100.0}, {10.0, 20.0}, {90.0, 4.0}};
  const Case tableCases[] = {{-90.0, 300.0}, {-45.0, 200.0}, {5.0, 60.0}, {50.0, 12.0}, {90.0, 4.0}};
  for (const Case& c : tableCases)
    EXPECT_NEAR(brightness(table, c.elevationDeg * kDeg), c.kelvin, 1e-9) << c.elevationDeg;
}

// Normalised by the pattern's own power on the grid, a uniform world comes
// back to rounding, whatever the pointing.
TEST(NoiseTemperature, UniformWorldGivesItsTemperature) {
  for (const double el : {0.0, 5.0, 45.0, 90.0}) {
    const SphereAverage a = sphereAverage(workedSample(), uniformWorld(290.0), el * kDeg);
    EXPECT_NEAR(a.total(), 290.0, 1e-9) << el;
  }
}

// A pattern with no power behind theta = 90 degrees, pointed at the zenith,
// sees the sky alone: its average is that of the sky over the pattern, an
// integral in u = cos(theta) = sin(elevation) taken here by Simpson's rule,
// and the ground's temperature does not enter.
TEST(NoiseTemperature, PatternAboveTheHorizonAtZenithSeesOnlyTheSky) {
  const po::Quadrature rule = po::gaussLegendre(200);
  po::SphereSample s;
  for (std::size_t i = 0; i < rule.x.size(); ++i) {
    const double u = rule.x[i], level = u > 0.0 ? u * u : 0.0;  // |E|^2 = u^4
    s.u.push_back(u);
    s.weight.push_back(rule.w[i]);
    s.field.push_back({level, -level});
  }
  const BrightnessModel sky;
  const int n = 20000;
  double weighted = 0.0, power = 0.0;
  for (int i = 0; i <= n; ++i) {
    const double u = double(i) / n, simpson = (i == 0 || i == n) ? 1.0 : (i % 2 ? 4.0 : 2.0);
    weighted += simpson * std::pow(u, 4) * brightness(sky, std::asin(u));
    power += simpson * std::pow(u, 4);
  }
  for (const double groundK : {290.0, 1000.0}) {
    BrightnessModel m = sky;
    m.groundK = groundK;
    const SphereAverage a = sphereAverage(s, m, 90.0 * kDeg);
    EXPECT_EQ(a.ground, 0.0);
    EXPECT_NEAR(a.sky, weighted / power, 1e-4 * a.sky) << groundK;
  }
}

// At the zenith the ground fills the sphere behind the rim plane: the ground's
// part is the rear power's share times its temperature (the grid against the
// exact rule of that half), and that rear power is what the subreflector
// spills past the main reflector.
TEST(NoiseTemperature, GroundAtZenithIsTheRearSpillover) {
  const po::PoResult& r = workedDesign();
  const double groundK = 290.0;
  const SphereAverage a = sphereAverage(workedSample(), darkSky(groundK), 90.0 * kDeg);
  const po::PowerFractions& f = r.sphere->fractions;
  EXPECT_NEAR(a.sky, 0.0, 1e-12);
  EXPECT_NEAR(a.ground, groundK * f.rear / f.sum(), 0.005 * a.ground);
  EXPECT_NEAR(a.ground, groundK * r.spillPastMain / r.powerRatio, 0.05 * a.ground);
}

// Tipped down, more of the spill sees the ground.
TEST(NoiseTemperature, LowerElevationsAreWarmer) {
  NoiseRequest request;
  request.elevationsDeg = {5.0, 30.0, 60.0, 90.0};
  const NoiseTemperature n = noiseTemperature(workedSample(), 40.0, request);
  ASSERT_EQ(n.rows.size(), 4u);
  for (std::size_t i = 1; i < n.rows.size(); ++i) EXPECT_LT(n.rows[i].antennaK, n.rows[i - 1].antennaK);
  EXPECT_FALSE(n.rows[0].systemK);
}

// The reflectors' loss L at physical temperature T adds (1 - 10^(-L/10)) T
// and takes L from the gain: in a world at 0 K, 0.5 dB at 290 K gives
// 31.54 K; with a 50 K receiver, G/T = G - L - 10 log10(81.54 K).
TEST(NoiseTemperature, OhmicLossAndReceiverGiveSystemTemperatureAndGOverT) {
  NoiseRequest request;
  request.elevationsDeg = {90.0, 20.0};
  request.brightness = uniformWorld(0.0);
  request.ohmicLossDb = 0.5;
  request.physicalK = 290.0;
  request.receiverK = 50.0;
  const NoiseTemperature n = noiseTemperature(workedSample(), 40.0, request);
  const double lossK = (1.0 - std::pow(10.0, -0.05)) * 290.0;
  EXPECT_NEAR(lossK, 31.54, 0.01);
  EXPECT_DOUBLE_EQ(n.gainDbi, 39.5);
  for (const NoiseRow& row : n.rows) {
    EXPECT_NEAR(row.antennaK, lossK, 1e-9);
    ASSERT_TRUE(row.systemK && row.gOverTDbK);
    EXPECT_NEAR(*row.systemK, lossK + 50.0, 1e-9);
    EXPECT_NEAR(*row.gOverTDbK, 39.5 - 10.0 * std::log10(lossK + 50.0), 1e-9);
  }
  // A uniform world at the reflectors' temperature: the loss changes nothing.
  request.brightness = uniformWorld(290.0);
  EXPECT_NEAR(noiseTemperature(workedSample(), 40.0, request).rows[0].antennaK, 290.0, 1e-9);
}

}  // namespace
}  // namespace rf::evaluation

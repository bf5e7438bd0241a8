/*
 * Computes antenna noise temperature by averaging the brightness of the surroundings over the
 * radiation pattern. For each elevation noiseTemperature calls sphereAverage, which asks
 * brightness for the temperature seen in each direction and keeps sky and ground apart. The ohmic
 * loss and any receiver noise are applied afterwards, to the averages.
 */
#include "evaluation/noise_temperature.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rf::evaluation {
namespace {

double skyBrightness(const BrightnessModel& m, double elevation) {
  const double s = std::sin(elevation);
  // At the horizon the path through the atmosphere has no end, so nothing of the background gets
  // through and the division by zero is avoided.
  const double transmission = s > 0.0 ? std::exp(-m.zenithOpacity / s) : 0.0;
  // With the default values the zenith gives 275 x 0.0159 + 2.725 x 0.984, about 7.0 K.
  return m.atmosphereK * (1.0 - transmission) + m.cosmicK * transmission;
}

double tableBrightness(const std::vector<BrightnessPoint>& table, double elevationDeg) {
  if (elevationDeg <= table.front().elevationDeg) return table.front().kelvin;
  if (elevationDeg >= table.back().elevationDeg) return table.back().kelvin;
  // The two returns above ensure that a row exists on either side. Of rows with equal elevation
  // the last becomes the lower one, so the divisor is not zero.
  const auto above = std::upper_bound(table.begin(), table.end(), elevationDeg,
                                      [](double e, const BrightnessPoint& p) { return e < p.elevationDeg; });
  const BrightnessPoint& b = *above;
  const BrightnessPoint& a = *(above - 1);
  const double t = (elevationDeg - a.elevationDeg) / (b.elevationDeg - a.elevationDeg);
  return a.kelvin + t * (b.kelvin - a.kelvin);
}

}  // namespace

double brightness(const BrightnessModel& m, double elevation) {
  // A table replaces the whole model, the ground below the horizon included.
  if (!m.table.empty()) return tableBrightness(m.table, elevation * 180.0 / std::numbers::pi);
  if (elevation >= 0.0) return skyBrightness(m, elevation);
  return (1.0 - m.groundReflection) * m.groundK + m.groundReflection * skyBrightness(m, -elevation);
}

SphereAverage sphereAverage(const po::SphereSample& sample, const BrightnessModel& model, double elevation,
                            int azimuths) {
  const double sinEl = std::sin(elevation), cosEl = std::cos(elevation);
  std::vector<double> cos2(static_cast<std::size_t>(azimuths)), cosPhi(cos2.size());
  for (int j = 0; j < azimuths; ++j) {
    const double phi = std::numbers::pi * (j + 0.5) / azimuths;
    cosPhi[j] = std::cos(phi);
    cos2[j] = cosPhi[j] * cosPhi[j];
  }
  double sky = 0.0, ground = 0.0, power = 0.0;
  for (std::size_t i = 0; i < sample.u.size(); ++i) {
    const double u = sample.u[i], sinT = std::sqrt(std::max(0.0, 1.0 - u * u));
    const double e2 = std::norm(sample.field[i].eTheta), h2 = std::norm(sample.field[i].ePhi);
    for (std::size_t j = 0; j < cos2.size(); ++j) {
      // The theta component varies as cos(phi) and the phi component as sin(phi), with phi = 0
      // pointing upwards.
      const double p = sample.weight[i] * (e2 * cos2[j] + h2 * (1.0 - cos2[j]));
      // The direction's height above the horizon: its component along the zenith.
      const double up = sinT * cosPhi[j] * cosEl + u * sinEl;
      // Rounding can carry the height just past 1, where asin gives no number.
      const double t = p * brightness(model, std::asin(std::clamp(up, -1.0, 1.0)));
      (up >= 0.0 ? sky : ground) += t;
      power += p;
    }
  }
  // Dividing by the power summed on the same grid cancels the azimuth step, and uniform
  // surroundings return their own temperature.
  return {sky / power, ground / power};
}

NoiseTemperature noiseTemperature(const po::SphereSample& sample, double directivityDbi, const NoiseRequest& r) {
  NoiseTemperature n;
  n.gainDbi = directivityDbi - r.ohmicLossDb;
  n.azimuths = kNoiseAzimuths;
  const double efficiency = std::pow(10.0, -r.ohmicLossDb / 10.0);
  for (const double el : r.elevationsDeg) {
    const SphereAverage a = sphereAverage(sample, r.brightness, el * std::numbers::pi / 180.0);
    // A loss of 0.1 dB passes 0.977 of the averaged brightness and adds 0.023 x 290 = 6.6 K of the
    // reflectors' own.
    NoiseRow row{el, a.sky, a.ground, efficiency * a.total() + (1.0 - efficiency) * r.physicalK, {}, {}};
    if (r.receiverK) {
      row.systemK = row.antennaK + *r.receiverK;
      row.gOverTDbK = n.gainDbi - 10.0 * std::log10(*row.systemK);
    }
    n.rows.push_back(row);
  }
  return n;
}

}  // namespace rf::evaluation

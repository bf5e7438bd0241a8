#pragma once

#include <optional>
#include <vector>

#include "po/whole_sphere.hpp"

namespace rf::evaluation {

// Defaults of the brightness model: a clear standard atmosphere near 12 GHz
// (ITU-R P.676: some 0.07 dB of zenith attenuation; ITU-R P.372 and P.618 take
// 275 K for the atmosphere's mean radiating temperature), the cosmic
// background of Fixsen (2009), and ground at 290 K (ITU-R P.372).
inline constexpr double kDefaultZenithOpacity = 0.016;  // nepers
inline constexpr double kDefaultAtmosphereK = 275.0;
inline constexpr double kCosmicBackgroundK = 2.725;
inline constexpr double kDefaultGroundK = 290.0;

// One row of a brightness table: elevation, degrees, and brightness, K.
struct BrightnessPoint {
  double elevationDeg = 0.0, kelvin = 0.0;
};

// What the world looks like to the antenna, by elevation alone: the sky of
// an atmosphere of zenith opacity tau and temperature T_atm over the cosmic
// background, T_atm (1 - e^(-tau/sin el)) + T_cmb e^(-tau/sin el), and below
// the horizon ground at groundK that reflects the power fraction
// groundReflection of the sky's mirror image; or, when the table is not
// empty, the table's brightness interpolated linearly (its ends held beyond
// it).
struct BrightnessModel {
  double zenithOpacity = kDefaultZenithOpacity;
  double atmosphereK = kDefaultAtmosphereK;
  double cosmicK = kCosmicBackgroundK;
  double groundK = kDefaultGroundK;
  double groundReflection = 0.0;
  std::vector<BrightnessPoint> table;  // ascending in elevation
};

// The brightness at the elevation, radians.
double brightness(const BrightnessModel& model, double elevation);

// The antenna's noise temperature against its elevation.
struct NoiseRequest {
  std::vector<double> elevationsDeg;
  BrightnessModel brightness;
  double ohmicLossDb = 0.0;            // both reflectors' resistive loss
  double physicalK = kDefaultGroundK;  // the reflectors' temperature
  std::optional<double> receiverK;     // gives the system temperature and G/T
};

struct NoiseRow {
  double elevationDeg = 0.0;
  double skyK = 0.0;      // the pattern's brightness from above the horizon ...
  double groundK = 0.0;   // ... and from below it
  double antennaK = 0.0;  // both, through the ohmic loss, plus its own noise
  std::optional<double> systemK, gOverTDbK;
};

struct NoiseTemperature {
  double gainDbi = 0.0;  // the physical-optics directivity less the ohmic loss
  int azimuths = 0;      // of the grid, over a half turn
  std::vector<NoiseRow> rows;
};

// Nodes over a half turn of azimuth: the brightness is even in phi about
// the vertical E plane.
inline constexpr int kNoiseAzimuths = 360;

// The pattern-weighted average of `model` over the sphere for the antenna's
// axis at the elevation (radians), its E plane vertical: the sample's nodes
// in cos(theta) by the midpoint rule in azimuth, normalised by the pattern's
// power on the same grid; its parts from above and below the horizon.
struct SphereAverage {
  double sky = 0.0, ground = 0.0;
  double total() const { return sky + ground; }
};
SphereAverage sphereAverage(const po::SphereSample& sample, const BrightnessModel& model, double elevation,
                            int azimuths = kNoiseAzimuths);

// The noise temperature at each elevation of the request, with the antenna's
// on-axis directivity (dBi relative to the feed's power).
NoiseTemperature noiseTemperature(const po::SphereSample& sample, double directivityDbi, const NoiseRequest& request);

}  // namespace rf::evaluation

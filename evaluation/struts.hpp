#pragma once

#include <complex>
#include <cstdint>
#include <functional>
#include <vector>

#include "analysis/apmap.hpp"
#include "geometry/design.hpp"

namespace rf::evaluation {

// N straight struts of round section `width` from the main reflector at
// `footRadius` to the subreflector's rim, the first at azimuth `angleDeg`
// from the E plane, the others evenly round.
struct StrutRequest {
  int count = 0;
  double width = 0.0, footRadius = 0.0, angleDeg = 0.0;
};

// A point in space.
struct Point3 {
  double x, y, z;
};

// What the shadows are cast on: the annulus inner..outer of the aperture,
// with the aperture field's amplitude, the main reflector's height, and the
// point from which the ray reaching each radius comes (in the meridian
// half-plane of azimuth 0: x the radius); every function of the radius.
struct ShadowedAperture {
  double inner = 0.0, outer = 0.0;
  std::function<double(double)> amplitude, mainHeight;
  std::function<Point3(double)> rayOrigin;
  double top = 0.0;  // height above which nothing blocks the collimated rays
};

struct Strut {
  Point3 foot, head;
};

// Which shadows count: the collimated field's on its way up from the main
// reflector (plane wave), and the subreflector's field on its way to it
// (spherical wave).
struct Shadows {
  bool planeWave = true, sphericalWave = true;
};

// The aperture sampled in cells, with the cells either shadow darkens.
struct ShadowMap {
  std::vector<double> ringRho, ringWeight;  // each ring's radius, and a cell's amplitude times area on it
  std::vector<std::uint32_t> ring;          // the blocked cells' rings
  std::vector<double> phi;                  // and azimuths
  double fieldIntegral = 0.0;               // integral of the amplitude over the whole annulus
  double blockedIntegral = 0.0;             // ... over the blocked cells
  double planeWaveIntegral = 0.0, sphericalWaveIntegral = 0.0;  // ... in either shadow, whichever count
  double blockedArea = 0.0;
};

// The struts of the request, on the design's geometry.
std::vector<Strut> strutsOf(const DESIGN& d, const StrutRequest& r);

// Cells of side about `cell` over the annulus, each tested against the struts
// (a cell is blocked when the ray through its centre passes within half a
// width of a strut's axis).
ShadowMap shadowMap(const ShadowedAperture& a, const std::vector<Strut>& struts, double width, double cell,
                    Shadows shadows = {});

// The design's aperture: the GO amplitude AMPF, the main reflector, and the
// subreflector point each ray comes from.
ShadowedAperture designAperture(const DESIGN& d, const APMAP& aperture);

// The far field of the aperture field at polar angle theta (radians) in the
// plane of azimuth phi: the unblocked body-of-revolution integral
// 2 pi integral A J0(k rho sin theta) rho drho over the annulus, less the
// blocked cells' sum; k the wavenumber. Complex, phase relative to the
// aperture plane.
struct ApertureRadiation {
  std::vector<double> rho, weight, amplitude;  // radial rule over the annulus
};
ApertureRadiation radialRule(const ShadowedAperture& a, int nodes);
double unblockedField(const ApertureRadiation& rule, double k, double theta);
std::complex<double> blockedField(const ShadowMap& map, double k, double theta, double phi);

// The blocked cells projected on the direction of azimuth phi, in bins of
// equal width holding each bin's weight and its first and second moments
// about the bin's centre. In that plane the blocked field is a sum over
// bins, e^{iuc} (W + iu M1 - u^2 M2 / 2) with u = k sin theta, whose error
// is below W (u width / 2)^3 / 6 per bin: a pattern costs bins, not cells.
struct ProjectedShadow {
  double start = 0.0, binWidth = 0.0;
  std::vector<double> weight, first, second;
};
ProjectedShadow projectedShadow(const ShadowMap& map, double phi, double binWidth);
std::complex<double> blockedField(const ProjectedShadow& shadow, double k, double theta);

// Past this share of the aperture's area the struts are a wall, which the sum
// of strut shadows does not describe.
inline constexpr double kMostStrutShadow = 0.5;

// The struts' effect on the design: field fractions blocked, the gain loss
// 20 log10(1 - blocked fraction), and patterns in the E, 45-degree and H
// planes with and without the struts (dBi, from the GO directivity). Struts
// past kMostStrutShadow get the shadowed area alone.
struct StrutBlockage {
  StrutRequest request;
  double blockedFraction = 0.0, planeWaveFraction = 0.0, sphericalFraction = 0.0;
  double blockedAreaFraction = 0.0;  // of the annulus's area
  double lossDb = 0.0;
  std::vector<double> angleDeg;
  std::vector<double> open;            // without struts, the same in every plane
  std::vector<double> coE, co45, coH;  // with them
};

StrutBlockage strutBlockage(const DESIGN& d, const APMAP& aperture, const StrutRequest& r, double wavelength,
                            double goDirectivityDbi, const std::vector<double>& angleDeg);

}  // namespace rf::evaluation

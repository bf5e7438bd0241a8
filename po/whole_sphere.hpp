#pragma once

#include <vector>

#include "po/feed.hpp"

namespace rf::po {

// The far field at the nodes of a rule in u = cos(theta): E = eTheta cos(phi)
// theta_hat + ePhi sin(phi) phi_hat, relative to the feed's power; u
// ascending, weights for the integral in u.
struct SphereSample {
  std::vector<double> u, weight;
  std::vector<FarField> field;
};

// Fractions of the feed's power over parts of the sphere: the main beam out
// to the first null of the azimuth-averaged pattern, the rest in front of the
// main reflector's rim plane (theta < 90 degrees), and behind it.
struct PowerFractions {
  double firstNullDeg = 0.0;
  double mainBeam = 0.0, forward = 0.0, rear = 0.0;
  double sum() const { return mainBeam + forward + rear; }
};

// The whole antenna's far field from 0 to 180 degrees: the sample of the
// power integral's rule, a uniform cut for the figures, and the fractions.
struct WholeSphere {
  SphereSample sample;
  std::vector<double> cutDeg;
  std::vector<FarField> cutField;
  std::vector<double> coE, coH, cross45;  // the cut's levels in dBi, as PoPatterns
  PowerFractions fractions;
};

// Angles 0 to 180 degrees in equal steps, four to the beamwidth lambda/D of
// currents within rMax of the origin (k rMax = pi D/lambda), 720 steps at
// least.
std::vector<double> wideCutAngles(double k, double rMax);
int wideCutSteps(double k, double rMax);

// The first local minimum past the axis of |eTheta|^2 + |ePhi|^2 (the
// azimuth average) along the cut, degrees; the cut's last angle without one.
double firstNullDeg(const std::vector<double>& angleDeg, const std::vector<FarField>& field);

// (pi/2) sum of weight (|eTheta|^2 + |ePhi|^2): the power through the part
// of the sphere the rule in u covers.
double powerInU(const std::vector<FarField>& field, const std::vector<double>& weight);

}  // namespace rf::po

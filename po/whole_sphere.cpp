/*
 * Gives the angles of a cut from axis to back, finds the first dip along such a cut, and sums
 * power over a quadrature rule.
 */
#include "po/whole_sphere.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rf::po {

// At k rMax = 100 the product is 400 and the floor of 720 holds; above 180 the product takes over.
int wideCutSteps(double k, double rMax) { return std::max(720, static_cast<int>(std::ceil(4.0 * k * rMax))); }

std::vector<double> wideCutAngles(double k, double rMax) {
  const int steps = wideCutSteps(k, rMax);
  std::vector<double> angles;
  angles.reserve(static_cast<std::size_t>(steps) + 1);
  for (int i = 0; i <= steps; ++i) angles.push_back(180.0 * i / steps);
  return angles;
}

double firstNullDeg(const std::vector<double>& angleDeg, const std::vector<FarField>& field) {
  const auto level = [&field](std::size_t i) { return std::norm(field[i].eTheta) + std::norm(field[i].ePhi); };
  // With <= on the left and < on the right, a flat-bottomed dip is reported at its last sample.
  for (std::size_t i = 1; i + 1 < field.size(); ++i) {
    if (level(i) <= level(i - 1) && level(i) < level(i + 1)) return angleDeg[i];
  }
  return angleDeg.empty() ? 0.0 : angleDeg.back();
}

double powerInU(const std::vector<FarField>& field, const std::vector<double>& weight) {
  double sum = 0.0;
  for (std::size_t i = 0; i < field.size(); ++i)
    sum += (std::norm(field[i].eTheta) + std::norm(field[i].ePhi)) * weight[i];
  return 0.5 * std::numbers::pi * sum;
}

}  // namespace rf::po

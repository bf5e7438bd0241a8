// The near-field integral far away, and the far field's closed-form azimuth
// integral, against each other and against symmetry.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "po/analysis.hpp"
#include "po/far_field.hpp"
#include "po/near_field.hpp"
#include "tests/po/subreflector_currents.hpp"

namespace rf::po {
namespace {

TEST(NearFarTest, NearFieldFarAwayIsTheFarField) {
  const test::SubreflectorCurrents s = test::subreflectorCurrents();
  // So far that the phase error k r'^2/(2R) of the far-field form, r' up to
  // 40 wavelengths from the origin, is below 1e-5.
  const double range = 1.0e9;
  const std::vector<double> theta{0.2, 1.0, 2.0, 2.9};
  FieldPoints points;
  for (const double t : theta) points.push_back({range * std::sin(t), range * std::cos(t), 0.0, 0.0, 0.0});
  Effort effort;
  const std::vector<BorField> near = radiate(s.currents, points, s.k, Sampling{}, 2, effort);
  std::vector<FarField> far(theta.size());
  addFarField(s.currents, s.k, theta, 2, far);

  for (std::size_t i = 0; i < theta.size(); ++i) {
    const Complex toFar = range * std::polar(1.0, s.k * range);
    const double c = std::cos(theta[i]), sn = std::sin(theta[i]);
    const Complex eTheta = toFar * (near[i].er * c - near[i].ez * sn);
    const double scale = std::abs(far[i].eTheta) + std::abs(far[i].ePhi);
    EXPECT_LT(std::abs(eTheta - far[i].eTheta), 1e-3 * scale) << theta[i];
    EXPECT_LT(std::abs(toFar * near[i].ep - far[i].ePhi), 1e-3 * scale) << theta[i];
    // A plane wave: H = r x E, and no radial field.
    EXPECT_LT(std::abs(toFar * near[i].hp - eTheta), 1e-3 * scale) << theta[i];
    EXPECT_LT(std::abs(toFar * (near[i].er * sn + near[i].ez * c)), 1e-3 * scale) << theta[i];
  }
  EXPECT_GT(effort.kernels, 0u);
}

}  // namespace
}  // namespace rf::po

// The solved antenna of every kind against the optics that define it: the
// subreflector is a conic with foci the feed and the main reflector's focus,
// the main reflector a parabola about that focus, and the GO mapping carries
// each feed ray to where the reflectors send it, conserving power.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "geometry/solved_antenna.hpp"

namespace rf {
namespace {

struct Kind {
  Geometry kind;
  float fdEntry;
  bool hyperbola;     // the subreflector: a hyperbola branch, else an ellipse
  double axisRadius;  // the aperture radius of the feed's axial ray
};

// F 40, D 100, Ds 10: the worked ring-focus design, whose axial feed ray
// lands on the main reflector's inner edge, and a Cassegrain and a Gregorian
// of magnification 2.5, whose axial ray lands on the axis.
const Kind kKinds[] = {
    {Geometry::RingFocus, 0.5f, true, 5.0},
    {Geometry::Cassegrain, 1.0f, true, 0.0},
    {Geometry::Gregorian, 1.0f, false, 0.0},
};

class SolvedAntennaTest : public ::testing::TestWithParam<Kind> {
 protected:
  void SetUp() override {
    DesignFault fault = DesignFault::None;
    antenna_ = solveAntenna({GetParam().kind, 40.0f, 100.0f, 10.0f, GetParam().fdEntry}, fault);
    ASSERT_TRUE(antenna_) << describeFault(fault);
  }

  // The main reflector's focus, from the design record as the dialog's
  // cross-section places it: the focal-ring point serving the half-plane
  // rho > 0 at -AXOFF, height 2c cos(tilt) above the feed (on the axis at
  // F for a classical design).
  std::array<double, 2> focus() const {
    const DESIGN& d = antenna_->design;
    return {-double(d.AXOFF), double(d.VTXFEED) + std::cos(double(d.TILT)) * double(d.TWOC)};
  }

  std::optional<SolvedAntenna> antenna_;
};

double distance(double r0, double z0, double r1, double z1) { return std::hypot(r1 - r0, z1 - z0); }

TEST_P(SolvedAntennaTest, FeedAndFocusAreTheFociOfTheSubreflectorConic) {
  const DualReflector& g = antenna_->reflectors;
  const auto [fr, fz] = focus();
  std::optional<double> first;
  for (int i = 0; i <= 50; ++i) {
    const CurvePoint p = g.sub(g.subRimAngle * i / 50.0);
    const double toFeed = distance(p.rho, p.z, 0.0, g.feedZ), toFocus = distance(p.rho, p.z, fr, fz);
    const double constant = GetParam().hyperbola ? std::fabs(toFeed - toFocus) : toFeed + toFocus;
    if (!first) first = constant;
    EXPECT_NEAR(constant, *first, 1e-5 * *first) << i;
  }
  EXPECT_NEAR(*first, std::fabs(antenna_->design.TWOA), 1e-5 * *first);
}

TEST_P(SolvedAntennaTest, MainReflectorIsTheParabolaAboutTheFocus) {
  const DualReflector& g = antenna_->reflectors;
  const auto [fr, fz] = focus();
  const double directrix = fz - 2.0 * antenna_->design.FOCAL;
  for (int i = 0; i <= 50; ++i) {
    const CurvePoint m = g.main(g.mainInner + (g.mainOuter - g.mainInner) * i / 50.0);
    EXPECT_NEAR(distance(m.rho, m.z, fr, fz), m.z - directrix, 1e-5 * antenna_->design.FOCAL) << i;
  }
  EXPECT_DOUBLE_EQ(g.mainOuter, 50.0);
}

// Where the feed's ray at psi, reflected by the subreflector's tangent,
// crosses the main reflector's meridian on either side of the axis.
double tracedRadius(const DualReflector& g, double psi) {
  const CurvePoint s = g.sub(psi);
  const double dr = std::sin(psi), dz = std::cos(psi);
  const double t = std::hypot(s.drho, s.dz), tr = s.drho / t, tz = s.dz / t;
  const double along = dr * tr + dz * tz;
  const double rr = 2.0 * along * tr - dr, rz = 2.0 * along * tz - dz;
  for (const double side : {1.0, -1.0}) {
    const auto miss = [&](double rho) {
      const CurvePoint m = g.main(rho);
      return (side * m.rho - s.rho) * rz - (m.z - s.z) * rr;
    };
    double lo = 0.0, hi = g.mainOuter * 1.01;
    if (miss(lo) * miss(hi) > 0.0) continue;
    for (int k = 0; k < 200; ++k) {
      const double mid = (lo + hi) / 2.0;
      (miss(lo) * miss(mid) <= 0.0 ? hi : lo) = mid;
    }
    return (lo + hi) / 2.0;
  }
  return NAN;
}

TEST_P(SolvedAntennaTest, GoMappingFollowsTheRaysFromTheAxisToTheRim) {
  const DualReflector& g = antenna_->reflectors;
  const GoMapping& go = antenna_->go;
  EXPECT_NEAR(go.radiusAt(0.0), GetParam().axisRadius, 1e-5);
  EXPECT_NEAR(go.radiusAt(g.subRimAngle), 50.0, 1e-4);
  double last = -1.0;
  for (int i = 1; i <= 40; ++i) {
    const double psi = g.subRimAngle * i / 40.0;
    const double rho = go.radiusAt(psi);
    EXPECT_GT(rho, last) << i;
    EXPECT_NEAR(rho, tracedRadius(g, psi), 1e-6 * g.mainOuter) << i;
    last = rho;
  }
}

// The feed's power inside the rim, integral of P(psi) sin(psi) dpsi, against
// the aperture's, integral of P amplitude^2 rho drho over the radii the rays
// reach, the feed angle of each radius found by bisection.
TEST_P(SolvedAntennaTest, AmplitudeFactorConservesPower) {
  const GoMapping& go = antenna_->go;
  const double rim = antenna_->reflectors.subRimAngle;
  const auto power = [](double psi) { return std::pow(std::cos(psi / 2.0), 12.0); };
  const auto simpson = [](const std::function<double(double)>& f, double a, double b) {
    constexpr int kIntervals = 2000;
    const double h = (b - a) / kIntervals;
    double sum = f(a) + f(b);
    for (int i = 1; i < kIntervals; ++i) sum += (i % 2 ? 4.0 : 2.0) * f(a + i * h);
    return sum * h / 3.0;
  };
  const auto feedAngle = [&](double rho) {
    double lo = 0.0, hi = rim;
    for (int k = 0; k < 60; ++k) {
      const double mid = (lo + hi) / 2.0;
      (go.radiusAt(mid) < rho ? lo : hi) = mid;
    }
    return (lo + hi) / 2.0;
  };
  const double feed = simpson([&](double psi) { return power(psi) * std::sin(psi); }, 0.0, rim);
  const double aperture = simpson(
      [&](double rho) {
        const double psi = feedAngle(rho), a = go.amplitudeAt(psi);
        return power(psi) * a * a * rho;
      },
      go.radiusAt(0.0), go.radiusAt(rim));
  EXPECT_NEAR(aperture, feed, 1e-6 * feed);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SolvedAntennaTest, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                           std::string name(geometryName(info.param.kind));
                           std::erase(name, '-');
                           return name;
                         });

}  // namespace
}  // namespace rf

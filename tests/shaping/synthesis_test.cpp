// The synthesis against the unshaped pair it must give back when asked for
// that pair's own aperture, and shaped pairs against the ray tracing of
// their surfaces: equal path lengths, rays leaving along the axis and the
// target's power where the feed's lands.
#include <gtest/gtest.h>

#include <boost/math/tools/roots.hpp>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "geometry/ring_focus_antenna.hpp"
#include "shaping/shaped_pair.hpp"
#include "shaping/trace.hpp"

namespace rf::shaping {
namespace {

constexpr double kDiameter = 100.0;

// The worked design (F 40, D 100, Ds 10, f/D 0.5) and a cos^q(psi/2) feed
// 10 dB down at 50 degrees: q = -0.5 / log10(cos 25 deg).
RingFocus workedDesign() {
  DesignFault fault = DesignFault::None;
  const auto a = solveRingFocus({Geometry::RingFocus, 40.0f, 100.0f, 10.0f, 0.5f}, fault);
  EXPECT_TRUE(a);
  return ringFocus(a->design);
}

std::function<double(double)> cosqPower() {
  const double q = -0.5 / std::log10(std::cos(25.0 * std::numbers::pi / 180.0));
  return [q](double psi) { return std::pow(std::cos(psi / 2.0), 2.0 * q); };
}

// The unshaped pair's own GO aperture amplitude for the feed: the feed's
// amplitude times the mapping's factor, at the feed angle that lands on rho.
Amplitude unshapedAperture(const RingFocus& g, const std::function<double(double)>& power) {
  const GoMapping go = goMapping(g);
  return [go, power, g](double rho) {
    const auto gap = [&](double psi) { return go.radiusAt(psi) - rho; };
    double psi = 0.0;
    if (gap(0.0) * gap(g.rimAngle) < 0.0) {
      std::uintmax_t iterations = 200;
      const auto [lo, hi] = boost::math::tools::toms748_solve(
          gap, 0.0, g.rimAngle, boost::math::tools::eps_tolerance<double>(52), iterations);
      psi = 0.5 * (lo + hi);
    } else {
      psi = std::fabs(gap(0.0)) < std::fabs(gap(g.rimAngle)) ? 0.0 : g.rimAngle;
    }
    return std::sqrt(power(psi)) * go.amplitudeAt(std::max(psi, 1e-9));
  };
}

TEST(Synthesis, GivesBackTheUnshapedPairForItsOwnAperture) {
  const RingFocus g = workedDesign();
  const auto power = cosqPower();
  const ShapingRequest q = ringFocusRequest(g, power, unshapedAperture(g, power));
  const ShapingResult result = synthesise(q);
  ASSERT_TRUE(result.pair) << int(result.fault) << " at " << result.failedAt;
  double subError = 0.0, mainError = 0.0;
  for (int i = 0; i <= 400; ++i) {
    const double psi = g.rimAngle * i / 400.0;
    const CurvePoint shaped = result.pair->sub(psi), conic = subreflectorPoint(g, psi);
    subError = std::max(subError, std::hypot(shaped.rho - conic.rho, shaped.z - conic.z));
    const double rho = g.inner + (g.outer - g.inner) * i / 400.0;
    mainError = std::max(mainError, std::fabs(result.pair->main(rho).z - mainReflectorPoint(g, rho).z));
  }
  EXPECT_LT(subError, 1e-6 * kDiameter);
  EXPECT_LT(mainError, 1e-6 * kDiameter);
}

struct Case {
  Target target;
  const char* name;
};

class ShapedTrace : public ::testing::TestWithParam<Case> {};

TEST_P(ShapedTrace, EveryRayHasThePathAndThePowerOfTheTarget) {
  const RingFocus g = workedDesign();
  const ShapingRequest q = ringFocusRequest(g, cosqPower(), targetAmplitude(GetParam().target, g.outer));
  const ShapingResult result = synthesise(q);
  ASSERT_TRUE(result.pair) << int(result.fault) << " at " << result.failedAt;
  const TraceCheck c = traceCheck(*result.pair, q);
  EXPECT_LT(c.pathLengthError, 1e-9 * kDiameter);
  EXPECT_LT(c.largestTilt, 1e-7);
  EXPECT_LT(c.powerError, 1e-3);
  // The rim lands where it was asked to and the main reflector's edges are
  // where the target puts the first and last rays.
  EXPECT_NEAR(result.pair->sub(g.rimAngle).rho, g.inner, 1e-9 * kDiameter);
  EXPECT_NEAR(result.pair->radiusAt(g.rimAngle), g.outer + g.inner - q.axisRadius, 1e-6 * kDiameter);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, ShapedTrace,
    ::testing::Values(Case{{Target::Law::Uniform, 0.0, {}}, "uniform"}, Case{{Target::Law::Taper, 20.0, {}}, "taper20"},
                      Case{{Target::Law::Table, 0.0, {{0.0, 1.0}, {0.5, 0.9}, {1.0, 0.3}}}, "table"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rf::shaping

namespace rf::shaping {
namespace {

// Targets the feed cannot make are refused, never made wrong: a feed 20
// degrees wide (cos^q, q = 301) has no power past some 37 degrees of the
// subreflector's 53 for the uniform annulus to take; nearly all the power
// in the ring next to the hole leaves the rest of the aperture to rays the
// equations cannot follow; and a table dark in the middle needs the rays to
// leap it.
TEST(Synthesis, RefusesTargetsTheFeedCannotMake) {
  const RingFocus g = workedDesign();
  const double narrowQ = -0.5 / std::log10(std::cos(5.0 * std::numbers::pi / 180.0));
  const auto narrow = [narrowQ](double psi) { return std::pow(std::cos(psi / 2.0), 2.0 * narrowQ); };
  const Target uniform{Target::Law::Uniform, 0.0, {}};
  const Target centre{Target::Law::Table, 0.0, {{0.1, 1.0}, {0.12, 1e-5}, {1.0, 1e-5}}};
  const Target dark{Target::Law::Table, 0.0, {{0.1, 1.0}, {0.5, 1.0}, {0.55, 1e-6}, {0.6, 1.0}, {1.0, 1.0}}};
  const struct {
    std::function<double(double)> feed;
    Target target;
    ShapingFault fault;
  } cases[] = {{narrow, uniform, ShapingFault::NoPower},
               {cosqPower(), centre, ShapingFault::IntegrationFailed},
               {cosqPower(), dark, ShapingFault::IntegrationFailed}};
  for (const auto& c : cases) {
    const ShapingResult r = synthesise(ringFocusRequest(g, c.feed, targetAmplitude(c.target, g.outer)));
    EXPECT_FALSE(r.pair);
    EXPECT_EQ(r.fault, c.fault);
    EXPECT_GT(r.failedAt, 0.0);
    EXPECT_LE(r.failedAt, g.rimAngle);
  }
}

}  // namespace
}  // namespace rf::shaping

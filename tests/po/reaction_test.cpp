// The reflection a reflector sends back into the feed, by reciprocity, against
// the image of the feed in a large plate and the vertex reflection of a
// paraboloid fed at its focus.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "po/analysis.hpp"
#include "po/feed_model.hpp"
#include "po/gaussian_feed.hpp"
#include "po/horn_feed.hpp"
#include "po/reaction.hpp"
#include "po/reflectors.hpp"

namespace rf::po {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kWavelength = 1.0;
constexpr double kK = 2.0 * kPi / kWavelength;

struct FeedCase {
  std::string name;
  std::function<std::unique_ptr<Feed>()> make;
};

// A narrow cos^q point source and a corrugated horn two wavelengths in
// radius, whose near field the plate meets.
std::vector<FeedCase> feeds() {
  return {{"cosq", [] { return std::make_unique<CosqFeed>(40.0, kK); }},
          {"horn", [] { return std::make_unique<HornFeed>(2.0, 0.0, kK); }}};
}

// Magnitude within 2 %; phase within 0.15 rad, the size of the
// stationary-phase integral's next term, of relative order 1/(kd) times the
// feed's curvature, and of the horn's phase centre moving with distance.
void expectNear(Complex gamma, Complex expected, const std::string& name) {
  EXPECT_NEAR(std::abs(gamma) / std::abs(expected), 1.0, 0.02) << name << ": " << gamma << " against " << expected;
  EXPECT_NEAR(std::arg(gamma / expected), 0.0, 0.15) << name << ": " << gamma << " against " << expected;
}

Complex gammaOf(const PlacedFeed& placed, const std::vector<Ring>& rings) {
  std::vector<BorField> field;
  for (const Ring& r : rings) field.push_back(feedField(placed, r.rho, r.z));
  return reflectionCoefficient(reaction(field, physicalOpticsCurrents(rings, field)), placed.feed.power());
}

// Both reflectors face the feed along its beam, where it is 35 dB or more
// below its peak at their rims, so that the stationary point at the vertex
// decides the reaction.
TEST(ReactionTest, LargePlateReflectsTheFeedsImage) {
  const double d = 50.0, radius = d * std::tan(50.0 * kPi / 180.0);
  const Curve plate = [d](double rho) { return CurvePoint{rho, d, 1.0, 0.0}; };
  const std::vector<Ring> rings = sampleRings(plate, 0.0, radius, kWavelength, Sampling{}, -1.0);
  for (const FeedCase& c : feeds()) {
    const std::unique_ptr<Feed> feed = c.make();
    const double gain = directivity(*feed, 1.0);
    const Complex expected = -gain * kWavelength / (8.0 * kPi * d) * std::polar(1.0, -2.0 * kK * d);
    const Complex gamma = gammaOf(PlacedFeed{*feed, 0.0, 1, kK}, rings);
    expectNear(gamma, expected, c.name);
  }
}

// The vertex region of a paraboloid, every point f + z from the focus, images
// the feed at infinity: the stationary-phase integral of E.J over it gives
// gamma = -(G lambda/(4 pi f)) exp(-2jkf), twice the plate at distance f.
TEST(ReactionTest, ParaboloidFedAtItsFocusGivesTheVertexReflection) {
  const double f = 50.0, radius = 50.0;
  const Curve dish = [f](double rho) { return paraboloidPoint(f, rho); };
  const std::vector<Ring> rings = sampleRings(dish, 0.0, radius, kWavelength, Sampling{}, 1.0);
  for (const FeedCase& c : feeds()) {
    const std::unique_ptr<Feed> feed = c.make();
    const double gain = directivity(*feed, 1.0);
    const Complex expected = -gain * kWavelength / (4.0 * kPi * f) * std::polar(1.0, -2.0 * kK * f);
    const Complex gamma = gammaOf(PlacedFeed{*feed, f, -1, kK}, rings);
    expectNear(gamma, expected, c.name);
    EXPECT_NEAR(returnLossDb(gamma), -20.0 * std::log10(std::abs(expected)), 0.3) << c.name;
  }
}

// A hyperboloid with the feed at its far focus, as a classical Cassegrain's
// subreflector (|P - feed| - |P - F2| = 2a, vertex a + c from the feed): by
// GO the vertex sends back a spherical wave from the virtual focus F2, which
// lies c - a behind the vertex, so the field reaching the feed is the one
// arriving at the vertex times (c - a)/(2c):
// gamma = -(G lambda/(4 pi)) (c - a)/(2c (c + a)) exp(-2jk(c + a)).
TEST(ReactionTest, HyperboloidSendsBackTheVirtualFocussImage) {
  const double c = 37.5, a = 12.5;
  const Curve hyperboloid = [c, a](double psi) {
    const double denominator = c * std::cos(psi) - a;
    const double r = (c * c - a * a) / denominator;
    const double dr = -r * (-c * std::sin(psi)) / denominator;
    return CurvePoint{r * std::sin(psi), r * std::cos(psi), dr * std::sin(psi) + r * std::cos(psi),
                      dr * std::cos(psi) - r * std::sin(psi)};
  };
  const std::vector<Ring> rings = sampleRings(hyperboloid, 0.0, 50.0 * kPi / 180.0, kWavelength, Sampling{}, -1.0);
  for (const FeedCase& f : feeds()) {
    const std::unique_ptr<Feed> feed = f.make();
    const double gain = directivity(*feed, 1.0);
    const Complex expected =
        -gain * kWavelength / (4.0 * kPi) * (c - a) / (2.0 * c * (c + a)) * std::polar(1.0, -2.0 * kK * (c + a));
    expectNear(gammaOf(PlacedFeed{*feed, 0.0, 1, kK}, rings), expected, f.name);
  }
}

// A plate normal to a Gaussian beam, half its Rayleigh range zR from the
// waist, returns the beam of the image waist 2d away: at the waist plane its
// radius is W0 sqrt(1 + (2d/zR)^2) = W0 sqrt(2), and a disc of radius a there
// passes 1 - exp(-2 a^2/w^2) of the power. The non-paraxial terms are of
// order 1/(k W0)^2, 0.003 here.
TEST(ReactionTest, PlateSendsTheBeamBackThroughTheFeedsAperture) {
  const double waist = 3.0, rayleigh = kK * waist * waist / 2.0, d = rayleigh / 2.0;
  const GaussianFeed feed(waist, 0.0, kK);
  const PlacedFeed placed{feed, 0.0, 1, kK};
  const Curve plate = [d](double rho) { return CurvePoint{rho, d, 1.0, 0.0}; };
  const std::vector<Ring> rings = sampleRings(plate, 0.0, 15.0, kWavelength, Sampling{}, -1.0);
  std::vector<BorField> field;
  for (const Ring& r : rings) field.push_back(feedField(placed, r.rho, r.z));
  const RingCurrents currents = physicalOpticsCurrents(rings, field);
  const double returned = waist * std::sqrt(2.0);
  for (const double a : {0.5 * returned, returned, 1.5 * returned}) {
    Effort effort;
    const double fraction = powerBackThroughDisc(currents, 0.0, a, kWavelength, Sampling{}, 2, effort) / feed.power();
    EXPECT_NEAR(fraction, 1.0 - std::exp(-2.0 * a * a / (returned * returned)), 0.005) << "disc radius " << a;
  }
}

}  // namespace
}  // namespace rf::po

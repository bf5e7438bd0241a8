// Offsets that break the body of revolution, by azimuthal modes: the mode sum
// against the body-of-revolution analysis, a paraboloid's beam deviation,
// convergence in the mode count and the symmetry of a small offset.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "analysis/feed.hpp"
#include "geometry/classical.hpp"
#include "geometry/classical_antenna.hpp"
#include "geometry/ring_focus_antenna.hpp"
#include "geometry/synthesis.hpp"
#include "po/feed_model.hpp"
#include "po/misaligned.hpp"

namespace rf::po {
namespace {

constexpr double kPi = std::numbers::pi;

TEST(BesselOrders, EqualTheLibraryOnBothSidesOfTheOrder) {
  for (const double x : {0.0, 1e-3, 0.7, 5.0, 19.5, 20.5, 63.0, 301.0}) {
    const std::vector<double> j = besselOrders(40, x);
    for (int n = 0; n <= 40; ++n)
      EXPECT_NEAR(j[static_cast<std::size_t>(n)], std::cyl_bessel_j(static_cast<double>(n), x), 1e-12)
          << "J_" << n << "(" << x << ")";
  }
}

// A known field round a ring, orders -3, 1 and 2, comes back
// as its modes.
TEST(AzimuthalModes, RecoverTheSampledOrders) {
  const int n = 16;
  std::vector<CylinderVector> samples;
  for (int i = 0; i < n; ++i) {
    const double phi = 2.0 * kPi * i / n;
    samples.push_back({std::polar(1.0, 2.0 * phi), 3.0 * std::polar(1.0, -3.0 * phi), std::cos(phi)});
  }
  const std::vector<CylinderVector> modes = azimuthalModes(samples, 4);
  for (int m = -4; m <= 4; ++m) {
    const CylinderVector& c = modes[static_cast<std::size_t>(m + 4)];
    EXPECT_NEAR(std::abs(c.r - (m == 2 ? 1.0 : 0.0)), 0.0, 1e-13) << m;
    EXPECT_NEAR(std::abs(c.p - (m == -3 ? 3.0 : 0.0)), 0.0, 1e-13) << m;
    EXPECT_NEAR(std::abs(c.z - (std::abs(m) == 1 ? 0.5 : 0.0)), 0.0, 1e-13) << m;
  }
}

// The worked design (100 degrees at 10 dB) at D/wavelength `size`.
struct WorkedAntenna {
  DualReflector g;
  double q, wavelength;
};

WorkedAntenna workedAntenna(double size) {
  DESIGN d;
  d.FOCAL = 40.0f;
  d.DIAM = 100.0f;
  d.DSUB = 10.0f;
  d.FD = 0.5f;
  EXPECT_EQ(synthesize(d), DesignFault::None);
  return {dualReflector(ringFocus(d)), PATEXP(100.0f, 10.0f, 1), 100.0 / size};
}

// With no offset the mode sum is the body-of-revolution analysis: only the
// orders +-1 are excited, and both analyses integrate them exactly.
TEST(MisalignedAntenna, WithoutOffsetIsTheBodyOfRevolution) {
  for (const bool blockage : {true, false}) {
    const WorkedAntenna w = workedAntenna(40.0);
    const CosqFeed feed(w.q, 2.0 * kPi / w.wavelength);
    PoSettings settings;
    settings.blockage = blockage;
    const std::vector<double> anglesDeg{0.0, 0.5, 1.0, 2.0};
    const PoResult bor = analyseDualReflector(w.g, feed, w.wavelength, anglesDeg, settings);
    for (const Misalignment kind : {Misalignment::FeedLateral, Misalignment::SubLateral, Misalignment::SubTilt}) {
      const ModalAntenna a = misalignedDualReflector(w.g, feed, w.wavelength, {kind, 0.0}, 3, settings);
      EXPECT_NEAR(directivityDbi(a, 0.0, 0.0), bor.directivityDbi, 1e-6);
      const double peak = std::abs(bor.farField[0].eTheta);
      for (std::size_t i = 0; i < anglesDeg.size(); ++i) {
        const double theta = anglesDeg[i] * kPi / 180.0;
        EXPECT_LT(std::abs(farField(a, theta, 0.0).eTheta - bor.farField[i].eTheta), 1e-6 * peak) << anglesDeg[i];
        EXPECT_LT(std::abs(farField(a, theta, kPi / 2.0).ePhi - bor.farField[i].ePhi), 1e-6 * peak) << anglesDeg[i];
      }
      EXPECT_LT(std::abs(a.reflection - (bor.reflectionSub + bor.reflectionMain)), 1e-6);
    }
  }
}

// Moves in the plane y = 0 with the feed's E plane there keep the fields'
// mirror symmetry: near fields computed on one side and mirrored give the
// antenna of the points' own sums, to rounding, in and off the plane.
TEST(MisalignedAntenna, MirroredNearFieldsAreTheFieldsOfEveryPoint) {
  const WorkedAntenna w = workedAntenna(40.0);
  const CosqFeed feed(w.q, 2.0 * kPi / w.wavelength);
  const Displacement moved{0.3 * w.wavelength, -0.2 * w.wavelength, 0.5 * kPi / 180.0};
  PoSettings settings;
  PoSettings mirror = settings;
  mirror.mirrorNearFields = true;
  const ModalAntenna all = misalignedDualReflector(w.g, feed, w.wavelength, moved, 5, settings);
  const ModalAntenna half = misalignedDualReflector(w.g, feed, w.wavelength, moved, 5, mirror);
  const double peak = std::abs(farField(all, 0.0, 0.0).eTheta);
  for (const double thetaDeg : {0.0, 0.7, 3.0, 40.0, 120.0}) {
    for (const double phi : {0.0, 0.6, kPi / 2.0, 2.5, 4.0}) {
      const DirectionalField a = farField(all, thetaDeg * kPi / 180.0, phi);
      const DirectionalField b = farField(half, thetaDeg * kPi / 180.0, phi);
      EXPECT_LT(std::abs(a.eTheta - b.eTheta) + std::abs(a.ePhi - b.ePhi), 1e-11 * peak) << thetaDeg << " " << phi;
    }
  }
  EXPECT_LT(std::abs(all.reflection - half.reflection), 1e-12);
  const ModalAntenna dish = laterallyFedParaboloid(0.4, 1.0, feed, 0.05, 0.03, 5, settings);
  const ModalAntenna mirroredDish = laterallyFedParaboloid(0.4, 1.0, feed, 0.05, 0.03, 5, mirror);
  const double dishPeak = std::abs(farField(dish, 0.0, 0.0).eTheta);
  for (const double phi : {0.3, 1.9}) {
    const DirectionalField a = farField(dish, 0.04, phi), b = farField(mirroredDish, 0.04, phi);
    EXPECT_LT(std::abs(a.eTheta - b.eTheta) + std::abs(a.ePhi - b.ePhi), 1e-11 * dishPeak) << phi;
  }
}

// The beam-deviation factor of the GO aperture field: a feed moved by d
// shortens the ray at (psi, phi) by d sin(psi) cos(phi), and the direction
// that best flattens that phase over the aperture, weighted by the amplitude
// A = cos^q(psi/2)/r, is sin(squint) = (d/f) integral A rho^2 sin(psi) drho /
// (integral A rho^3 drho / f). With rho = 2f tan(psi/2) and
// sin(psi) = (rho/f)/(1 + (rho/2f)^2) the factor is
// integral A rho^3/(1 + (rho/2f)^2) / integral A rho^3. Simpson over psi.
double goBeamDeviationFactor(double f, double q, double rimAngle) {
  constexpr int kIntervals = 4000;
  const double h = rimAngle / kIntervals;
  double tilted = 0.0, flat = 0.0;
  for (int i = 0; i <= kIntervals; ++i) {
    const double psi = i * h, c = std::cos(psi / 2.0);
    const double rho = 2.0 * f * std::tan(psi / 2.0), drho = f / (c * c);
    const double a = std::pow(c, q) * c * c * rho * rho * rho * drho;
    const double w = i == 0 || i == kIntervals ? 1.0 : (i % 2 == 1 ? 4.0 : 2.0);
    tilted += w * a / (1.0 + rho * rho / (4.0 * f * f));
    flat += w * a;
  }
  return tilted / flat;
}

// Lo's (1960) beam-deviation factor for typical tapers.
double loBeamDeviationFactor(double f, double diameter) {
  const double u = diameter / (4.0 * f);
  return (1.0 + 0.36 * u * u) / (1.0 + u * u);
}

// f/D 0.4 at D/wavelength 50, 10 dB at the rim. The GO factor leaves out the
// coma (third order in the offset) and the feed's beam staying parallel to
// the axis: within 1 % of the squint up to an offset of a wavelength. Lo's
// formula is a fit for typical tapers: within 2 %.
TEST(LaterallyFedParaboloid, SquintsByTheBeamDeviationFactor) {
  const double f = 0.4, diameter = 1.0, wavelength = diameter / 50.0, k = 2.0 * kPi / wavelength;
  const double rim = 2.0 * std::atan(diameter / (4.0 * f));
  const double q = PATEXP(static_cast<float>(2.0 * rim * 180.0 / kPi), 10.0f, 1);
  const CosqFeed feed(q, k);
  const double go = goBeamDeviationFactor(f, q, rim), lo = loBeamDeviationFactor(f, diameter);
  for (const double offset : {-1.0, 0.25, 0.5, 1.0}) {
    const double d = offset * wavelength;
    const int orders = 4 + static_cast<int>(std::ceil(k * std::fabs(d)));
    const ModalAntenna a = laterallyFedParaboloid(f, diameter, feed, wavelength, d, orders, PoSettings{});
    const ModalAntenna mirror = laterallyFedParaboloid(f, diameter, feed, wavelength, -d, orders, PoSettings{});
    const BeamPeak peak = beamPeak(a, wavelength / diameter), mirrored = beamPeak(mirror, wavelength / diameter);
    // The beam leaves on the side opposite the feed.
    const double feedAngleDeg = -std::atan(d / f) * 180.0 / kPi;
    EXPECT_NEAR(peak.squintDeg, go * feedAngleDeg, 0.01 * std::fabs(go * feedAngleDeg)) << offset;
    EXPECT_NEAR(peak.squintDeg, lo * feedAngleDeg, 0.02 * std::fabs(lo * feedAngleDeg)) << offset;
    // Mirrored in the yz plane: the same beam on the other side.
    EXPECT_NEAR(mirrored.squintDeg, -peak.squintDeg, 1e-6) << offset;
    EXPECT_NEAR(mirrored.directivityDbi, peak.directivityDbi, 1e-6) << offset;
    EXPECT_LT(peak.onAxisDbi, peak.directivityDbi) << offset;
  }
}

// The count the analysis stops at: a larger one changes the beam by less
// than the tolerance, and too few modes do not describe it.
TEST(MisalignedAntenna, ModeCountConverges) {
  const WorkedAntenna w = workedAntenna(50.0);
  const CosqFeed feed(w.q, 2.0 * kPi / w.wavelength);
  const double beamwidth = w.wavelength / (2.0 * w.g.mainOuter);
  const ModeTolerance tolerance;
  const Offset offset{Misalignment::FeedLateral, w.wavelength};
  const MisalignedResult r = analyseMisaligned(w.g, feed, w.wavelength, offset, PoSettings{}, tolerance);
  ASSERT_TRUE(r.converged);
  EXPECT_GE(r.maxOrder, startingOrder(w.g, offset, 2.0 * kPi / w.wavelength));
  const auto peakWith = [&](int orders) {
    return beamPeak(misalignedDualReflector(w.g, feed, w.wavelength, offset, orders, PoSettings{}), beamwidth);
  };
  const BeamPeak more = peakWith(r.maxOrder + 8);
  EXPECT_NEAR(more.directivityDbi, r.peak.directivityDbi, tolerance.directivityDb);
  EXPECT_NEAR(more.onAxisDbi, r.peak.onAxisDbi, tolerance.directivityDb);
  EXPECT_NEAR(more.squintDeg, r.peak.squintDeg, tolerance.squintBeamwidths * beamwidth * 180.0 / kPi);
  EXPECT_GT(std::fabs(peakWith(1).onAxisDbi - r.peak.onAxisDbi), 0.05);
}

// A limit below the count the offset needs stops the search unconverged.
TEST(MisalignedAntenna, ModeLimitIsReportedUnconverged) {
  const WorkedAntenna w = workedAntenna(50.0);
  const CosqFeed feed(w.q, 2.0 * kPi / w.wavelength);
  ModeTolerance tolerance;
  tolerance.maxOrderLimit = 2;
  const MisalignedResult r =
      analyseMisaligned(w.g, feed, w.wavelength, {Misalignment::FeedLateral, w.wavelength}, PoSettings{}, tolerance);
  EXPECT_FALSE(r.converged);
  EXPECT_EQ(r.maxOrder, 2);
}

// Moving or turning the subreflector by +-x are mirror images in the yz
// plane: the same gain and opposite squints, and a loss that is there.
TEST(MisalignedAntenna, SmallSubreflectorOffsetsLoseEvenlyAndSquintOddly) {
  const WorkedAntenna w = workedAntenna(50.0);
  const CosqFeed feed(w.q, 2.0 * kPi / w.wavelength);
  const MisalignedResult design =
      analyseMisaligned(w.g, feed, w.wavelength, {Misalignment::SubLateral, 0.0}, PoSettings{});
  for (const Offset o :
       {Offset{Misalignment::SubLateral, 0.5 * w.wavelength}, Offset{Misalignment::SubTilt, 0.5 * kPi / 180.0}}) {
    const MisalignedResult plus = analyseMisaligned(w.g, feed, w.wavelength, o, PoSettings{});
    const MisalignedResult minus = analyseMisaligned(w.g, feed, w.wavelength, {o.kind, -o.amount}, PoSettings{});
    EXPECT_NEAR(plus.peak.directivityDbi, minus.peak.directivityDbi, 1e-6);
    EXPECT_NEAR(plus.peak.squintDeg, -minus.peak.squintDeg, 1e-6);
    EXPECT_LT(plus.peak.directivityDbi, design.peak.directivityDbi - 1e-3);
    EXPECT_GT(std::fabs(plus.peak.squintDeg), 0.01);
  }
}

// A subreflector whose foci move across by a (the main reflector's focus)
// and b (the one at the feed) shortens the ray at feed angle psi, leaving the
// focus at theta, by (b sin psi -+ a sin theta) cos phi (Cassegrain -,
// Gregorian +: its rays cross the axis); the feed moved by d shortens it by
// -d sin psi cos phi. Squints are in the ratio of the aperture averages of
// these phase slopes, each weighted by A rho^2 drho as for the beam-deviation
// factor. Moving the subreflector by d moves both foci by d; tilting it by
// alpha about its vertex moves each by alpha (z_focus - z_vertex).
// <sin theta>/<sin psi> with rho = 2 M F tan(psi/2), tan(theta/2) =
// M tan(psi/2) and the GO amplitude A = F(psi) sqrt(sin psi dpsi/(rho drho)),
// by Simpson over psi from the hole's edge to the rim.
double goSlopeRatio(const ClassicalDesign& c, double q, double innerRadius) {
  constexpr int kIntervals = 4000;
  const double psi0 = feedAngleAtRadius(c, innerRadius), h = (c.feedAngle - psi0) / kIntervals;
  double slopeMain = 0.0, slopeFeed = 0.0;
  for (int i = 0; i <= kIntervals; ++i) {
    const double psi = psi0 + i * h, t = std::tan(psi / 2.0);
    const double rho = 2.0 * c.equivalentFocal() * t, drho = c.equivalentFocal() / std::pow(std::cos(psi / 2.0), 2);
    const double theta = 2.0 * std::atan(c.magnification * t);
    const double a = std::pow(std::cos(psi / 2.0), q) * std::sqrt(std::sin(psi) / (rho * drho));
    const double w = (i == 0 || i == kIntervals ? 1.0 : (i % 2 == 1 ? 4.0 : 2.0)) * a * rho * rho * drho;
    slopeMain += w * std::sin(theta);
    slopeFeed += w * std::sin(psi);
  }
  return slopeMain / slopeFeed;
}

// The squint of foci moved by a and b over that of the feed moved by d.
double goSquintRatio(const ClassicalDesign& c, double slopeRatio, double a, double b, double d) {
  const double sign = c.kind == Geometry::Cassegrain ? 1.0 : -1.0;
  return (sign * a * slopeRatio - b) / d;
}

// The classical designs of F 4, D 10, Ds 1.4 and f/D 1 (M = 2.5) at
// D/wavelength 100: the GO ratios leave out the diffraction of a
// subreflector 14 wavelengths across, within 5 %.
TEST(MisalignedAntenna, SubreflectorAgainstFeedSquintIsTheGoRatio) {
  for (const Geometry kind : {Geometry::Cassegrain, Geometry::Gregorian}) {
    DesignFault fault = DesignFault::None;
    const std::optional<ClassicalDesign> c = solveClassical(kind, 4.0, 10.0, 1.4, 1.0, fault);
    ASSERT_TRUE(c);
    const DualReflector g = dualReflector(*c, 0.7);
    const double wavelength = 0.1, q = PATEXP(static_cast<float>(2.0 * c->feedAngle * 180.0 / kPi), 10.0f, 1);
    const CosqFeed feed(q, 2.0 * kPi / wavelength);
    // Half a wavelength needs few modes (ModeCountConverges); GO knows no blockage.
    PoSettings settings;
    settings.blockage = false;
    const auto squint = [&](Offset o) {
      return beamPeak(misalignedDualReflector(g, feed, wavelength, o, 8, settings), wavelength / c->diameter).squintDeg;
    };
    const double d = 0.5 * wavelength, tilt = 1.0 * kPi / 180.0;
    const double byFeed = squint({Misalignment::FeedLateral, d});
    const double r = goSlopeRatio(*c, q, 0.7);
    const double aTilt = tilt * (c->focal - c->subVertexZ), bTilt = tilt * (c->feedZ - c->subVertexZ);
    const struct {
      Offset offset;
      double go;
    } cases[] = {{{Misalignment::SubLateral, d}, goSquintRatio(*c, r, d, d, d)},
                 {{Misalignment::SubTilt, tilt}, goSquintRatio(*c, r, aTilt, bTilt, d)}};
    for (const auto& k : cases) {
      const double ratio = squint(k.offset) / byFeed;
      EXPECT_NEAR(ratio, k.go, 0.05 * std::fabs(k.go))
          << static_cast<int>(kind) << " " << static_cast<int>(k.offset.kind);
    }
  }
}

// Moved together, the feed by d and the subreflector by s = -d / (r - 1), the
// lateral moves whose GO squints cancel (the ratio above), the PO beam stays
// on the axis: the squints of the combined moves add as the modal analysis
// of both at once finds them, a few per cent of the feed's alone.
TEST(MisalignedAntenna, FeedAndSubreflectorMovesThatCancelInGoCancelInPo) {
  DesignFault fault = DesignFault::None;
  const std::optional<ClassicalDesign> c = solveClassical(Geometry::Cassegrain, 4.0, 10.0, 1.4, 1.0, fault);
  ASSERT_TRUE(c);
  const DualReflector g = dualReflector(*c, 0.7);
  const double wavelength = 0.1, q = PATEXP(static_cast<float>(2.0 * c->feedAngle * 180.0 / kPi), 10.0f, 1);
  const CosqFeed feed(q, 2.0 * kPi / wavelength);
  PoSettings settings;
  settings.blockage = false;
  const auto squint = [&](const Displacement& d) {
    return beamPeak(misalignedDualReflector(g, feed, wavelength, d, 8, settings), wavelength / c->diameter).squintDeg;
  };
  const double d = 0.5 * wavelength, s = -d / (goSlopeRatio(*c, q, 0.7) - 1.0);
  const double byFeed = squint({d, 0.0, 0.0}), bySub = squint({0.0, s, 0.0}), both = squint({d, s, 0.0});
  EXPECT_NEAR(bySub, -byFeed, 0.05 * std::fabs(byFeed));
  EXPECT_NEAR(both, 0.0, 0.05 * std::fabs(byFeed));
  EXPECT_NEAR(both, byFeed + bySub, 0.01 * std::fabs(byFeed));
}

}  // namespace
}  // namespace rf::po

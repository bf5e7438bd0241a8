#include "geometry/classical.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>

namespace rf {
namespace {

struct Vec {
  double x, z;
};
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.z - b.z}; }
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.z + b.z}; }
Vec operator*(double s, Vec a) { return {s * a.x, s * a.z}; }
double dot(Vec a, Vec b) { return a.x * b.x + a.z * b.z; }
double length(Vec a) { return std::hypot(a.x, a.z); }
Vec unit(Vec a) { return (1.0 / length(a)) * a; }
Vec reflect(Vec d, Vec n) { return d - (2.0 * dot(d, n)) * n; }

ClassicalDesign solved(Geometry kind, double f, double d, double ds, double fd) {
  DesignFault fault = DesignFault::None;
  const auto g = solveClassical(kind, f, d, ds, fd, fault);
  EXPECT_EQ(fault, DesignFault::None);
  return g.value_or(ClassicalDesign{});
}

// F 40, D 100, Ds 10, f/D 1: tan(theta_m/2) = 5/8 and tan(theta_f/2) = 1/4, so
// M = 5/2; with cot = (1 - t^2)/(2t) and csc = (1 + t^2)/(2t) of those
// tangents, cot theta_m = 0.4875, cot theta_f = 1.875, csc theta_m = 1.1125,
// csc theta_f = 2.125, and 2c, 2a follow from rs = 5 by hand.
struct HandCase {
  Geometry kind;
  double twoC, twoA, eccentricity;
};

TEST(ClassicalGeometry, WorkedDesignsMatchTheHalfAngleTangents) {
  for (const HandCase& c : {HandCase{Geometry::Cassegrain, 11.8125, 5.0625, 7.0 / 3.0},
                            HandCase{Geometry::Gregorian, 6.9375, 16.1875, 3.0 / 7.0}}) {
    SCOPED_TRACE(std::string(geometryName(c.kind)));
    const ClassicalDesign g = solved(c.kind, 40, 100, 10, 1.0);
    EXPECT_NEAR(g.magnification, 2.5, 1e-12);
    EXPECT_NEAR(g.equivalentFocal(), 100.0, 1e-10);
    EXPECT_NEAR(g.twoC, c.twoC, 1e-12);
    EXPECT_NEAR(g.twoA, c.twoA, 1e-12);
    EXPECT_NEAR(g.eccentricity, c.eccentricity, 1e-12);
    EXPECT_NEAR(g.twoC / g.twoA, g.eccentricity, 1e-12);
    EXPECT_NEAR(g.feedZ, 40.0 - c.twoC, 1e-12);
    EXPECT_NEAR(g.feedToSubVertex(), (c.twoA + c.twoC) / 2.0, 1e-12);
    EXPECT_NEAR(g.mainDepth(), 100.0 * 100.0 / 640.0, 1e-12);
  }
}

struct Design {
  Geometry kind;
  double f, d, ds, fd;
};

constexpr std::array<Design, 6> kDesigns{{
    {Geometry::Cassegrain, 40, 100, 10, 1.0},
    {Geometry::Cassegrain, 30, 100, 14, 2.2},
    {Geometry::Cassegrain, 40, 100, 10, -40.0},
    {Geometry::Gregorian, 40, 100, 10, 1.0},
    {Geometry::Gregorian, 25, 60, 9, 1.6},
    {Geometry::Gregorian, 40, 100, 10, -40.0},
}};

std::string name(const Design& d) {
  return std::string(geometryName(d.kind)) + " F " + std::to_string(d.f) + " f/D " + std::to_string(d.fd);
}

// |P - feed| -/+ |P - focus| = 2a on every point of the subreflector, its rim
// at Ds/2 and on the main reflector's rim ray through the focus.
TEST(ClassicalGeometry, SubreflectorHasItsFociAtTheFeedAndTheMainFocus) {
  for (const Design& d : kDesigns) {
    SCOPED_TRACE(name(d));
    const ClassicalDesign g = solved(d.kind, d.f, d.d, d.ds, d.fd);
    const Vec feed{0.0, g.feedZ}, focus{0.0, g.focal};
    const double sign = d.kind == Geometry::Cassegrain ? -1.0 : 1.0;
    for (int i = 0; i <= 20; ++i) {
      const ConicPoint p = subreflectorAtFeedAngle(g, g.feedAngle * i / 20.0);
      const Vec at{p.rho, p.z};
      EXPECT_NEAR(length(at - feed) + sign * length(at - focus), g.twoA, 1e-9 * g.focal);
      EXPECT_NEAR(subreflectorHeight(g, p.rho), p.z, 1e-9 * g.focal);
    }
    const ConicPoint rim = subreflectorAtFeedAngle(g, g.feedAngle);
    EXPECT_NEAR(rim.rho, d.ds / 2.0, 1e-9 * d.ds);
    EXPECT_NEAR(rim.z, g.subRimZ, 1e-9 * g.focal);
    // The main reflector's rim ray through the focus passes the rim: below the
    // focus for the Cassegrain, beyond it (after crossing the axis) for the Gregorian.
    const double fromFocus = sign * (rim.z - g.focal);
    EXPECT_NEAR(std::atan2(rim.rho, fromFocus), g.rimAngle, 1e-12);
    EXPECT_NEAR(std::tan(g.rimAngle / 2.0), d.d / (4.0 * d.f), 1e-12);
  }
}

// A feed ray reflected by both conics leaves parallel to the axis, from the
// main reflector at rho = 2MF tan(psi/2), on the far side of the axis for
// the Gregorian; its path to the plane z = Z is 2a + F + Z for every ray (the
// focal distances of the subreflector, then the paraboloid's directrix).
TEST(ClassicalGeometry, RaysLeaveParallelWithEqualPaths) {
  constexpr double kPlane = 60.0;
  for (const Design& d : kDesigns) {
    SCOPED_TRACE(name(d));
    const ClassicalDesign g = solved(d.kind, d.f, d.d, d.ds, d.fd);
    const Vec feed{0.0, g.feedZ};
    for (int i = 1; i <= 20; ++i) {
      const double psi = g.feedAngle * i / 20.0;
      const ConicPoint s = subreflectorAtFeedAngle(g, psi);
      const Vec p{s.rho, s.z};
      const Vec normal = unit({-s.dz, s.drho});
      const Vec out = reflect(unit(p - feed), normal);
      // The paraboloid z = x^2/(4F) along p + t out: the one positive root.
      const double qa = out.x * out.x, qb = 2.0 * p.x * out.x - 4.0 * g.focal * out.z;
      const double qc = p.x * p.x - 4.0 * g.focal * p.z;
      const double t = (-qb + std::sqrt(qb * qb - 4.0 * qa * qc)) / (2.0 * qa);
      const Vec q = p + t * out;
      const Vec exit = reflect(out, unit({-q.x / (2.0 * g.focal), 1.0}));
      EXPECT_NEAR(exit.x, 0.0, 1e-9);
      EXPECT_NEAR(exit.z, 1.0, 1e-9);
      EXPECT_NEAR(q.x, (d.kind == Geometry::Cassegrain ? 1.0 : -1.0) * radiusAtFeedAngle(g, psi), 1e-9 * g.focal);
      EXPECT_NEAR(feedAngleAtRadius(g, std::fabs(q.x)), psi, 1e-12);
      const double path = length(p - feed) + length(q - p) + (kPlane - q.z);
      EXPECT_NEAR(path, g.twoA + g.focal + kPlane, 1e-9 * g.focal);
    }
    EXPECT_NEAR(radiusAtFeedAngle(g, g.feedAngle), d.d / 2.0, 1e-9 * d.d);
  }
}

TEST(ClassicalGeometry, EccentricityFollowsTheMagnification) {
  for (const Design& d : kDesigns) {
    SCOPED_TRACE(name(d));
    const ClassicalDesign g = solved(d.kind, d.f, d.d, d.ds, d.fd);
    const double m = g.magnification;
    EXPECT_NEAR(m, std::tan(g.rimAngle / 2.0) / std::tan(g.feedAngle / 2.0), 1e-12);
    EXPECT_NEAR(g.twoC / g.twoA, d.kind == Geometry::Cassegrain ? (m + 1) / (m - 1) : (m - 1) / (m + 1), 1e-12);
    EXPECT_EQ(g.eccentricity > 1.0, d.kind == Geometry::Cassegrain);
    // The Cassegrain's subreflector lies below the focus, the Gregorian's above.
    EXPECT_EQ(g.subVertexZ < g.focal, d.kind == Geometry::Cassegrain);
  }
}

TEST(ClassicalGeometry, ImpossibleDesignsSayWhy) {
  struct Bad {
    Geometry kind;
    double f, d, ds, fd;
    DesignFault fault;
  };
  for (const Bad& b : {Bad{Geometry::Cassegrain, 40, 10, 10, 1.0, DesignFault::DiameterNotLarger},
                       Bad{Geometry::Gregorian, 40, 100, 10, -180.0, DesignFault::FeedAngleTooWide},
                       Bad{Geometry::Cassegrain, 40, 100, 10, 0.3, DesignFault::FeedAngleNotNarrower},
                       Bad{Geometry::Gregorian, 40, 100, 10, 0.35, DesignFault::FeedAngleNotNarrower},
                       Bad{Geometry::Cassegrain, 10, 100, 10, -170.0, DesignFault::VertexNotAboveFeed}}) {
    DesignFault fault = DesignFault::None;
    EXPECT_FALSE(solveClassical(b.kind, b.f, b.d, b.ds, b.fd, fault));
    EXPECT_EQ(fault, b.fault) << geometryName(b.kind) << " f/D " << b.fd;
  }
}

TEST(ClassicalGeometry, NamesReadBack) {
  for (const Geometry g : {Geometry::RingFocus, Geometry::Cassegrain, Geometry::Gregorian})
    EXPECT_EQ(geometryNamed(geometryName(g)), g);
  EXPECT_FALSE(geometryNamed("Cassegrain"));
}

}  // namespace
}  // namespace rf

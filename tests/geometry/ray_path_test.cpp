// Traces rays in double precision through a synthesised design, using only
// the geometry's definition: the feed on the axis at VTXFEED, the focal ring
// point, the subreflector conic with those foci and 2a = TWOA, and the main
// reflector's parabola. The axial ray and the edge ray must reach the focal
// plane with equal path lengths, at the intended points.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "geometry/profile.hpp"
#include "geometry/synthesis.hpp"

namespace rf {
namespace {

struct Vec {
  double r, h;  // radius from the antenna axis, height above the vertex plane
};
Vec operator+(Vec a, Vec b) { return {a.r + b.r, a.h + b.h}; }
Vec operator-(Vec a, Vec b) { return {a.r - b.r, a.h - b.h}; }
Vec operator*(double s, Vec a) { return {s * a.r, s * a.h}; }
double dot(Vec a, Vec b) { return a.r * b.r + a.h * b.h; }
double norm(Vec a) { return std::sqrt(dot(a, a)); }

struct Antenna {
  double focal, axoff, focalPlane, twoA;
  Vec feed, focus;

  explicit Antenna(const DESIGN& d) : focal(d.FOCAL), axoff(d.AXOFF), twoA(d.TWOA), feed{0.0, d.VTXFEED} {
    // The parabola's lowest point is FOCAL below the focal plane and its inner
    // edge circle (radius DSUB/2) is the vertex plane.
    const double innerU = d.DSUB / 2.0 + axoff;
    focalPlane = focal - innerU * innerU / (4.0 * focal);
    focus = {-axoff, focalPlane};
  }

  double mainHeight(double r) const {
    const double u = r + axoff;
    return focalPlane - focal + u * u / (4.0 * focal);
  }

  // Distance along a unit ray from the feed to the conic |P-feed| - |P-focus| = 2a.
  double toConic(Vec dir) const {
    const Vec d = feed - focus;
    return (twoA * twoA - dot(d, d)) / (2.0 * (dot(dir, d) + twoA));
  }

  // Mirror reflection at a point of the conic.
  Vec reflectOnConic(Vec p, Vec dir) const {
    const Vec fromFeed = p - feed, fromFocus = p - focus;
    Vec n = (1.0 / norm(fromFeed)) * fromFeed - (1.0 / norm(fromFocus)) * fromFocus;
    n = (1.0 / norm(n)) * n;
    return dir - 2.0 * dot(dir, n) * n;
  }

  // First positive distance along a ray to the main reflector's parabola.
  std::optional<double> toMain(Vec p, Vec dir) const {
    const double u = p.r + axoff;
    const double a = dir.r * dir.r / (4.0 * focal);
    const double b = 2.0 * u * dir.r / (4.0 * focal) - dir.h;
    const double c = u * u / (4.0 * focal) + focalPlane - focal - p.h;
    const double disc = b * b - 4.0 * a * c;
    if (disc < 0.0) return std::nullopt;
    const double s1 = (-b - std::sqrt(disc)) / (2.0 * a);
    const double s2 = (-b + std::sqrt(disc)) / (2.0 * a);
    const double lo = std::min(s1, s2), hi = std::max(s1, s2);
    if (lo > 1e-9) return lo;
    if (hi > 1e-9) return hi;
    return std::nullopt;
  }
};

struct Trace {
  Vec onSub, onMain;
  double path;  // feed to the focal plane
};

std::optional<Trace> trace(const Antenna& a, double feedAngle) {
  const Vec dir{std::sin(feedAngle), std::cos(feedAngle)};
  const double t = a.toConic(dir);
  const Vec onSub = a.feed + t * dir;
  const Vec out = a.reflectOnConic(onSub, dir);
  const auto s = a.toMain(onSub, out);
  if (t <= 0.0 || !s) return std::nullopt;
  const Vec onMain = onSub + *s * out;
  return Trace{onSub, onMain, t + *s + (a.focalPlane - onMain.h)};
}

struct Design {
  float focal, diam, dsub, fd;
};

const Design kDesigns[] = {
    {40, 100, 10, 0.5f},  {40, 100, 10, 0.3f}, {40, 100, 10, -120},
    {60, 300, 40, 0.45f}, {20, 100, 10, 0.5f},  // main reflector's rim above the focal plane
    {200, 100, 1, 0.2f},  {40, 100, 50, 0.7f},
};

TEST(RayPaths, AxialAndEdgeRaysAreEqualInPath) {
  for (const Design& in : kDesigns) {
    SCOPED_TRACE(testing::Message() << in.focal << " " << in.diam << " " << in.dsub << " " << in.fd);
    DESIGN d;
    d.FOCAL = in.focal;
    d.DIAM = in.diam;
    d.DSUB = in.dsub;
    d.FD = in.fd;
    ASSERT_EQ(synthesize(d), DesignFault::None);
    const Antenna a(d);
    // Single-precision design values: paths agree to a few parts in 1e5 of the
    // diameter; landing points, which a slightly tilted ray carries across the
    // whole main reflector, to 1e-4 of it.
    const double scale = d.DIAM;
    const double landing = 1e-4 * scale;

    EXPECT_NEAR(norm(a.focus - a.feed), d.TWOC, 2e-5 * scale);
    EXPECT_NEAR(std::atan2(a.focus.r - a.feed.r, a.focus.h - a.feed.h), d.TILT, 1e-4);

    const auto axial = trace(a, 0.0);
    const auto edge = trace(a, d.PSIE);
    ASSERT_TRUE(axial && edge);
    EXPECT_NEAR(axial->onSub.h - a.feed.h, d.FEEDSUB, 2e-5 * scale);
    EXPECT_NEAR(axial->onMain.r, d.DSUB / 2.0, landing);
    EXPECT_NEAR(axial->onMain.h, 0.0, landing);
    EXPECT_NEAR(edge->onSub.r, d.DSUB / 2.0, landing);
    EXPECT_NEAR(edge->onMain.r, d.DIAM / 2.0, landing);
    EXPECT_NEAR(edge->onMain.h, d.DEPTH, landing);
    EXPECT_NEAR(axial->path, edge->path, 2e-5 * scale);
  }
}

TEST(RayPaths, ProfileKnotsLieOnTheConic) {
  for (const Design& in : kDesigns) {
    SCOPED_TRACE(testing::Message() << in.focal << " " << in.diam << " " << in.dsub << " " << in.fd);
    DESIGN d;
    d.FOCAL = in.focal;
    d.DIAM = in.diam;
    d.DSUB = in.dsub;
    d.FD = in.fd;
    ASSERT_EQ(synthesize(d), DesignFault::None);
    SUBPROF prof;
    ASSERT_EQ(buildProfile(d, prof), DesignFault::None);
    const Antenna a(d);
    for (int i = 0; i < prof.count; ++i) {
      const Vec p{prof.PROFR[i], prof.PROFZ[i]};
      // A few rounding errors of the knot's coordinates and of the distances.
      const double tol = 2e-6 * (norm(p - a.feed) + norm(p - a.focus) + std::fabs(p.r) + std::fabs(p.h));
      EXPECT_NEAR(std::fabs(norm(p - a.feed) - norm(p - a.focus)), std::fabs(d.TWOA), tol) << "knot " << i + 1;
    }
  }
}

}  // namespace
}  // namespace rf

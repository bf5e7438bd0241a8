#include "geometry/synthesis.hpp"

#include <array>
#include <cmath>

#include "geometry/raytrac.hpp"
#include "numeric/illinois.hpp"

namespace rf {

namespace {

constexpr float kRootAccuracy = 1e-5f;
constexpr int kFinishSteps = 200;

// Angle at the focus between the parabola's axis (towards its vertex) and the
// ray to the point at distance u from that axis, on the branch beyond 90
// degrees when the point lies above the focal plane.
float edgeAngle(float focal, float u) {
  const float below = 16.0f * focal * focal - u * u;
  const float angle = std::atan(8.0f * focal * u / below);
  return below < 0.0f ? angle + PI : angle;
}

// Converts the f/D entry into the feed half-angle, and an angle entry into f/D.
void feedAngle(DESIGN& d) {
  const float entry = d.FD;
  if (entry > 0.0f) {
    d.PSIE = 2.0f * std::atan(0.25f / entry);
  } else {
    d.PSIE = -(entry * DTR) / 2.0f;
    d.FD = 0.25f / std::tan(d.PSIE / 2.0f);
  }
}

// Height of a main-reflector point below the focal plane, from its angle at
// the focus.
float dropBelowFocalPlane(float focal, float angle) {
  const float half = std::cos(angle / 2.0f);
  return focal * std::cos(angle) / (half * half);
}

std::array<float, kRayParCount> rayParameters(const DESIGN& d, float x) { return {x, d.DIAM, d.DSUB, d.FOCAL, d.PSIE}; }

void clearDerived(DESIGN& d) {
  DESIGN cleared;
  cleared.FOCAL = d.FOCAL;
  cleared.DIAM = d.DIAM;
  cleared.DSUB = d.DSUB;
  cleared.FD = d.FD;
  d = cleared;
}

// Every field synthesize sets, and its inputs; a design with fields still at
// zero passes.
bool allFinite(const DESIGN& d) {
  const float fields[] = {d.FOCAL,   d.DIAM, d.DSUB,    d.FD,   d.PSIE, d.AXOFF, d.THIN, d.THOUT,
                          d.FEEDSUB, d.TWOA, d.VTXFEED, d.TILT, d.TWOC, d.ECC,   d.DEPTH};
  for (float v : fields) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

DesignFault rootFault(RootStatus status) {
  switch (status) {
    case RootStatus::Found:
      return DesignFault::None;
    case RootStatus::NoBracket:
      return DesignFault::NoSignChange;
    case RootStatus::NotConverged:
      return DesignFault::RootNotFound;
  }
  return DesignFault::RootNotFound;
}

DesignFault firstFault(const DESIGN& d, RootStatus status) {
  if (const DesignFault f = rootFault(status); f != DesignFault::None) return f;
  if (!allFinite(d)) return DesignFault::NotFinite;
  if (!(d.FEEDSUB > 0.0f)) return DesignFault::VertexNotAboveFeed;
  return DesignFault::None;
}

}  // namespace

void DACRP(float DIAM, float FOCAL, float DSUB, float PSIE, float AXOFF, float& VTXFEED, float& TILT, float& FEEDSUB,
           float& TWOA, float& TWOC, float& THOUT, float& THIN) {
  const float f = FOCAL;
  const float u = 2.0f * AXOFF + DIAM;
  const float w = 2.0f * AXOFF + DSUB;
  THOUT = edgeAngle(f, u);
  // Feed to rim, rim to outer edge, the outer edge's extra rise to the focal
  // plane, less the subreflector vertex to the inner edge.
  FEEDSUB = (DSUB / 2.0f) / std::sin(PSIE) + ((DIAM - DSUB) / 2.0f) / std::sin(THOUT) + (w * w - u * u) / (16.0f * f) -
            DSUB * (16.0f * f * f + w * w) / (16.0f * f * w);
  TWOA = 2.0f * (FEEDSUB / 2.0f - AXOFF * (16.0f * f * f + w * w) / (16.0f * f * w));
  THIN = edgeAngle(f, w);
  VTXFEED = std::cos(THIN) * (TWOA - FEEDSUB) + (16.0f * f * f - w * w) / (16.0f * f) - FEEDSUB;
  const float feedToFocalPlane = std::cos(THIN) * (FEEDSUB - TWOA) + FEEDSUB;
  TILT = -std::atan(AXOFF / feedToFocalPlane);
  TWOC = feedToFocalPlane / std::cos(TILT);
}

float scanBracket(const DESIGN& d) {
  auto p = rayParameters(d, 0.0f);
  const float r0 = RAYTRAC(p);
  float x = 0.0f;
  for (int i = 1; i <= 10; ++i) {
    x = static_cast<float>(i) * (d.DSUB / 5.0f);
    p[0] = x;
    if (r0 * RAYTRAC(p) < 0.0f) break;
  }
  return x;
}

RootResult solveAxisOffset(const DESIGN& d, float x2) {
  auto p = rayParameters(d, 0.0f);
  const auto pathDifference = [](std::span<float> v) { return RAYTRAC(v); };
  const RootResult plain = RTFLSP(pathDifference, 0.0f, x2, p, 1, kRootAccuracy);
  if (plain.status != RootStatus::NotConverged) return plain;
  // Plain false position can leave one end creeping on a strongly curved path
  // difference; finish on the same bracket with the Illinois variant. If that
  // fails too, the plain result and its status stand.
  const RootResult finished = illinois(pathDifference, 0.0f, x2, p, 1, kRootAccuracy, kFinishSteps);
  return finished.status == RootStatus::Found ? finished : plain;
}

DesignFault synthesize(DESIGN& d) {
  clearDerived(d);
  if (!allFinite(d)) return DesignFault::NotFinite;
  if (!(d.DIAM > d.DSUB)) return DesignFault::DiameterNotLarger;
  if (d.FD == 0.0f || d.FD <= -180.0f) return DesignFault::FeedAngleTooWide;
  feedAngle(d);

  const RootResult root = solveAxisOffset(d, scanBracket(d));
  d.AXOFF = root.root;
  DACRP(d.DIAM, d.FOCAL, d.DSUB, d.PSIE, d.AXOFF, d.VTXFEED, d.TILT, d.FEEDSUB, d.TWOA, d.TWOC, d.THOUT, d.THIN);
  d.DEPTH = dropBelowFocalPlane(d.FOCAL, d.THIN) - dropBelowFocalPlane(d.FOCAL, d.THOUT);
  d.ECC = d.TWOC / d.TWOA;
  return firstFault(d, root.status);
}

}  // namespace rf

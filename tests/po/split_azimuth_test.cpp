// The split azimuth rule, which integrates the fast part of a ring pair's
// phase by Bessel functions and samples only the rest, against the plain
// rule sampled twice as finely, over pairs from the axis out to a
// telescope's size.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "po/far_field.hpp"
#include "po/near_field.hpp"

namespace rf::po {
namespace {

constexpr double kK = 2.0 * std::numbers::pi;  // lengths in wavelengths

double size(const BorField& f) {
  return std::sqrt(std::norm(f.er) + std::norm(f.ep) + std::norm(f.ez) + std::norm(f.hr) + std::norm(f.hp) +
                   std::norm(f.hz));
}

double difference(const BorField& a, const BorField& b) {
  return size({a.er - b.er, a.ep - b.ep, a.ez - b.ez, a.hr - b.hr, a.hp - b.hp, a.hz - b.hz});
}

struct Pair {
  const char* name;
  Ring source;
  Ring point;
};

struct Radiated {
  BorField field;
  std::uint64_t kernels;
};

// One source ring with both kinds of current, seen from one point.
Radiated radiated(const Pair& p, const Sampling& sampling) {
  const RingCurrents source{{p.source}, {Complex(1.0, 0.3)}, {Complex(-0.4, 0.8)}};
  Effort effort;
  const BorField f = radiate(source, {p.point}, kK, sampling, 1, effort)[0];
  return {f, effort.kernels};
}

// A subreflector 268 wavelengths across near the focus of a main reflector
// 4600 across (the 6 m telescope at 230 GHz), and smaller pairs.
const double kSubSlope = 0.6;
const Ring kSubRim{134.0, 1760.0, -std::sin(kSubSlope), -std::cos(kSubSlope), 1.0};
const Ring kMainRim{2300.0, 690.0, -0.5, 0.9, 1.0};

TEST(SplitAzimuthTest, EqualsThePlainRuleSampledTwiceAsFinely) {
  const std::vector<Pair> pairs{
      {"source on the axis", {0.0, 50.0, 0.0, -1.0, 1.0}, {300.0, 10.0, 0.0, 1.0, 1.0}},
      {"small rings", {2.0, 20.0, -0.5, -0.8, 1.0}, {5.0, 0.5, 0.1, 1.0, 1.0}},
      {"subreflector to main reflector", {60.0, 1700.0, -0.5, -0.8, 1.0}, kMainRim},
      {"rim to rim", kSubRim, kMainRim},
      {"rim to the hole", kSubRim, {100.0, 1.5, 0.0, 1.0, 1.0}},
      {"main reflector back to the subreflector", kMainRim, kSubRim},
      {"wide and near", {400.0, 0.0, 0.0, 1.0, 1.0}, {300.0, 60.0, 0.0, 1.0, 1.0}},
  };
  for (const Pair& p : pairs) {
    const Radiated split = radiated(p, Sampling{});
    const Radiated plain = radiated(p, Sampling{2.0, false});
    EXPECT_LT(difference(split.field, plain.field), 1e-7 * size(plain.field)) << p.name;
  }
  // The work at the telescope's rim: tens of nodes where the plain rule
  // takes hundreds.
  EXPECT_LT(radiated({"", kSubRim, kMainRim}, Sampling{}).kernels, 30u);
  EXPECT_GT(radiated({"", kSubRim, kMainRim}, Sampling{1.0, false}).kernels, 400u);
}

TEST(SplitAzimuthTest, RingsTooCloseForItAreSampledPlainly) {
  // Nearly touching rings: the amplitude's own orders would need more nodes
  // than the plain rule, which keeps them.
  for (const Pair& p : {Pair{"close", {40.0, 10.0, 0.0, 1.0, 1.0}, {41.0, 12.0, 0.0, 1.0, 1.0}},
                        Pair{"touching", {40.0, 10.0, 0.0, 1.0, 1.0}, {40.0, 10.3, 0.0, 1.0, 1.0}}}) {
    const Radiated split = radiated(p, Sampling{});
    const Radiated plain = radiated(p, Sampling{1.0, false});
    EXPECT_EQ(difference(split.field, plain.field), 0.0) << p.name;
    EXPECT_EQ(split.kernels, plain.kernels) << p.name;
  }
}

// The kernels on eight lanes and four (where the processor has them) and on
// two, summed in a different order and with fused multiply-adds on the wide
// ones, give the same fields near and far. The phase kR, up to 1.5e4 radians
// here, is rounded differently on each, by a few 1e-12 radians.
TEST(SplitAzimuthTest, EveryVectorWidthGivesTheSameFields) {
  RingCurrents source;
  for (int i = 0; i < 7; ++i) {
    source.rings.push_back({20.0 * i + 3.0, 400.0 + 5.0 * i, -0.3, -0.95, 0.7});
    source.jt.push_back(Complex(1.0, 0.1 * i));
    source.jp.push_back(Complex(-0.2 * i, 0.8));
  }
  const FieldPoints points{kMainRim, {100.0, 1.5, 0.0, 1.0, 1.0}, {30.0, 380.0, 0.0, 1.0, 1.0}};
  const std::vector<double> theta{0.0, 0.001, 0.05, 0.3, 1.7, 3.1};
  Effort effort;
  const std::vector<BorField> narrow =
      radiate(source, points, kK, Sampling{}, 1, effort, Fields::ElectricAndMagnetic, Vectors::TwoLanes);
  std::vector<FarField> farNarrow(theta.size());
  addFarField(source, kK, theta, 1, farNarrow, Vectors::TwoLanes);
  for (const Vectors wide : {Vectors::FourLanes, Vectors::Widest}) {
    SCOPED_TRACE(testing::Message() << vectorLanes(wide) << " lanes");
    const std::vector<BorField> near =
        radiate(source, points, kK, Sampling{}, 1, effort, Fields::ElectricAndMagnetic, wide);
    for (std::size_t i = 0; i < points.size(); ++i) EXPECT_LT(difference(near[i], narrow[i]), 1e-11 * size(narrow[i]));
    std::vector<FarField> far(theta.size());
    addFarField(source, kK, theta, 1, far, wide);
    for (std::size_t i = 0; i < theta.size(); ++i) {
      const double scale = std::abs(farNarrow[i].eTheta) + std::abs(farNarrow[i].ePhi);
      EXPECT_LT(std::abs(far[i].eTheta - farNarrow[i].eTheta) + std::abs(far[i].ePhi - farNarrow[i].ePhi),
                1e-12 * scale);
    }
  }
}

}  // namespace
}  // namespace rf::po

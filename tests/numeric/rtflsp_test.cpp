#include "numeric/rtflsp.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <span>

namespace rf {
namespace {

// Counts the calls and checks that the fixed elements are never disturbed.
struct Counted {
  float (*f)(float);
  int calls = 0;
  float operator()(std::span<float> p) {
    ++calls;
    EXPECT_EQ(p[0], 7.0f);
    EXPECT_EQ(p[2], -3.0f);
    return f(p[1]);
  }
};

std::array<float, 3> params() { return {7.0f, 0.0f, -3.0f}; }

TEST(Rtflsp, RootAtLowerEndFoundInOneStep) {
  auto p = params();
  Counted fn{[](float x) { return x * (x + 1.0f); }};
  const RootResult r = RTFLSP(fn, 0.0f, 2.0f, p, 2, 1e-5f);
  EXPECT_EQ(r.root, 0.0f);
  EXPECT_EQ(r.status, RootStatus::Found);
  EXPECT_EQ(r.steps, 1);
  EXPECT_EQ(fn.calls, 3);
}

TEST(Rtflsp, SameSignEndsReturnOneAndAHalfUpperEnd) {
  auto p = params();
  Counted fn{[](float x) { return x * x + 1.0f; }};
  const RootResult r = RTFLSP(fn, 0.5f, 2.0f, p, 2, 1e-5f);
  EXPECT_EQ(r.root, 3.0f);
  EXPECT_EQ(r.status, RootStatus::NoBracket);
  EXPECT_EQ(r.steps, 0);
  EXPECT_EQ(fn.calls, 2);
  EXPECT_EQ(p[1], 2.0f);  // the last trial handed to the function
}

TEST(Rtflsp, FindsRootWhicheverEndIsNegative) {
  struct Case {
    float (*f)(float);
    float x1, x2;
  };
  const Case cases[] = {
      {[](float x) { return x * x - 2.0f; }, 0.0f, 2.0f},
      {[](float x) { return 2.0f - x * x; }, 0.0f, 2.0f},
      {[](float x) { return x * x - 2.0f; }, 2.0f, 0.0f},
  };
  for (const Case& c : cases) {
    auto p = params();
    Counted fn{c.f};
    const RootResult r = RTFLSP(fn, c.x1, c.x2, p, 2, 1e-5f);
    EXPECT_EQ(r.status, RootStatus::Found);
    EXPECT_NEAR(r.root, std::sqrt(2.0), 1e-4);
    EXPECT_EQ(fn.calls, r.steps + 2);
    EXPECT_EQ(p[1], r.root);
  }
}

TEST(Rtflsp, NoSettlingInThirtyStepsFallsBackToLowerEnd) {
  // A step function: every chord lands mid-bracket and the function is never
  // zero; with a zero accuracy no move, however small, counts as settled.
  auto p = params();
  Counted fn{[](float x) { return x < 2.5f ? -1.0f : 1.0f; }};
  const RootResult r = RTFLSP(fn, 1.0f, 3.0f, p, 2, 0.0f);
  EXPECT_EQ(r.status, RootStatus::NotConverged);
  EXPECT_EQ(r.root, 0.66f);
  EXPECT_EQ(r.steps, 30);
  EXPECT_EQ(fn.calls, 32);
}

}  // namespace
}  // namespace rf

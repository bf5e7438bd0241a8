// Beamwidth and phase centre read off a feed's far field, and the judgement
// of a result.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "po/feed_figures.hpp"
#include "po/feed_model.hpp"
#include "po/gaussian_feed.hpp"
#include "po/horn_feed.hpp"
#include "po/validity.hpp"

namespace rf::po {
namespace {

constexpr double kK = 2.0 * std::numbers::pi;  // wavelength 1

// A feed moved `shift` along its axis: its far field gains exp(jk shift cos theta).
class ShiftedFeed final : public Feed {
 public:
  // Only a reference is kept, so the wrapped feed must outlive this object.
  ShiftedFeed(const Feed& feed, double shift) : feed_(feed), shift_(shift) {}
  // A point at z lies z - shift from the moved feed's origin, so the original feed is asked there.
  // This matches the positive sign of the far-field phase: a shift of 0.4 wavelengths turns the
  // on-axis field by 0.8 pi.
  BorField nearField(double rho, double z) const override { return feed_.nearField(rho, z - shift_); }
  FarField farField(double theta) const override {
    const FarField f = feed_.farField(theta);
    const Complex turn = std::polar(1.0, kK * shift_ * std::cos(theta));
    return {f.eTheta * turn, f.ePhi * turn};
  }
  double power() const override { return feed_.power(); }

 private:
  const Feed& feed_;
  double shift_;
};

TEST(FeedFiguresTest, PhaseCentreFitRecoversAKnownOffset) {
  // The Gaussian beam's far-field phase is exactly k zw cos(theta).
  EXPECT_NEAR(fitPhaseCentre(GaussianFeed(1.2, -2.3, kK), kK), -2.3, 1e-9);
  EXPECT_NEAR(fitPhaseCentre(CosqFeed(12.0, kK), kK), 0.0, 1e-12);
  const HornFeed horn(1.5, 5.0, kK);
  // The horn's own phase centre is not known beforehand, so it is fitted first and the loop checks
  // only that the fit moves by the shift.
  const double own = fitPhaseCentre(horn, kK);
  for (const double shift : {-3.0, 0.4, 7.5}) {
    EXPECT_NEAR(fitPhaseCentre(ShiftedFeed(horn, shift), kK), own + shift, 1e-6) << shift;
  }
}

// cos^q(theta/2) falls to L dB at theta = 2 acos(10^(L/(20 q))).
TEST(FeedFiguresTest, HalfBeamwidthOfTheCosqFeed) {
  // The cases run from narrow to very wide beams: q = 300 at -3 dB gives about 5.5 degrees, while
  // q = 0.5 at -10 dB gives 2 acos(0.1), about 168.5 degrees.
  for (const auto& [q, level] : {std::pair{11.7, -10.0}, {3.3, -10.0}, {300.0, -3.0}, {0.5, -10.0}}) {
    const double expected = 2.0 * std::acos(std::pow(10.0, level / (20.0 * q)));
    EXPECT_NEAR(halfBeamwidth(CosqFeed(q, kK), level).value(), expected, 1e-9) << q;
  }
  // Directivity on axis: 4 pi/(2 * 2 pi/(q + 1)) = q + 1.
  EXPECT_NEAR(axisDirectivityDbi(CosqFeed(11.7, kK)), 10.0 * std::log10(12.7), 1e-12);
}

// Each code is followed by a space, which the expected strings include. Comparing the whole text
// also catches extra warnings, not just a missing one.
std::string codes(const ValidityInputs& in) {
  std::string all;
  for (const Warning& w : validityWarnings(in)) all += w.code + " ";
  return all;
}

TEST(FeedFiguresTest, WarningsAtTheirLimits) {
  // A baseline that raises no warning, so that any code seen below comes from the one field a case
  // changes. Fields not set here keep their defaults, which must be silent too.
  ValidityInputs fine;
  fine.powerRatio = 1.0;
  fine.apertureEfficiency = 0.7;
  fine.subreflectorDiameter = 10.0;
  fine.subreflectorDistance = 4.0;
  EXPECT_EQ(codes(fine), "");
  // Pairs on either side of a limit fix where it lies: a power ratio of 1.02 passes and 1.0201
  // warns, a return loss of 10.0 passes and 9.9 warns. The NaN case matters because a plain
  // "greater than the limit" test is false for NaN and would let it through.
  const struct {
    void (*change)(ValidityInputs&);
    const char* codes;
  } cases[] = {
      {[](ValidityInputs& v) { v.powerRatio = 1.0201; }, "power_balance "},
      {[](ValidityInputs& v) { v.powerRatio = 0.9799; }, "power_balance "},
      {[](ValidityInputs& v) { v.powerRatio = 1.02; }, ""},
      {[](ValidityInputs& v) { v.apertureEfficiency = 1.001; }, "aperture_efficiency_above_1 "},
      {[](ValidityInputs& v) { v.feedFarFieldDistance = 4.5; }, "feed_near_field "},
      {[](ValidityInputs& v) { v.feedFarFieldDistance = 3.5; }, ""},
      {[](ValidityInputs& v) { v.subreflectorDiameter = 4.9; }, "small_subreflector "},
      {[](ValidityInputs& v) { v.samplingConverged = false; }, "sampling_not_converged "},
      {[](ValidityInputs& v) { v.returnLossDb = 9.9; }, "strong_feed_reflection "},
      {[](ValidityInputs& v) { v.returnLossDb = 10.0; }, ""},
      {[](ValidityInputs& v) { v.powerRatio = std::nan(""); }, "power_balance "},
  };
  for (const auto& c : cases) {
    // Each case starts from a fresh copy, so changes do not add up from one case to the next.
    ValidityInputs in = fine;
    c.change(in);
    EXPECT_EQ(codes(in), c.codes);
  }
}

}  // namespace
}  // namespace rf::po

/*
 * Compares a result's figures with fixed limits and returns a coded warning for each limit passed,
 * so an empty list means that none was. The other two functions size a feed's aperture from its
 * pattern, going from the beam's angle to a Gaussian waist and from there to a horn radius. They
 * share no state, and the warnings take whatever feed distance and aperture the caller has put in
 * the inputs.
 */
#include "po/validity.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "po/feed_figures.hpp"

namespace rf::po {
namespace {

constexpr double kHe11GaussianWaist = 0.6435;  // w0/a of the best-coupled Gaussian beam

}  // namespace

std::vector<Warning> validityWarnings(const ValidityInputs& in) {
  std::vector<Warning> w;
  const auto add = [&w](std::string_view code, std::vector<double> values) {
    w.push_back({std::string(code), std::move(values)});
  };
  if (!in.samplingConverged) add(warningCode("sampling_not_converged"), {});
  // Written as a negated range so that a NaN ratio, which fails both comparisons, warns too.
  if (!(in.powerRatio >= kPowerRatioLow && in.powerRatio <= kPowerRatioHigh))
    add(warningCode("power_balance"), {in.powerRatio});
  if (in.returnLossDb < kMinReturnLossDb) add(warningCode("strong_feed_reflection"), {in.returnLossDb});
  if (in.feedApertureInterception > kMaxFeedApertureInterception)
    add(warningCode("feed_blockage"), {in.feedApertureInterception, in.feedApertureRadius});
  if (in.apertureEfficiency > 1.0) add(warningCode("aperture_efficiency_above_1"), {in.apertureEfficiency});
  if (in.feedFarFieldDistance && in.subreflectorDistance < *in.feedFarFieldDistance)
    add(warningCode("feed_near_field"), {in.subreflectorDistance, *in.feedFarFieldDistance});
  if (in.subreflectorDiameter < kMinSubreflectorWavelengths)
    add(warningCode("small_subreflector"), {in.subreflectorDiameter});
  return w;
}

double he11HornRadius(double waist) { return waist / kHe11GaussianWaist; }

double impliedApertureDiameter(const Feed& feed, double wavelength) {
  // The 1/e amplitude level is -8.69 dB. For theta = 0.2 rad and wavelength 1, the waist is 1.59
  // and the diameter 4.95.
  const double oneOverE = 20.0 * std::log10(std::exp(-1.0));
  const double theta = halfBeamwidth(feed, oneOverE).value_or(std::numbers::pi / 2.0);
  return 2.0 * he11HornRadius(wavelength / (std::numbers::pi * theta));
}

}  // namespace rf::po

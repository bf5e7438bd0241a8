#include "po/validity.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>

#include "po/feed_figures.hpp"

namespace rf::po {
namespace {

std::string fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

constexpr double kHe11GaussianWaist = 0.6435;  // w0/a of the best-coupled Gaussian beam

}  // namespace

std::vector<Warning> validityWarnings(const ValidityInputs& in) {
  std::vector<Warning> w;
  if (!in.samplingConverged) {
    w.push_back({std::string(warningCode("sampling_not_converged")),
                 "the physical-optics sampling did not converge within its levels and work budget; the figures are "
                 "those of the finest level tried"});
  }
  if (!(in.powerRatio >= kPowerRatioLow && in.powerRatio <= kPowerRatioHigh)) {
    w.push_back({std::string(warningCode("power_balance")),
                 "the far field carries " + fixed(in.powerRatio, 4) +
                     " times the feed's power (outside 0.98 to 1.02): the model does not hold here"});
  }
  if (in.returnLossDb < kMinReturnLossDb) {
    w.push_back({std::string(warningCode("strong_feed_reflection")),
                 "the reflectors send " + fixed(-in.returnLossDb, 1) +
                     " dB of the feed's power back into it: feed and subreflector interact, and one pass of "
                     "physical optics, which leaves the feed's own scattering out, does not hold"});
  }
  if (in.feedApertureInterception > kMaxFeedApertureInterception) {
    w.push_back({std::string(warningCode("feed_blockage")),
                 "the subreflector sends " + fixed(in.feedApertureInterception, 3) +
                     " of the feed's power back through the feed's own aperture (" + fixed(in.feedApertureRadius, 2) +
                     " wavelengths in radius): a real feed there stops it, which physical optics, taking the feed "
                     "as transparent, leaves out"});
  }
  if (in.apertureEfficiency > 1.0) {
    w.push_back({std::string(warningCode("aperture_efficiency_above_1")),
                 "aperture efficiency " + fixed(in.apertureEfficiency, 3) +
                     " is more than a uniformly lit disc gives: the result is wrong"});
  }
  if (in.feedFarFieldDistance && in.subreflectorDistance < *in.feedFarFieldDistance) {
    w.push_back({std::string(warningCode("feed_near_field")),
                 "the subreflector is " + fixed(in.subreflectorDistance, 1) +
                     " wavelengths from the feed, inside the near field of the aperture its pattern implies (2d^2/"
                     "wavelength = " +
                     fixed(*in.feedFarFieldDistance, 1) +
                     " wavelengths), where a far-field pattern is no field a horn makes: use --feed-model horn or "
                     "gaussian"});
  }
  if (in.subreflectorDiameter < kMinSubreflectorWavelengths) {
    w.push_back({std::string(warningCode("small_subreflector")),
                 "the subreflector is " + fixed(in.subreflectorDiameter, 2) +
                     " wavelengths across, less than about 5: physical optics is unreliable"});
  }
  return w;
}

double he11HornRadius(double waist) { return waist / kHe11GaussianWaist; }

double impliedApertureDiameter(const Feed& feed, double wavelength) {
  const double oneOverE = 20.0 * std::log10(std::exp(-1.0));
  const double theta = halfBeamwidth(feed, oneOverE).value_or(std::numbers::pi / 2.0);
  return 2.0 * he11HornRadius(wavelength / (std::numbers::pi * theta));
}

}  // namespace rf::po

#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "po/feed.hpp"
#include "po/reflectors.hpp"

namespace rf::po {

// A reason to doubt a result, as data: its code (one of kWarningCodes) and
// the figures a front end words it with, in an order each code fixes (see
// the `values` notes at each warning's source); `detail` names what the
// figures do not: the surface ("main", "sub"), the offset's kind, or the
// pattern file's content as its reader notes it. A warning read back from a
// study part's file carries its wording there in `detail`, with `worded`.
struct Warning {
  std::string code;
  std::vector<double> values = {};
  std::string detail = {};
  std::optional<float> frequencyGhz = std::nullopt;  // the band's frequency it arose at
  bool worded = false;
};

// Every code a warning of the report can carry, with what it means: the one
// list the warnings, the help and the JSON schema are checked against.
struct WarningCode {
  std::string_view code, meaning;
};

inline constexpr std::array kWarningCodes{
    WarningCode{"power_balance", "far-field power not 0.98 to 1.02 of the feed's"},
    WarningCode{"aperture_efficiency_above_1", "more than a uniformly lit disc gives"},
    WarningCode{"feed_near_field", "far-field feed nearer than 2d^2/wavelength"},
    WarningCode{"small_subreflector", "a subreflector under 5 wavelengths across"},
    WarningCode{"sampling_not_converged", "the PO sampling did not converge"},
    WarningCode{"pattern_content_unused", "pattern file content unused, or lines skipped"},
    WarningCode{"strong_feed_reflection", "return loss into the feed under 10 dB"},
    WarningCode{"feed_blockage", "over 0.1 of the power back through the feed"},
    WarningCode{"band_step_too_coarse", "band step does not resolve a ripple"},
    WarningCode{"modes_not_converged", "an offset's beam not converged in its modes"},
    WarningCode{"beyond_reflector_scale", "D/wavelength past any reflector built (1e5)"},
    WarningCode{"below_reflector_scale", "D/wavelength under 10, where GO is rough"},
    WarningCode{"surface_beyond_ruze", "an rms surface error past wavelength/16 (Ruze)"},
};

// `code`, checked when compiled to be one of kWarningCodes.
consteval std::string_view warningCode(std::string_view code) {
  for (const WarningCode& w : kWarningCodes) {
    if (w.code == code) return w.code;
  }
  throw "not a code of kWarningCodes";
}

// Limits the result is judged against.
inline constexpr double kPowerRatioLow = 0.98, kPowerRatioHigh = 1.02;
inline constexpr double kMinSubreflectorWavelengths = 5.0;
inline constexpr double kMinReturnLossDb = 10.0;
inline constexpr double kMaxFeedApertureInterception = 0.1;  // of the feed's power, as the return loss's -10 dB

// What the judgement needs, lengths in wavelengths.
struct ValidityInputs {
  double powerRatio = 1.0;
  double apertureEfficiency = 0.0;
  double returnLossDb = 100.0;  // into the feed, from both reflectors
  bool samplingConverged = true;
  double subreflectorDiameter = 0.0;
  double subreflectorDistance = 0.0;  // nearest point of the subreflector from the feed point
  // 2 d^2/wavelength for the aperture d the feed's pattern implies, for a
  // feed that is only a far-field pattern; empty for a feed that is a field.
  std::optional<double> feedFarFieldDistance;
  double feedApertureRadius = 0.0;        // the feed's aperture, real or implied
  double feedApertureInterception = 0.0;  // of the feed's power, back through that aperture
};

// The warnings the inputs call for, with their values: power_balance {the
// ratio}; strong_feed_reflection {the return loss, dB}; feed_blockage {the
// share intercepted, the aperture's radius}; aperture_efficiency_above_1
// {the efficiency}; feed_near_field {the distance, 2d^2/wavelength};
// small_subreflector {its diameter}; sampling_not_converged none.
std::vector<Warning> validityWarnings(const ValidityInputs& in);

// Radius of the corrugated horn that launches the Gaussian beam of waist w0.
double he11HornRadius(double waist);

// Diameter of the aperture a far-field pattern implies, in the wavelength's
// unit: the corrugated horn (radius a = w0/0.6435) launching the Gaussian
// beam of the same 1/e amplitude half-angle theta_e, w0 = wavelength/(pi theta_e).
double impliedApertureDiameter(const Feed& feed, double wavelength);

}  // namespace rf::po

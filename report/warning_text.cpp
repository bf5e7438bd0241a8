/*
 * Turns a po::Warning's code and numbers into an English sentence. warningText hands back an
 * already worded warning's detail as it is; otherwise sentence matches the code against a chain of
 * cases and fills the text from w.values by position, so the order of the values is tied to each
 * code. A frequency, where the warning has one, is put in front last. No state is kept between
 * calls.
 */
#include "report/warning_text.hpp"

#include <cstdio>
#include <string_view>

#include "report/nice_numbers.hpp"

namespace rf::report {
namespace {

// The values go through C varargs unchecked, so each must have the type its conversion names: a
// double for %f or %g, an int for %d, a char pointer for %s.
template <class... Values>
std::string formatted(const char* format, Values... values) {
  // snprintf cuts a longer text at 319 characters and still ends it with a null.
  char text[320];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

std::string surfaceName(const std::string& surface) { return surface == "main" ? "main reflector" : "subreflector"; }

std::string sentence(const po::Warning& w) {
  const std::string_view code = w.code;
  // A value the warning does not carry reads as 0, so a short list never indexes past its end.
  const auto v = [&w](std::size_t i) { return i < w.values.size() ? w.values[i] : 0.0; };
  if (code == "sampling_not_converged")
    return "the physical-optics sampling did not converge within its levels and work budget; the figures are "
           "those of the finest level tried";
  if (code == "power_balance")
    return formatted(
        "the far field carries %.4f times the feed's power (outside 0.98 to 1.02): the model does not "
        "hold here",
        v(0));
  // The sign is turned for print: a stored -18.5 reads as 18.5 dB.
  if (code == "strong_feed_reflection")
    return formatted(
        "the reflectors send %.1f dB of the feed's power back into it: feed and subreflector interact, "
        "and one pass of physical optics, which leaves the feed's own scattering out, does not hold",
        -v(0));
  if (code == "feed_blockage")
    return formatted(
        "the subreflector sends %.3f of the feed's power back through the feed's own aperture (%.2f "
        "wavelengths in radius): a real feed there stops it, which physical optics, taking the feed as "
        "transparent, leaves out",
        v(0), v(1));
  if (code == "aperture_efficiency_above_1")
    return formatted("aperture efficiency %.3f is more than a uniformly lit disc gives: the result is wrong", v(0));
  if (code == "feed_near_field")
    return formatted(
        "the subreflector is %.1f wavelengths from the feed, inside the near field of the aperture its "
        "pattern implies (2d^2/wavelength = %.1f wavelengths), where a far-field pattern is no field a "
        "horn makes: use --feed-model horn or gaussian",
        v(0), v(1));
  if (code == "small_subreflector")
    return formatted("the subreflector is %.2f wavelengths across, less than about 5: physical optics is unreliable",
                     v(0));
  if (code == "pattern_content_unused")
    return "the feed pattern file holds " + w.detail + ", which the model does not use";
  if (code == "band_step_too_coarse")
    return formatted(
        "the frequency step of %.4g GHz does not resolve the ripple of the reflection into the feed of "
        "period %.4g GHz, c/(2d) for a distance d the standing wave spans (feed to subreflector, feed to "
        "main reflector): use a step of %.4g GHz or less",
        v(0), v(1), v(2));
  // The mode count is stored as a double, hence the cast for %d.
  if (code == "modes_not_converged")
    return formatted("at the %s offset %g: the beam still changed between the last two mode counts, up to M = %d",
                     w.detail.c_str(), v(0), static_cast<int>(v(1)));
  if (code == "below_reflector_scale")
    return formatted(
        "the main reflector is %.3g wavelengths across, under the %.0f from which the aperture's "
        "geometrical optics describes a reflector: the GO figures are only indicative",
        v(0), v(1));
  if (code == "beyond_reflector_scale")
    return formatted(
        "the main reflector is %.3g wavelengths across, past the %.0g of any reflector built: the "
        "figures are those of a perfect surface, which no reflector of this size is at this frequency "
        "(GHz typed in Hz?)",
        v(0), v(1));
  // Both values must be in the same length unit, since only their quotient is printed: 0.002 over
  // 0.025 gives 0.08, past 1/16 = 0.0625.
  if (code == "surface_beyond_ruze")
    return "the " + surfaceName(w.detail) + "'s rms surface error is " + formatted("%.3g", v(0) / v(1)) +
           " wavelengths, past the sixteenth of a wavelength up to which Ruze's formula is accepted: its surface loss "
           "is only indicative";
  // A code without a case above is shown as the bare code, so a new warning still reaches the
  // reader.
  return w.code;
}

}  // namespace

std::string warningText(const po::Warning& w) {
  // Such a detail gets no frequency prefix, even if the warning has a frequency.
  if (w.worded) return w.detail;
  const std::string said = sentence(w);
  if (!w.frequencyGhz) return said;
  return "at " + shortText(*w.frequencyGhz) + " GHz: " + said;
}

}  // namespace rf::report

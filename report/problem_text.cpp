/*
 * Puts the evaluation's problems, non-finite figures and notes into the words of the command line.
 * A problem arrives as a code, a subject and a list of numbers; problemText leads with the
 * subject's options, adds the place and the cause when given, and lets body choose the sentence.
 * body hands the shaping and placement codes to helpers of their own. What each number in the list
 * means depends on the code alone, so the code that raises a problem and the sentence here must
 * agree on the order and count of its values.
 */
#include "report/problem_text.hpp"

#include <algorithm>
#include <cstdio>

#include "report/nice_numbers.hpp"
#include "report/shape_option.hpp"

namespace rf::report {
namespace {

using evaluation::FeedModel;
using evaluation::Problem;
using evaluation::ProblemCode;
using evaluation::Subject;

// The format must hold exactly one conversion for a double. Text beyond 47 characters is cut off,
// not written past the buffer.
std::string formatted(const char* format, double value) {
  char text[48];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// An estimate against its limit, as the work limits say them.
std::string pastLimit(const std::string& what, const std::vector<double>& v) {
  // Takes the estimate from v[0] and the limit from v[1], so both must be present. With 2.5e9 and
  // 1e9 it ends in "(an estimated 2.5e+09, past the limit of 1e+09)".
  return what + " (an estimated " + formatted("%.3g", v[0]) + ", past the limit of " + formatted("%.3g", v[1]) + ")";
}

std::string atText(Subject subject, double at) {
  // A tolerance sweep's position is given as a bare number; for the other subjects the position is
  // a frequency in GHz.
  if (subject == Subject::ToleranceSweep) return "at " + shortText(at) + ": ";
  return "at " + shortText(at) + " GHz: ";
}

const char* modelOptions(FeedModel model) {
  switch (model) {
    case FeedModel::Gaussian:
      return "--feed-waist or --feed-taper";
    case FeedModel::Horn:
      return "--feed-horn";
    default:
      return "--feed-pattern";
  }
}

// Why the feed cannot make the target: no pair is made, rather than a wrong one.
std::string shapeText(ProblemCode code, const std::vector<double>& v) {
  // The feed angle is optional: with no values the phrase is empty and each sentence still reads
  // whole.
  const std::string at = v.empty() ? std::string() : " at the feed angle " + formatted("%.3g", v[0]) + " degrees";
  const std::string lead = "the feed cannot make this aperture: ";
  switch (code) {
    case ProblemCode::ShapeWithoutPower:
      return lead + "the feed or the target has no power" + at +
             ", where the rays would have to crowd onto one radius or cross";
    case ProblemCode::ShapeFolds:
      return lead + "the subreflector would fold back on itself" + at;
    case ProblemCode::ShapeSlopeTooSteep:
      return lead + "the main reflector would turn parallel to the rays" + at + ", a slope the synthesis cannot follow";
    case ProblemCode::ShapeCaustic:
      return lead + "the rays would meet on a surface (a caustic)" + at;
    // The angle is left out here, as this failure concerns the rim as a whole and not one ray.
    case ProblemCode::ShapeRimNotReached:
      return lead + "no subreflector of the feed's angle puts its rim at the subreflector's radius";
    // Within body's list of shaping codes, ShapeNotIntegrated is the one that ends up here.
    default:
      return lead + "the integration of the reflectors lost its accuracy" + at;
  }
}

// Covers the feed and subreflector being moved out of place. Apart from FeedBehindMain, the
// sentences read v[0], and FeedOutsideRim also v[1].
std::string placementText(ProblemCode code, const std::vector<double>& v) {
  switch (code) {
    case ProblemCode::FeedOutsideRim:
      return "the feed, " + shortText(v[0]) + " from the axis, is outside the main reflector's rim (radius " +
             shortText(v[1]) + ")";
    case ProblemCode::FeedBehindMain:
      return "the feed is moved behind the main reflector (below its surface or the plane of its hole)";
    case ProblemCode::FeedAtSubreflector:
      return "the feed ends at the subreflector or beyond it (the subreflector's lowest point is " + shortText(v[0]) +
             " above the feed's designed place)";
    case ProblemCode::SubPastRim:
      return "the subreflector moved " + shortText(v[0]) + " across reaches past the main reflector's rim";
    case ProblemCode::SubOutOfAntenna:
      return "the subreflector moved " + shortText(v[0]) +
             " along the axis, as far as the main reflector is wide, is no part of the antenna any more";
    // Since body sends the codes it does not name to this function, a new ProblemCode without its
    // own case would be reported as a tilted subreflector and would read v[0], whether it has
    // values or not.
    default:
      return "the subreflector turned " + shortText(v[0]) + " degrees no longer faces the feed (less than 90)";
  }
}

// What follows the subject's options and the place it happened.
std::string body(const Problem& p, const evaluation::EvaluationRequest& r) {
  const std::vector<double>& v = p.values;
  switch (p.code) {
    case ProblemCode::BelowOneWavelength:
      return "the main reflector is " + formatted("%.3g", v[0]) +
             " wavelengths across: no reflector antenna to evaluate";
    case ProblemCode::SurfacePastQuarterWave:
      // The error is divided by v[1] to give it in wavelengths: 0.5 over 2 is written as 0.5 / 2 =
      // 0.25.
      return "an rms surface error of " + formatted("%.3g", v[0] / v[1]) +
             " wavelengths is past a quarter wavelength, where the surface scatters rather than reflects and "
             "Ruze's formula gives no gain";
    case ProblemCode::HoleLeavesNoReflector:
      return "the hole leaves a ring of main reflector " + shortText(v[0]) + " wide, less than a wavelength (" +
             shortText(v[1]) + "): no reflector to focus the beam";
    case ProblemCode::StrutsAreAWall:
      // The fraction is capped at 1 because summed shadows can come to more than the whole
      // aperture: 0.62 is written as 62%, and 1.3 as 100%.
      return "the struts shadow " + formatted("%.0f", 100.0 * std::min(v[0], 1.0)) +
             "% of the aperture; past half of it they are a wall, which the sum of strut shadows does not describe";
    case ProblemCode::FeedTooNarrow:
      return "a feed this narrow puts no power on the subreflector";
    case ProblemCode::FeedWithoutPower:
      // Names the feed options directly instead of through the caller's SubjectWords, so a front
      // end with its own words still shows the command's options in this sentence.
      return std::string("the feed that ") + modelOptions(r.poFeed.model) +
             " describes puts no power on the subreflector that is a finite number";
    case ProblemCode::FeedPastSubreflector:
      return "the feed's aperture, waist or origin lies " + std::to_string(v[0]) +
             " beyond the feed point, at or past the subreflector (" + std::to_string(v[1]) + " away)";
    case ProblemCode::TaperOutOfReach:
      return "no Gaussian beam of waist 1/k or more tapers that way";
    case ProblemCode::WaistTooSmall:
      return "the waist radius must be at least wavelength/(2 pi)";
    case ProblemCode::NoPhysicalOpticsResult:
      return "no physical-optics result";
    case ProblemCode::TooManyRows:
      return pastLimit("too many rows", v);
    case ProblemCode::TooManyKernels:
      return pastLimit("the physical-optics analysis needs too many near-field kernel evaluations", v);
    case ProblemCode::TooManyFarTerms:
      return pastLimit("the physical-optics analysis needs too many far-field terms", v);
    case ProblemCode::LevelTooLarge:
      // Adds the way out after the limit: a fixed density needs no second level to compare with.
      return pastLimit(
                 "the automatic sampling cannot check its convergence, density 1 needing too many near-field kernel "
                 "evaluations for one level",
                 v) +
             "; --po-density fixes the sampling";
    case ProblemCode::TooManyModalKernels:
      return pastLimit("the lateral or tilt analysis needs too many near-field kernel evaluations", v);
    case ProblemCode::TooManyStudyFarTerms:
      return pastLimit("the physical optics of a design of the study needs too many far-field terms", v);
    case ProblemCode::TooManyStudyKernels:
      // The number of designs travels as a double in v[2], after the estimate and the limit that
      // pastLimit reads. The cast makes it print as "12" and not "12.000000".
      return pastLimit("the physical optics of the study's " + std::to_string(static_cast<std::size_t>(v[2])) +
                           " designs needs too many near-field kernel evaluations",
                       v);
    case ProblemCode::ShapeTargetUnusable:
      // v[0] carries an enum value stored as a double, and v[1] is the number that goes with that
      // fault.
      return targetFaultText(static_cast<shaping::TargetFault>(v[0]), v[1]);
    case ProblemCode::ShapeWithoutPower:
    case ProblemCode::ShapeFolds:
    case ProblemCode::ShapeSlopeTooSteep:
    case ProblemCode::ShapeCaustic:
    case ProblemCode::ShapeNotIntegrated:
    case ProblemCode::ShapeRimNotReached:
      return shapeText(p.code, v);
    default:
      return placementText(p.code, v);
  }
}

}  // namespace

// The switch has no default, so a compiler that checks enum switches can point out a Subject added
// without its options. The request is read for two subjects, the feed model and the shape; the
// rest have fixed names.
std::string optionsOf(Subject subject, const evaluation::EvaluationRequest& r) {
  switch (subject) {
    case Subject::Frequency:
      return "--frequency";
    case Subject::Frequencies:
      return "--frequencies";
    case Subject::SurfaceRms:
      return "--surface-rms";
    case Subject::MainHoleRadius:
      return "--main-hole-radius";
    case Subject::Struts:
      return "--struts";
    case Subject::Alignment:
      return "--feed-offset, --sub-offset, --sub-tilt";
    case Subject::ToleranceSweep:
      return "--tolerance-sweep";
    case Subject::MonteCarlo:
      return "--monte-carlo";
    case Subject::FeedBeamwidth:
      return "--feed-beamwidth";
    case Subject::FeedModel:
      return "--feed-model " + std::string(evaluation::feedModelName(r.poFeed.model));
    case Subject::FeedWaist:
      return "--feed-waist";
    case Subject::FeedTaper:
      return "--feed-taper";
    case Subject::Po:
    case Subject::StudyPo:
      return "--po";
    case Subject::Machining:
      return "--machining";
    case Subject::SubTable:
      return "--sub-table";
    case Subject::SubTor:
      return "--sub-tor";
    case Subject::MainTable:
      return "--main-table";
    case Subject::MainTor:
      return "--main-tor";
    case Subject::Shape:
      // The target may be unset, in which case the option's name stands alone.
      return "--shape " + (r.shape ? shaping::targetName(*r.shape) : std::string());
  }
  return {};
}

std::string problemText(const Problem& p, const evaluation::EvaluationRequest& r, SubjectWords words) {
  // words is called through a plain function pointer and must not be null.
  std::string text = words(p.subject, r) + ": ";
  if (p.at) text += atText(p.subject, *p.at);
  // The cause names a second subject behind the first. A tolerance sweep at 0.5 caused by the
  // alignment reads "--tolerance-sweep: at 0.5: --feed-offset, --sub-offset, --sub-tilt: " and
  // then the reason. Without a physical-optics result the cause is left out.
  if (p.cause && p.code != ProblemCode::NoPhysicalOpticsResult) text += words(*p.cause, r) + ": ";
  return text + body(p, r);
}

// The results are noun phrases without a full stop, to be set into a caller's sentence. Only two
// figures use more than the code: a dimension line its label, a band figure its frequency.
std::string figureText(const evaluation::NonFinite& f) {
  using evaluation::Figure;
  switch (f.figure) {
    case Figure::DimensionLine:
      return "the dimension report's \"" + std::string(f.label) + "\"";
    case Figure::Spillover:
      return "the spillover loss";
    case Figure::Taper:
      return "the amplitude taper";
    case Figure::Blockage:
      return "the blockage loss";
    case Figure::FeedExponent:
      return "the feed pattern exponent";
    case Figure::Directivity:
      return "the directivity";
    case Figure::FarFieldPattern:
      return "the far-field pattern";
    case Figure::PoDirectivity:
      return "the physical-optics directivity";
    case Figure::PoPower:
      return "the physical-optics power";
    case Figure::Gain:
      return "the gain";
    case Figure::StrutLoss:
      return "the struts' blockage loss";
    case Figure::AlignmentChange:
      return "the change in gain of the antenna as built";
    case Figure::ToleranceGain:
      return "a gain of the tolerance sweep";
    case Figure::BandFigure:
      return "a figure of the band at " + std::to_string(f.frequencyGhz) + " GHz";
  }
  return {};
}

std::string pastLastKnotText(const evaluation::PastLastKnot& note) {
  // An empty request is enough for subjects with fixed option names, such as the table and tor
  // files. Unlike problemText, this returns a finished line with the program's name and a newline,
  // so it is to be written out as it is.
  return "ringfocus-report: " + optionsOf(note.subject, {}) + ": diameters past " + formatted("%.3g", note.lastKnot) +
         " lie beyond the subreflector profile's last knot; the values there are the spline's extrapolation, not the "
         "designed surface\n";
}

}  // namespace rf::report

#pragma once

#include <optional>
#include <vector>

namespace rf::evaluation {

// What of the request a problem is about. Each front end names it in its
// own words: an option of the command, an argument of a function, a field.
enum class Subject {
  Frequency,
  Frequencies,
  SurfaceRms,
  MainHoleRadius,
  Struts,
  Alignment,  // the feed's and the subreflector's moves of the antenna as built
  ToleranceSweep,
  MonteCarlo,  // the antennas --monte-carlo draws
  FeedBeamwidth,
  FeedModel,
  FeedWaist,
  FeedTaper,
  Po,
  StudyPo,  // the physical optics of a trade study's designs
  Machining,
  SubTable,
  SubTor,
  MainTable,
  MainTor,
  Shape,
};

// What went wrong; the values a problem carries are listed with each code.
enum class ProblemCode {
  BelowOneWavelength,      // the main reflector's diameter in wavelengths
  SurfacePastQuarterWave,  // the worst rms, the wavelength (design's unit)
  HoleLeavesNoReflector,   // the ring of main reflector left, the wavelength
  StrutsAreAWall,          // the share of the aperture they shadow
  FeedOutsideRim,          // the feed's distance from the axis, the rim's radius
  FeedBehindMain,          // -
  FeedAtSubreflector,      // the subreflector's lowest point above the feed's designed place
  SubPastRim,              // the subreflector's move across
  SubOutOfAntenna,         // its move along the axis
  SubTurnedAway,           // its tilt, degrees
  FeedTooNarrow,           // -
  FeedWithoutPower,        // - (the model is the request's)
  FeedPastSubreflector,    // the feed's origin beyond the feed point, the subreflector's distance
  TaperOutOfReach,         // -
  WaistTooSmall,           // -
  NoPhysicalOpticsResult,  // -
  TooManyRows,             // estimate, limit
  TooManyKernels,          // estimate, limit
  TooManyFarTerms,         // estimate, limit
  LevelTooLarge,           // estimate, limit: density 1 alone is past it
  TooManyModalKernels,     // estimate, limit: a lateral offset or a tilt
  TooManyStudyFarTerms,    // estimate, limit: one design of the study
  TooManyStudyKernels,     // estimate, limit, the designs analysed
  ShapeTargetUnusable,     // the target's fault (shaping::TargetFault), the subreflector's share of the diameter
  ShapeWithoutPower,       // the feed angle (degrees) where the target or the feed has no power
  ShapeFolds,              // the feed angle where the subreflector would fold back
  ShapeSlopeTooSteep,      // the feed angle where the main reflector would turn parallel to the rays
  ShapeCaustic,            // the feed angle where the rays would meet on the surface
  ShapeNotIntegrated,      // the feed angle where the integration lost its accuracy
  ShapeRimNotReached,      // - (no subreflector vertex puts the rim at its radius)
};

// A failure of the design or of the request, as data: the front end turns
// it into its own words. `at` is the frequency (GHz) or the offset of the
// subject at which it happened; `cause` the subject of the problem inside a
// band's frequency.
struct Problem {
  ProblemCode code;
  Subject subject;
  std::vector<double> values = {};
  std::optional<double> at = std::nullopt;
  std::optional<Subject> cause = std::nullopt;
};

}  // namespace rf::evaluation

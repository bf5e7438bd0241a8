#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "analysis/apmap.hpp"
#include "evaluation/band_sweep.hpp"
#include "evaluation/beam_search.hpp"
#include "evaluation/design_inputs.hpp"
#include "evaluation/gain_budget.hpp"
#include "evaluation/monte_carlo.hpp"
#include "evaluation/noise_temperature.hpp"
#include "evaluation/po_evaluation.hpp"
#include "evaluation/po_feed.hpp"
#include "evaluation/struts.hpp"
#include "evaluation/tolerance.hpp"
#include "evaluation/work_count.hpp"
#include "export/dimension_report.hpp"
#include "geometry/cross_section.hpp"
#include "geometry/design.hpp"
#include "geometry/design_fault.hpp"
#include "geometry/solved_antenna.hpp"
#include "parallel/parallel.hpp"
#include "shaping/shaped_antenna.hpp"
#include "shaping/target.hpp"

namespace rf::evaluation {

// The meridian section of geometry/, under the names the report knows.
using rf::CrossSection;
using rf::TracedRay;

// The level of the feed pattern at the beamwidth edge when none is given, dB.
inline constexpr float kDefaultFeedLevel = 10.0f;

// Number of points of the pattern table, from 0 degrees to its last angle.
inline constexpr int kPatternPoints = 601;

// What one design is evaluated for.
struct EvaluationRequest {
  DesignInputs inputs;
  std::optional<float> feedBeamwidth;         // degrees; none: the feed of least total loss
  float feedLevel = kDefaultFeedLevel;        // dB below the peak at the beamwidth edge
  std::optional<float> frequency;             // GHz: adds the far-field pattern
  std::optional<float> patternSpanDeg;        // the pattern's last angle; none: out to ten beamwidths or so
  int tracedRays = 0;                         // rays of the cross-section
  bool po = false;                            // physical optics too (needs the frequency)
  std::optional<double> poDensity;            // scale of the physical-optics sampling; empty: raised until converged
  PoFeedRequest poFeed;                       // the physical-optics feed
  std::optional<float> mainHoleRadius;        // the main reflector's inner radius; none: the subreflector's
  bool poBlockage = true;                     // the blockage currents on the subreflector in the PO far field
  std::optional<SurfaceRms> surfaceRms;       // surface errors of the gain budget
  std::optional<StrutRequest> struts;         // struts of the gain budget
  std::optional<ToleranceRequest> tolerance;  // a PO sweep of an offset (needs po)
  std::optional<Alignment> alignment;         // the antenna as built, in the budget (needs po)
  std::vector<float> band;                    // GHz: physical optics at each, one frequency per thread
  int threads = 0;                            // for physical optics; 0: every core
  WorkCount* progress = nullptr;              // counts the band's frequencies, a sweep's offsets, drawn antennas
  StopFlag cancel{};                          // raised by the caller to stop the physical optics (see `cancelled`)

  // The whole sphere and what rests on it, and the Monte-Carlo budget (each needs po).
  bool wholeSphere = false;                     // the PO far field out to 180 degrees
  std::optional<NoiseRequest> noise;            // noise temperature against elevation (implies wholeSphere)
  std::optional<MonteCarloRequest> monteCarlo;  // antennas drawn with every error at once
  std::optional<shaping::Target> shape;         // the aperture the pair is shaped for (shapeSolved); none: unshaped
};

// The far-field pattern against angle, absolute: dBi with the directivity.
struct AnglePattern {
  float frequencyGhz = 0.0f;
  float wavelength = 0.0f;      // in the design's unit
  float directivityDbi = 0.0f;  // without diffraction loss
  std::vector<float> angle;     // degrees, 0 upwards
  std::vector<float> level;     // dBi
};

// One design, solved and evaluated with the dialog's own routines.
struct DesignEvaluation {
  SolvedAntenna antenna;  // its design record, profile, reflectors and mappings
  CrossSection section;   // with the traced rays asked for
  APMAP aperture;         // AMPF weighted by `feed`
  FEED feed;              // the given feed, or the feed of least total loss
  // The main reflector's inner radius, and the feed angle within which the
  // subreflector sends the feed's power into the hole or its own shadow
  // (0 for a ring-focus design without a larger hole).
  float mainInner = 0.0f;
  float blockedAngle = 0.0f;
  float blockageDb = 0.0f;  // the feed's blockage loss, dB (0 or less)
  // Where the centre is blocked (a classical design's, a ring-focus hole wider
  // than the subreflector): the aperture as if it were not, lit by `feed`,
  // its taper loss and the loss of its field in the centre, 20 log10(1 -
  // share). feed.TAPLOSS is then the blocked aperture's (blockedTaperDb).
  std::optional<BlockedCentre> blockedCentre;
  float unblockedTaperDb = 0.0f;
  double centralBlockageDb = 0.0;
  bool feedGiven = false;
  // The feed whose amplitude gives feed.SPILL and feed.TAPLOSS: cos^q(psi/2)
  // with feed.QEXP, or the physical-optics feed model asked for.
  FeedModel goFeedModel = FeedModel::Cosq;
  BeamwidthSearch losses;
  std::optional<AnglePattern> pattern;
  std::optional<PoEvaluation> po;            // with `po`, for a subreflector the model covers
  bool poUnsupported = false;                // `po` asked for but the subreflector is not a hyperbola branch
  std::optional<Problem> poFeedProblem;      // why the physical-optics feed cannot be built at this wavelength
  std::optional<BandSweep> band;             // with request.band
  std::optional<StrutBlockage> struts;       // with request.struts and a frequency
  std::optional<GainBudget> budget;          // with a frequency
  std::optional<ToleranceSweep> tolerance;   // with request.tolerance and physical optics
  std::optional<AlignmentChange> alignment;  // with request.alignment and physical optics
  std::optional<NoiseTemperature> noise;     // with request.noise and physical optics
  std::optional<MonteCarlo> monteCarlo;      // with request.monteCarlo and physical optics
  // With request.shape, once shapeSolved made the pair.
  std::optional<shaping::ShapingSummary> shaping;
  // request.cancel was raised: no figure of physical optics, nor what rests
  // on it, is a result. The budget, struts, tolerance, alignment and band are
  // left out; po, where the analysis began, is its record (with
  // po->convergence.cancelled when cut short: the levels finished and the
  // work done, no figure). The geometrical optics (aperture, feed, pattern)
  // is whole.
  bool cancelled = false;
};

// Solves the design into e.antenna; on a fault returns it.
DesignFault solveDesign(const DesignInputs& inputs, DesignEvaluation& e);

// Evaluates the solved design: aperture, losses, feed, pattern and physical
// optics as the request asks; once request.cancel is raised, every
// physical-optics run returns at once and e.cancelled is set.
void evaluateSolved(const EvaluationRequest& request, DesignEvaluation& e);

// solveDesign, then evaluateSolved for a design with a solution.
DesignFault evaluateDesign(const EvaluationRequest& request, DesignEvaluation& e);

// The feed's spillover and taper loss, with its blockage loss where it has one, dB.
float totalLoss(const DesignEvaluation& e);

// The dimension report's lines of the design's geometry.
std::vector<DimensionLine> dimensionLines(const DesignEvaluation& e);

// The physical-optics model of the solved design, its main reflector from
// e.mainInner.
po::DualReflector poReflectors(const DesignEvaluation& e);

// The items `progress` counts for the request: the band's frequencies, then
// the tolerance sweep's offsets, then the drawn antennas.
std::size_t countedItems(const EvaluationRequest& request);

// The figures of an evaluation that can come out as no finite number.
enum class Figure {
  DimensionLine,
  Spillover,
  Taper,
  Blockage,
  FeedExponent,
  Directivity,
  FarFieldPattern,
  PoDirectivity,
  PoPower,
  Gain,
  StrutLoss,
  AlignmentChange,
  ToleranceGain,
  BandFigure,
};

// A figure that is not a finite number: the dimension line's label, or the
// band's frequency, where it is one of those.
struct NonFinite {
  Figure figure;
  std::string_view label = {};
  float frequencyGhz = 0.0f;
};

// The first figure of the evaluation that is not a finite number; none when
// every one is finite.
std::optional<NonFinite> nonFiniteFigure(const DesignEvaluation& e);

// The main reflector in wavelengths beyond which no reflector is built
// (the largest telescopes reach some tens of thousands).
inline constexpr double kMaxDiameterWavelengths = 1e5;
// Below this the aperture's geometrical optics, which the GO figures rest on,
// describes a reflector only roughly; below one wavelength there is no
// reflector antenna to describe, and the request is refused.
inline constexpr double kMinDiameterWavelengths = 10.0;

// The lowest and highest of the request's frequencies, --frequency and the
// band's, GHz; empty without any.
struct FrequencyRange {
  float lowest = 0.0f, highest = 0.0f;
};
std::optional<FrequencyRange> frequencyRange(const EvaluationRequest& request);

// Why the request's frequencies leave no reflector antenna (the main
// reflector under a wavelength across at the lowest).
std::optional<Problem> frequencyProblem(const EvaluationRequest& request);

// Every doubt about the evaluation's results: the main reflector's size in
// wavelengths past any reflector built, the physical optics', the
// band's, and each frequency's of the band (with its frequency).
std::vector<po::Warning> evaluationWarnings(const DesignEvaluation& e);

// Why the request's surface errors give no gain at its shortest wavelength
// (gain budget).
std::optional<Problem> surfaceRmsProblem(const EvaluationRequest& request);

// Why a frequency of the band has no result: the problem of that
// frequency's analysis, at it (subject Frequencies, its own as the cause).
std::optional<Problem> bandProblem(const DesignEvaluation& e);

// The wavelength of a frequency (GHz) in the unit, as the dialog forms it.
float wavelengthIn(float frequencyGhz, LengthUnit unit);

}  // namespace rf::evaluation

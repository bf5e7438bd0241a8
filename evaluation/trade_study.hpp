#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/sweep.hpp"
#include "evaluation/problem.hpp"
#include "export/dimension_report.hpp"
#include "geometry/classical.hpp"
#include "geometry/design.hpp"
#include "geometry/design_fault.hpp"
#include "geometry/units.hpp"
#include "parallel/parallel.hpp"
#include "po/validity.hpp"

namespace rf::evaluation {

// The physical-optics figures of one design of a study, in single precision
// like the study's other figures: the analysis of the feed of least total
// loss with automatic sampling, on the axis only.
struct TradePo {
  float directivityDbi = 0.0f;      // the figure the study ranks by
  float diffractionLossDb = 0.0f;   // PO less GO directivity
  float apertureEfficiency = 0.0f;  // PO directivity over (pi DIAM/wavelength)^2
  float mainIntercept = 0.0f;       // fraction of the feed power reaching the main reflector
  float powerRatio = 0.0f;          // far-field power over feed power
  float density = 0.0f;             // the sampling density the figures come from
  bool converged = false;
  std::vector<po::Warning> warnings;
};

// Why a design of a study has no solution: an f/D entry of 0, which is
// neither a ratio nor an angle; the design's fault; or figures that do not
// come out as finite numbers.
enum class NoSolution { ZeroEntry, Fault, NotFinite };

// Why a design chosen for physical optics has no figures: the model needs a
// hyperbolic subreflector that every feed ray meets; the feed point is at or
// past the subreflector; or its figures are not finite numbers.
enum class TradePoProblem { Unsupported, FeedAtSubreflector, NotFinite };

// One design of a trade study: its subreflector diameter and f/D entry, and
// either why it has no solution or its geometry and best feed.
struct TradeDesign {
  float subDiameter = 0.0f;
  float fdEntry = 0.0f;                     // f/D, or minus the feed's full angle in degrees
  std::optional<NoSolution> noSolution;     // none when the design is solved
  DesignFault fault = DesignFault::None;    // with NoSolution::Fault
  DESIGN design;                            // as synthesised, the profile's heights included
  std::vector<DimensionLine> dimensions;    // of a solved design
  SweepRow least{};                         // the feed of least total loss: beamwidth and losses, dB
  std::optional<float> directivityDbi;      // with a frequency
  bool atSearchEdge = false;                // the best feed lies at an end of the searched beamwidths
  std::optional<TradePo> po;                // when the study's physical optics chose this design and it succeeded
  std::optional<TradePoProblem> poProblem;  // why a design chosen for physical optics has no figures

  bool solved() const { return !noSolution; }
  // Solved, with finite figures and a best feed inside the search: a
  // design the study may rank and pick.
  bool ranked() const { return solved() && !atSearchEdge; }
  // Ranked, with physical-optics figures: a design the study ranks by them.
  bool poRanked() const { return ranked() && po.has_value(); }
};

// Which designs of a study physical optics analyses: none, every ranked
// design, or the ranked designs of least total loss.
enum class PoChoice { None, All, BestByGo };

// The most parts a study is split into: as many as its most designs.
inline constexpr std::size_t kMaxStudyParts = 100000;

// The k-th of n contiguous parts of a study's designs, 1-based.
struct StudyPart {
  std::size_t index = 1;
  std::size_t count = 1;
};

// Designs first to end (exclusive), in study order.
struct DesignSpan {
  std::size_t first = 0;
  std::size_t end = 0;
  std::size_t size() const { return end - first; }
};

// The part's designs: floor((k-1) designs/n) up to floor(k designs/n), so
// the n parts cover the study in order and differ in size by one at most.
DesignSpan partSpan(std::size_t designs, StudyPart part);

// Every combination of subreflector diameter and f/D entry on one main
// reflector, or one part of them.
struct TradeStudy {
  float focal = 0.0f;
  float diameter = 0.0f;
  float feedLevel = 0.0f;  // dB at the beamwidth edge
  LengthUnit unit = LengthUnit::Metre;
  Geometry geometry = Geometry::RingFocus;
  std::optional<float> frequency;   // GHz
  std::optional<float> wavelength;  // in the design's unit
  std::vector<float> subDiameters;  // ascending
  std::vector<float> fdEntries;     // ascending
  PoChoice po = PoChoice::None;
  std::size_t poBest = 0;            // designs analysed with BestByGo
  StudyPart part;                    // 1 of 1: the whole study
  std::size_t firstDesign = 0;       // the study index of designs[0]
  std::vector<TradeDesign> designs;  // whole study: at(i, j) = designs[i * fdEntries.size() + j]
  std::optional<std::size_t> best;   // the ranked design the study's figure puts first
  // The settings' stop flag cut the physical optics short: no design keeps
  // physical-optics figures and the study is not ranked.
  bool cancelled = false;

  const TradeDesign& at(std::size_t sub, std::size_t fd) const { return designs[sub * fdEntries.size() + fd]; }
  std::size_t studySize() const { return subDiameters.size() * fdEntries.size(); }
};

// What a study is asked for: one main reflector, the subreflector diameters
// and f/D entries to combine, the feed level and the frequency.
struct TradeRequest {
  float focal = 0.0f;
  float diameter = 0.0f;
  std::vector<float> subDiameters;
  std::vector<float> fdEntries;
  float feedLevel = 0.0f;
  std::optional<float> frequency;  // GHz
  LengthUnit unit = LengthUnit::Metre;
  Geometry geometry = Geometry::RingFocus;
  PoChoice po = PoChoice::None;  // physical optics needs the frequency
  std::size_t poBest = 0;        // with BestByGo: how many designs
};

// How a study is run, which does not change its results.
struct TradeSettings {
  int threads = 0;         // designs analysed by physical optics at once; 0: one per core
  bool workLimits = true;  // refuse physical optics past evaluation/work_limits.hpp
  StopFlag cancel{};       // raised by the caller to stop the physical optics (see TradeStudy::cancelled)
};

// Synthesises every design of the part and finds each one's feed of least
// total loss at the feed level, as the single-design report does; then
// analyses the designs the request chooses by physical optics, one design per
// thread. With BestByGo every design of the study is synthesised to choose
// them. The part is not ranked. Returns the work limit the physical optics
// would pass (nothing is then analysed), if any.
std::optional<Problem> runTradePart(const TradeRequest& request, StudyPart part, const TradeSettings& settings,
                                    TradeStudy& study);

// runTradePart for the whole study, then rankStudy.
std::optional<Problem> runTradeStudy(const TradeRequest& request, TradeStudy& study,
                                     const TradeSettings& settings = {});

// An end of a range the study searched: the smallest or largest
// subreflector diameter or f/D entry, and its value.
struct RangeEnd {
  enum class Range { SubDiameter, FdEntry } range;
  bool largest = false;
  float value = 0.0f;
  bool operator==(const RangeEnd&) const = default;
};

// Where the study's best design lies at an end of a range searched that
// could go on: one for each range whose end it is on; empty inside both.
std::vector<RangeEnd> bestAtRangeEnds(const TradeStudy& study);

// Picks the best design of a whole study: the first of byPoDirectivity when
// the study has physical optics, else the first ranked by total loss.
void rankStudy(TradeStudy& study);

// Indices of the ranked designs from the least total loss to the largest
// (the first of equal ones first), then those whose best feed lies at an end
// of the search, then those without solution or finite figures, each group
// in study order.
std::vector<std::size_t> byTotalLoss(const TradeStudy& study);

// Indices of the designs ranked by physical optics, from the highest PO
// directivity (the first of equal ones first).
std::vector<std::size_t> byPoDirectivity(const TradeStudy& study);

// The order the study is presented in: by PO directivity when it has
// physical optics, then every other design as byTotalLoss puts it.
std::vector<std::size_t> studyOrder(const TradeStudy& study);

// The aperture efficiency of the illumination losses: the directivity over
// that of the uniformly lit full disc, 10^(total/10).
double apertureEfficiency(float totalLossDb);

// The dimension report's lines of a solved design of the study's geometry;
// of an empty design (for the names of its columns) when `t` is null.
std::vector<DimensionLine> dimensionLines(Geometry geometry, const TradeDesign* t);

// The subtended angle the dialog prints: the feed's full angle, degrees.
float subtendedAngle(const DESIGN& d);

}  // namespace rf::evaluation

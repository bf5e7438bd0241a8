#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "analysis/sweep.hpp"
#include "export/dimension_report.hpp"
#include "geometry/classical.hpp"
#include "geometry/design.hpp"
#include "geometry/units.hpp"

namespace rf::evaluation {

// One design of a trade study: its subreflector diameter and f/D entry, and
// either why it has no solution or its geometry and best feed.
struct TradeDesign {
  float subDiameter = 0.0f;
  float fdEntry = 0.0f;        // f/D, or minus the feed's full angle in degrees
  std::string_view reason;     // empty when the design is solved
  DESIGN design;               // as synthesised, the profile's heights included
  ClassicalDesign classical;   // a Cassegrain's or Gregorian's conics
  SweepRow least{};            // the feed of least total loss: beamwidth and losses, dB
  std::optional<float> DIRDB;  // directivity, dBi, with a frequency
  bool atSearchEdge = false;   // the best feed lies at an end of the searched beamwidths

  bool solved() const { return reason.empty(); }
  // Solved, with finite figures and a best feed inside the search: a
  // design the study may rank and pick.
  bool ranked() const { return solved() && !atSearchEdge; }
};

// Why a solved design's figures are no result: one is not a finite number.
inline constexpr std::string_view kNotFinite = "the figures of this design do not come out as finite numbers";
// What a design whose best feed lies at an end of the search is marked with.
inline constexpr std::string_view kAtSearchEdge =
    "the best feed lies at an end of the searched beamwidths (1 to 359 degrees): not ranked";

// Every combination of subreflector diameter and f/D entry on one main
// reflector.
struct TradeStudy {
  float focal = 0.0f;
  float diameter = 0.0f;
  float feedLevel = 0.0f;  // dB at the beamwidth edge
  LengthUnit unit = LengthUnit::Metre;
  Geometry geometry = Geometry::RingFocus;
  std::optional<float> frequency;    // GHz
  std::optional<float> WAVEL;        // wavelength in the design's unit
  std::vector<float> subDiameters;   // ascending
  std::vector<float> fdEntries;      // ascending
  std::vector<TradeDesign> designs;  // at(i, j) = designs[i * fdEntries.size() + j]
  std::optional<std::size_t> best;   // the solved design of least total loss

  const TradeDesign& at(std::size_t sub, std::size_t fd) const { return designs[sub * fdEntries.size() + fd]; }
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
};

// Synthesises every design and finds each one's feed of least total loss at
// the feed level, as the single-design report does.
void runTradeStudy(const TradeRequest& request, TradeStudy& study);

// Indices of the ranked designs from the least total loss to the largest
// (the first of equal ones first), then those whose best feed lies at an end
// of the search, then those without solution or finite figures, each group
// in study order.
std::vector<std::size_t> byTotalLoss(const TradeStudy& study);

// The aperture efficiency of the illumination losses: the directivity over
// that of the uniformly lit full disc, 10^(total/10).
double apertureEfficiency(float totalLossDb);

// The dimension report's lines of a solved design of the study's geometry;
// of an empty design (for the names of its columns) when `t` is null.
std::vector<DimensionLine> dimensionLines(Geometry geometry, const TradeDesign* t);

// The subtended angle the dialog prints: the feed's full angle, degrees.
float subtendedAngle(const DESIGN& d);

}  // namespace rf::evaluation

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/apmap.hpp"
#include "geometry/design.hpp"
#include "geometry/design_fault.hpp"
#include "geometry/subprof.hpp"
#include "report/beam_search.hpp"
#include "report/options.hpp"
#include "report/po_study.hpp"

namespace rf::report {

// The far-field pattern against angle, absolute: dBi with the directivity.
struct AnglePattern {
  float FGHZ = 0.0f;         // GHz
  float WAVEL = 0.0f;        // wavelength in the design's unit
  float DIRDB = 0.0f;        // directivity, dBi, without diffraction loss
  std::vector<float> angle;  // degrees, 0 upwards
  std::vector<float> level;  // dBi
};

// Everything the report shows, computed with the dialog's own routines.
struct Study {
  DESIGN design;
  SUBPROF profile;
  APMAP aperture;  // AMPF weighted by `feed`
  FEED feed;       // the given feed, or the feed of least total loss
  bool feedGiven = false;
  BeamwidthSearch losses;
  std::optional<AnglePattern> pattern;
  std::optional<PoStudy> po;   // with --po, for a subreflector the model covers
  bool poUnsupported = false;  // --po given but the subreflector is not a hyperbola branch
  std::string poFeedProblem;   // why the physical-optics feed cannot be built at this wavelength
};

// Number of points of the pattern table, from 0 degrees to its last angle.
inline constexpr int kPatternPoints = 601;

// Solves the design and evaluates it. On a fault `study` holds the partial
// design and the fault is returned.
DesignFault runStudy(const ReportOptions& options, Study& study);

// Last angle of the pattern, degrees: a round number at or beyond the angle
// where sin(theta)*DIAM/WAVEL reaches 10, that is ten beamwidths or so.
float patternSpan(float DIAM, float WAVEL);

}  // namespace rf::report

#pragma once

#include <optional>
#include <vector>

#include "evaluation/po_feed.hpp"
#include "geometry/design.hpp"
#include "po/analysis.hpp"
#include "po/auto_sampling.hpp"
#include "po/validity.hpp"

namespace rf::evaluation {

// The physical-optics analysis beside the geometrical-optics figures of the
// same feed and frequency.
struct PoEvaluation {
  po::PoResult po;
  double density = 1.0;                                    // the sampling scale asked for
  double goDirectivityDbi = 0.0;                           // DIRDB
  double diffractionLossDb = 0.0;                          // PO - GO directivity
  double apertureEfficiency = 0.0;                         // PO directivity over (pi DIAM/wavelength)^2
  double goApertureEfficiency = 0.0;                       // the same for DIRDB
  double goMainIntercept = 0.0;                            // 10^(SPILL/10), less the blocked part
  double goSpillIntoHole = 0.0;                            // the blocked part, 10^(SPILL/10) (1 - 10^(blockage/10))
  std::optional<double> sidelobeE, sidelobeH, goSidelobe;  // dB below the peak
  double crossPolarPeakDb = 0.0;                           // 45-degree plane within 8 wavelengths/DIAM
  po::Complex reflection = 0.0;                            // at the feed's port, both reflectors
  double returnLossDb = 0.0;                               // -20 log10 |reflection|
  PoFeedSummary feed;
  bool densityFixed = false;    // --po-density; else the levels below until converged
  po::ConvergedPo convergence;  // the levels tried (their results dropped but the last)
  std::vector<po::Warning> warnings;
};

// The angle limit of the cross-polar peak: 8 wavelengths over DIAM, radians.
inline constexpr double kCrossPolarBeamwidths = 8.0;

// Runs the analysis for the feed at the wavelength, with the patterns at the
// GO pattern's angles (degrees) and levels (dBi), at the density given or,
// without one, raised until converged, on `threads` threads (0: every
// core); judges the result.
// Without `blockage` the far field leaves out the subreflector's blockage
// currents, and po.directivityWithBlockageDbi holds the directivity with them.
// With `wholeSphere`, po.sphere holds the far field out to 180 degrees.
// Once `cancel` is raised the analysis stops, with convergence.cancelled set
// and nothing judged.
PoEvaluation evaluatePo(const po::DualReflector& g, double subDiameter, const PoFeed& feed, float SPILL,
                        float wavelength, float DIRDB, const std::vector<float>& angleDeg,
                        const std::vector<float>& goLevel, std::optional<double> density, bool blockage = true,
                        float goBlockageDb = 0.0f, int threads = 0, StopFlag cancel = {}, bool wholeSphere = false);

}  // namespace rf::evaluation

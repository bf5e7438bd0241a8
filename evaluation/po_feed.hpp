#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "evaluation/problem.hpp"
#include "po/feed.hpp"
#include "po/table_feed.hpp"

namespace rf::evaluation {

// The feed of the physical-optics analysis: cos^q(psi/2), a Gaussian beam, a
// corrugated horn, or a measured pattern.
enum class FeedModel { Cosq, Gaussian, Horn, Table };

// Each model's name, as the front ends spell it: "cosq", "gaussian", "horn",
// "table".
std::string_view feedModelName(FeedModel model);
std::optional<FeedModel> feedModelNamed(std::string_view name);

// The feed of the physical-optics analysis as the options give it: lengths in
// the design's unit, angles in degrees.
struct PoFeedRequest {
  FeedModel model = FeedModel::Cosq;
  double waistRadius = 0.0, waistPosition = 0.0;
  std::optional<double> taperDb, taperAngleDeg;  // the waist from an edge taper instead
  double hornRadius = 0.0, hornSlant = 0.0;      // slant 0: a plane aperture
  std::optional<double> phaseCentre;             // the feed's origin beyond the feed point; empty: fitted
  po::PatternTable pattern;                      // of --feed-pattern
};

// What the report says of the physical-optics feed.
struct PoFeedSummary {
  FeedModel model = FeedModel::Cosq;
  std::vector<std::pair<std::string, double>> parameters;  // by name (snake_case, the unit in the name)
  std::optional<double> beamwidthDeg;                      // full angle at the report's feed level
  double levelDb = 0.0;                                    // that level, negative
  double gainDbi = 0.0;
  double phaseCentre = 0.0;  // of the far field, beyond the feed point (design's unit)
  bool phaseCentreFitted = false;
  double offset = 0.0;  // the model's origin beyond the feed point
  // 2 d^2/wavelength of the aperture a far-field-only pattern implies, in wavelengths.
  std::optional<double> farFieldDistance;
  // Radius of the feed's aperture (the horn's; the horn of the Gaussian beam
  // or of the pattern otherwise), in the plane of the model's origin.
  double apertureRadius = 0.0;
  std::vector<std::string> unused;  // what the pattern file held that the model does not use
};

struct PoFeed {
  std::unique_ptr<po::Feed> feed;
  PoFeedSummary summary;
};

// The feed the request names at the wavelength (the design's unit); q is the
// report's cos^q feed, levelDb the level of its beamwidth, clearance the
// distance from the feed point to the nearest point of the subreflector.
// Empty, with `problem` set, when the request makes no feed at this
// wavelength or a horn whose aperture would reach the subreflector.
std::optional<PoFeed> poFeed(const PoFeedRequest& request, double q, double wavelength, double levelDb,
                             double clearance, std::optional<Problem>& problem);

}  // namespace rf::evaluation

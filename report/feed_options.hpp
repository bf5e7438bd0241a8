#pragma once

#include <optional>
#include <string>

#include "po/table_feed.hpp"

namespace CLI {
class App;
}

namespace rf::report {

// The feed of the physical-optics analysis as the options give it: lengths in
// the design's unit, angles in degrees.
struct PoFeedRequest {
  std::string model = "cosq";  // cosq, gaussian, horn or table
  double waistRadius = 0.0, waistPosition = 0.0;
  std::optional<double> taperDb, taperAngleDeg;  // the waist from an edge taper instead
  double hornRadius = 0.0, hornSlant = 0.0;      // slant 0: a plane aperture
  std::optional<double> phaseCentre;             // the feed's origin beyond the feed point; empty: fitted
  po::PatternTable pattern;                      // of --feed-pattern
};

// The option words as typed, before they are checked.
struct FeedOptionTexts {
  std::string model, waist, taper, horn, phaseCentre, pattern, cut;
};

void addFeedOptions(CLI::App& app, FeedOptionTexts& texts);

// The request the texts make, the pattern file read; empty `problem` when
// they are consistent.
PoFeedRequest feedRequest(const FeedOptionTexts& texts, bool po, std::string& problem);

}  // namespace rf::report

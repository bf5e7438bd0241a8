#pragma once

#include <optional>
#include <string>
#include <vector>

#include "evaluation/po_feed.hpp"

namespace rf::report {

using evaluation::PoFeedRequest;

// The feed options' words as typed.
struct FeedOptionTexts {
  std::string model, waist, taper, horn, phaseCentre, pattern, cut;
};

// The request `numbers` (the feed's numbers as the option table stored them)
// and the texts make, the pattern file read; empty `problem` when they are
// consistent.
PoFeedRequest feedRequest(const FeedOptionTexts& texts, PoFeedRequest numbers, bool po, std::string& problem);

}  // namespace rf::report

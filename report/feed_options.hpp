#pragma once

#include <optional>
#include <string>

#include "evaluation/po_feed.hpp"

namespace CLI {
class App;
}

namespace rf::report {

using evaluation::PoFeedRequest;

// The option words as typed, before they are checked.
struct FeedOptionTexts {
  std::string model, waist, taper, horn, phaseCentre, pattern, cut;
};

void addFeedOptions(CLI::App& app, FeedOptionTexts& texts);

// The request the texts make, the pattern file read; empty `problem` when
// they are consistent.
PoFeedRequest feedRequest(const FeedOptionTexts& texts, bool po, std::string& problem);

}  // namespace rf::report

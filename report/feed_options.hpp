#pragma once

#include <optional>
#include <string>
#include <vector>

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

// Numbers separated by commas, each finite; empty on anything else.
std::vector<double> commaNumbers(const std::string& text);

// The request the texts make, the pattern file read; empty `problem` when
// they are consistent.
PoFeedRequest feedRequest(const FeedOptionTexts& texts, bool po, std::string& problem);

}  // namespace rf::report

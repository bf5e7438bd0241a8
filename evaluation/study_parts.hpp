#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "evaluation/trade_study.hpp"

namespace rf::evaluation {

// What a file holding a part of a study says of it.
struct PartHeader {
  std::string source;            // the file, for messages
  std::string study;             // every input of the study as text: equal for the parts of one study
  StudyPart part;                // which part, of how many
  std::size_t studyDesigns = 0;  // designs of the whole study
  std::size_t designs = 0;       // designs the file holds
};

// Why files make no whole study.
enum class PartsFault {
  DifferentStudies,  // `first` and `other` hold parts of different studies
  DifferentSplits,   // ... of the study split otherwise
  WrongSize,         // `other` holds other than its part's designs
  Twice,             // `first` and `other` are the same part
  Missing,           // the parts numbered in `missing` (1-based) are in no file
};

struct PartsProblem {
  PartsFault fault;
  std::size_t first = 0, other = 0;  // indices into the parts
  std::vector<std::size_t> missing = {};
};

// The order of `parts` (indices into it) from the first part to the last,
// or why they are no whole study.
struct PartOrder {
  std::vector<std::size_t> order;
  std::optional<PartsProblem> problem;
};
PartOrder partOrder(const std::vector<PartHeader>& parts);

// The whole study from its parts, in order and checked by partOrder, ranked
// as one run ranks it.
TradeStudy joinParts(std::vector<TradeStudy> parts);

}  // namespace rf::evaluation

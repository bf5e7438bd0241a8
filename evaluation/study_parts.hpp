#pragma once

#include <cstddef>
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

// The order of `parts` (indices into it) from the first part to the last;
// empty, with `problem` naming the files, when they are no whole study:
// parts of different studies or splits, a part twice, a part missing, or a
// part holding other than its designs.
std::vector<std::size_t> partOrder(const std::vector<PartHeader>& parts, std::string& problem);

// The whole study from its parts, in order and checked by partOrder, ranked
// as one run ranks it.
TradeStudy joinParts(std::vector<TradeStudy> parts);

}  // namespace rf::evaluation

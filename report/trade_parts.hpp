#pragma once

#include <optional>
#include <string>
#include <vector>

#include "evaluation/study_parts.hpp"
#include "evaluation/trade_study.hpp"

namespace rf::report {

// A study joined from the files of its parts: from their JSON the whole
// study, from their CSV only its CSV.
struct MergedStudy {
  std::optional<evaluation::TradeStudy> study;
  std::string csv;
};

// Why the parts make no whole study, naming their files.
std::string partsProblemText(const evaluation::PartsProblem& problem, const std::vector<evaluation::PartHeader>& parts);

// Reads the part files (each a part's JSON or CSV, all of one kind) and
// joins them in order; on any file that cannot be read or is no part, or
// parts that make no whole study, `problem` says which and why.
MergedStudy mergeParts(const std::vector<std::string>& files, std::string& problem);

}  // namespace rf::report

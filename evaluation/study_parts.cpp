/*
 * Checks from their headers that several files make up one whole trade study, then joins their
 * designs into it. partOrder runs first and gives the order in which the caller must pass the
 * parts to joinParts, which makes no checks of its own. Problems come back as text naming the
 * files.
 */
#include "evaluation/study_parts.hpp"

#include <iterator>

namespace rf::evaluation {
namespace {

std::string partName(StudyPart p) { return "part " + std::to_string(p.index) + " of " + std::to_string(p.count); }

std::string mismatch(const PartHeader& first, const PartHeader& other) {
  if (first.study != other.study) return first.source + " and " + other.source + " are parts of different studies";
  if (first.part.count != other.part.count || first.studyDesigns != other.studyDesigns)
    return first.source + " is " + partName(first.part) + " but " + other.source + " " + partName(other.part);
  return {};
}

// An entry equal to count marks an absent part: at = {0, 3, 1} with count 3 gives "part 2 of 3 is
// missing".
std::string missing(const std::vector<std::size_t>& at, std::size_t count) {
  std::string list;
  std::size_t gaps = 0;
  for (std::size_t k = 0; k < count; ++k) {
    if (at[k] != count) continue;
    list += (gaps++ ? ", " : "") + std::to_string(k + 1);
  }
  return (gaps == 1 ? "part " : "parts ") + list + " of " + std::to_string(count) + (gaps == 1 ? " is" : " are") +
         " missing";
}

std::string sizeProblem(const PartHeader& p) {
  const std::size_t expected = partSpan(p.studyDesigns, p.part).size();
  if (p.designs == expected) return {};
  return p.source + " holds " + std::to_string(p.designs) + " designs, where " + partName(p.part) + " of a study of " +
         std::to_string(p.studyDesigns) + " has " + std::to_string(expected);
}

}  // namespace

std::vector<std::size_t> partOrder(const std::vector<PartHeader>& parts, std::string& problem) {
  if (parts.empty()) return {};
  const std::size_t count = parts.front().part.count;
  std::vector<std::size_t> at(count, count);  // count: not seen
  // Starts at 0, although the first part matches itself, so that its size is checked too.
  for (std::size_t i = 0; i < parts.size() && problem.empty(); ++i) {
    const PartHeader& p = parts[i];
    problem = mismatch(parts.front(), p);
    if (problem.empty()) problem = sizeProblem(p);
    if (!problem.empty()) break;
    // Needs a part index from 1 to count. More than count parts must repeat an index, and a repeat
    // ends the loop, so no accepted slot holds the not-seen mark.
    std::size_t& slot = at[p.part.index - 1];
    if (slot != count) problem = parts[slot].source + " and " + p.source + " are both " + partName(p.part);
    slot = i;
  }
  if (problem.empty() && parts.size() < count) problem = missing(at, count);
  return problem.empty() ? at : std::vector<std::size_t>{};
}

TradeStudy joinParts(std::vector<TradeStudy> parts) {
  TradeStudy study = std::move(parts.front());
  for (std::size_t i = 1; i < parts.size(); ++i) {
    std::vector<TradeDesign>& more = parts[i].designs;
    study.designs.insert(study.designs.end(), std::make_move_iterator(more.begin()),
                         std::make_move_iterator(more.end()));
  }
  // Set before ranking: the joined study is part 1 of 1, and best becomes an index into all its
  // designs.
  study.part = StudyPart{};
  study.firstDesign = 0;
  rankStudy(study);
  return study;
}

}  // namespace rf::evaluation

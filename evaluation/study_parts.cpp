/*
 * Decides from headers alone whether separately computed parts make one whole study, then joins
 * their designs and ranks them. The caller puts the parts in the order partOrder returns before
 * calling joinParts, which checks nothing itself.
 */
#include "evaluation/study_parts.hpp"

#include <iterator>

namespace rf::evaluation {
namespace {

std::optional<PartsProblem> mismatch(const std::vector<PartHeader>& parts, std::size_t i) {
  const PartHeader &first = parts.front(), &other = parts[i];
  if (first.study != other.study) return PartsProblem{PartsFault::DifferentStudies, 0, i};
  if (first.part.count != other.part.count || first.studyDesigns != other.studyDesigns)
    return PartsProblem{PartsFault::DifferentSplits, 0, i};
  // Ten designs in three parts split 3, 3 and 4, so part 3 must hold 4.
  if (other.designs != partSpan(other.studyDesigns, other.part).size())
    return PartsProblem{PartsFault::WrongSize, 0, i};
  return std::nullopt;
}

}  // namespace

PartOrder partOrder(const std::vector<PartHeader>& parts) {
  if (parts.empty()) return {};
  const std::size_t count = parts.front().part.count;
  // Slot k takes the position of part k + 1; part indices must lie in 1 to count.
  std::vector<std::size_t> at(count, count);  // count: not seen
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (std::optional<PartsProblem> problem = mismatch(parts, i)) return {{}, problem};
    std::size_t& slot = at[parts[i].part.index - 1];
    if (slot != count) return {{}, PartsProblem{PartsFault::Twice, slot, i}};
    slot = i;
  }
  // No slot was filled twice, so count parts fill them all.
  if (parts.size() == count) return {at, std::nullopt};
  PartsProblem missing{PartsFault::Missing};
  for (std::size_t k = 0; k < count; ++k) {
    if (at[k] == count) missing.missing.push_back(k + 1);
  }
  return {{}, missing};
}

TradeStudy joinParts(std::vector<TradeStudy> parts) {
  TradeStudy study = std::move(parts.front());
  for (std::size_t i = 1; i < parts.size(); ++i) {
    std::vector<TradeDesign>& more = parts[i].designs;
    study.designs.insert(study.designs.end(), std::make_move_iterator(more.begin()),
                         std::make_move_iterator(more.end()));
  }
  // Positions in designs are now study indices, as the best index set by rankStudy requires.
  study.part = StudyPart{};
  study.firstDesign = 0;
  rankStudy(study);
  return study;
}

}  // namespace rf::evaluation

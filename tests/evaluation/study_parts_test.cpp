// A study's parts: contiguous spans that cover it, put back in order from
// files in any order, and refused when they make no whole study.
#include "evaluation/study_parts.hpp"
#include "evaluation/trade_study.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using rf::evaluation::DesignSpan;
using rf::evaluation::PartHeader;
using rf::evaluation::partOrder;
using rf::evaluation::partSpan;
using rf::evaluation::StudyPart;

// Walks the parts in index order with end carrying the previous span's end, so a gap or an overlap
// fails at the part where it starts, and the last end must equal the number of designs. The case
// of 2 designs in 3 parts forces an empty part; 17 in 4 must give one span of 5 and three of 4.
TEST(StudyParts, SpansCoverTheStudyInOrderAndDifferByOneAtMost) {
  const struct {
    std::size_t designs, parts;
  } cases[] = {{0, 1}, {1, 1}, {2, 3}, {7, 3}, {17, 4}, {20, 3}, {400, 7}, {2500, 16}, {100000, 999}};
  for (const auto& c : cases) {
    // Starting smallest at the whole study and largest at zero lets the first span set both.
    std::size_t end = 0, smallest = c.designs, largest = 0;
    for (std::size_t k = 1; k <= c.parts; ++k) {
      const DesignSpan span = partSpan(c.designs, StudyPart{k, c.parts});
      EXPECT_EQ(span.first, end) << c.designs << " in " << c.parts << ", part " << k;
      end = span.end;
      smallest = std::min(smallest, span.size());
      largest = std::max(largest, span.size());
    }
    EXPECT_EQ(end, c.designs) << c.designs << " in " << c.parts;
    EXPECT_LE(largest - smallest, 1u) << c.designs << " in " << c.parts;
  }
}

// Part k of n of a study of `designs`, holding its own designs.
PartHeader header(const std::string& source, std::size_t k, std::size_t n, std::size_t designs = 17,
                  const std::string& study = "study A") {
  // The last count comes from partSpan itself, so a header is consistent unless a test alters it
  // afterwards.
  return {source, study, StudyPart{k, n}, designs, partSpan(designs, StudyPart{k, n}).size()};
}

TEST(StudyParts, FilesInAnyOrderComeBackInPartOrder) {
  const std::vector<PartHeader> parts = {header("c", 3, 4), header("a", 1, 4), header("d", 4, 4), header("b", 2, 4)};
  const rf::evaluation::PartOrder order = partOrder(parts);
  EXPECT_FALSE(order.problem);
  ASSERT_EQ(order.order.size(), 4u);
  // The order holds positions in the list given, not part numbers: here 1, 3, 0, 2, since part 1
  // is second in the list.
  for (std::size_t k = 0; k < order.order.size(); ++k) EXPECT_EQ(parts[order.order[k]].part.index, k + 1);
}

TEST(StudyParts, PartsThatMakeNoWholeStudyAreNamed) {
  using rf::evaluation::PartsFault;
  PartHeader short3 = header("p3", 3, 4);
  // One design off the span's count makes this header alone disagree with its part.
  short3.designs -= 1;
  const struct {
    std::vector<PartHeader> parts;
    PartsFault fault;
    // Positions in the list, from 0, whereas missing holds part numbers, from 1.
    std::size_t first, other;
    std::vector<std::size_t> missing;
  } cases[] = {
      {{header("p1", 1, 3), header("p3", 3, 3)}, PartsFault::Missing, 0, 0, {2}},
      {{header("p2", 2, 4), header("p4", 4, 4)}, PartsFault::Missing, 0, 0, {1, 3}},
      {{header("p1", 1, 2), header("q1", 1, 2), header("p2", 2, 2)}, PartsFault::Twice, 0, 1, {}},
      {{header("p1", 1, 2), header("p2", 2, 2, 17, "study B")}, PartsFault::DifferentStudies, 0, 1, {}},
      {{header("p1", 1, 2), header("p2", 2, 3)}, PartsFault::DifferentSplits, 0, 1, {}},
      {{header("p1", 1, 4), header("p2", 2, 4), short3, header("p4", 4, 4)}, PartsFault::WrongSize, 0, 2, {}},
  };
  for (const auto& c : cases) {
    const rf::evaluation::PartOrder order = partOrder(c.parts);
    EXPECT_TRUE(order.order.empty()) << c.parts.size();
    // Stops here when there is no problem, as the lines below dereference it.
    ASSERT_TRUE(order.problem) << c.parts.size();
    EXPECT_EQ(order.problem->fault, c.fault);
    EXPECT_EQ(order.problem->other, c.other);
    // A wrong size concerns a single header, named by other, so first is not compared for it.
    if (c.fault != PartsFault::WrongSize) {
      EXPECT_EQ(order.problem->first, c.first);
    }
    EXPECT_EQ(order.problem->missing, c.missing);
  }
}

// A best design on an end of a range that has more than one value may have
// a better one past it; one inside both ranges, or a range of one value,
// has nothing to say.
TEST(StudyRanges, BestDesignOnARangesEndIsNamed) {
  rf::evaluation::TradeStudy study;
  study.subDiameters = {8.0f, 10.0f, 12.0f};
  study.fdEntries = {0.3f, 0.4f, 0.5f};
  using Range = rf::evaluation::RangeEnd::Range;
  const struct {
    // A flat index with the f/D entries running fastest: 5 is 1 * 3 + 2, the middle subreflector
    // at the last f/D, so only the upper f/D end is named.
    std::size_t best;
    std::vector<rf::evaluation::RangeEnd> ends;
  } cases[] = {
      {4, {}},
      {0, {{Range::SubDiameter, false, 8.0f}, {Range::FdEntry, false, 0.3f}}},
      {5, {{Range::FdEntry, true, 0.5f}}},
      {7, {{Range::SubDiameter, true, 12.0f}}},
  };
  for (const auto& c : cases) {
    study.best = c.best;
    EXPECT_EQ(rf::evaluation::bestAtRangeEnds(study), c.ends) << c.best;
  }
  // With one f/D the row length falls to 1, so index 1 is the middle subreflector, 10.
  study.fdEntries = {0.5f};
  study.best = 1;
  EXPECT_TRUE(rf::evaluation::bestAtRangeEnds(study).empty());
  // A study without a best design names no ends.
  study.best.reset();
  EXPECT_TRUE(rf::evaluation::bestAtRangeEnds(study).empty());
}

}  // namespace

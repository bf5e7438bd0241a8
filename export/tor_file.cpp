/*
 * Writes the text of a TOR file in two passes over the same nodes: first a named variable holding
 * each height, then an object whose table pairs each radius with a reference to that variable. The
 * passes are joined only by the name, zsub or zmain plus the node index, so both must number the
 * nodes alike and write the index with the same digits. The diameter step is stored in the range
 * before either pass, because the radius helpers read it from there.
 */
#include "export/tor_file.hpp"

#include <string>
#include <vector>

namespace rf {
namespace {

// Enough for the largest 32-bit int, 2147483647.
constexpr int kMaxIndexDigits = 10;

int digitCount(int i) {
  int digits = 1;
  for (; i >= 10; i /= 10) ++digits;
  return digits;
}

// A layout that writes a node index in I1, together with its variants in I2
// to I10, so that every index is written with exactly as many digits as it has.
class IndexedLayout {
 public:
  // The layout must contain ",I1,", or replace throws on the failed search. Only its first
  // occurrence is widened: for width 3 it becomes ",I3,".
  explicit IndexedLayout(std::string_view oneDigitLayout) {
    const std::string source(oneDigitLayout);
    const std::size_t at = source.find(",I1,");
    byWidth_.reserve(kMaxIndexDigits);
    for (int width = 1; width <= kMaxIndexDigits; ++width) {
      std::string widened = source;
      widened.replace(at, 4, ",I" + std::to_string(width) + ",");
      byWidth_.emplace_back(widened);
    }
  }

  // Width 1 sits at position 0, so index 12, with two digits, takes entry 1.
  const Layout& forIndex(int i) const { return byWidth_[digitCount(i) - 1]; }

 private:
  std::vector<Layout> byWidth_;
};

const IndexedLayout& variableLayout(Reflector which) {
  static const IndexedLayout sub("('zsub',I1,'   real_variable',/,'(',/,'   value    : ',1P,E13.6,/,')',/)");
  static const IndexedLayout main("('zmain',I1,'   real_variable',/,'(',/,'   value    : ',1P,E13.6,/,')',/)");
  return which == Reflector::Sub ? sub : main;
}

const IndexedLayout& nodeRowLayout(Reflector which) {
  static const IndexedLayout sub("(4X,1P,E13.6,3X,'\"ref(zsub',I1,')\"')");
  static const IndexedLayout main("(4X,1P,E13.6,3X,'\"ref(zmain',I1,')\"')");
  return which == Reflector::Sub ? sub : main;
}

const Layout& objectHeaderLayout(Reflector which) {
  static const Layout sub(
      "('ring_focus_sub_reflector  spline_circ_sym_reflector',/,'(',/,"
      "'  z_offset         : \"ref(z_focal_point)\"',A3,',',/,"
      "'  length_unit      :',A3,',',/,"
      "'  nodes            : table',/,'    (')");
  static const Layout main(
      "('ring_focus_main_reflector  spline_circ_sym_reflector',/,'(',/,"
      "'  z_offset         : \"ref(z_focal_point)\"',A3,',',/,"
      "'  length_unit      :',A3,',',/,"
      "'  nodes            : table',/,'    (')");
  return which == Reflector::Sub ? sub : main;
}

// Node i's radius, start/2 + (i-1)*step/2, formed in double and rounded once.
float nodeRadius(int i, const RANGEVARS& range) {
  // The range holds diameters, hence the halves: start 10, step 4 and i = 3 give 5 + 4 = 9.
  return float(double(range.start) / 2.0 + double(i - 1) * double(range.step) / 2.0);
}

// The radius node i's height is taken at: the subreflector's from its
// radius, the main reflector's from its diameter.
float heightRadius(int i, Reflector which, const RANGEVARS& range) {
  if (which == Reflector::Sub) return nodeRadius(i, range);
  // This sum is formed in float, so the radius can differ in its last bits from the one nodeRadius
  // gives for the table.
  const float diameter = float(i - 1) * range.step + range.start;
  return diameter / 2.0f;
}

}  // namespace

void writeTorOffsetBlock(RecordSink& file) {
  static const Layout offset("('z_focal_point   real_variable',/,'(',/,'  value    : 0.0',/,')',/)");
  file.put(offset);
}

void writeTorNodes(RecordSink& file, Reflector which, const DESIGN& d, const SUBPROF& prof, RANGEVARS& range,
                   std::string_view unitLabel) {
  const auto height = [&](float r) { return which == Reflector::Sub ? prof.heightAt(r) : mainReflectorHeight(d, r); };
  writeTorNodes(file, which, height, range, unitLabel);
}

void writeTorNodes(RecordSink& file, Reflector which, const std::function<float(float)>& height, RANGEVARS& range,
                   std::string_view unitLabel) {
  static const Layout closing("('    )',/,')',/)");
  range.step = pointStep(range.start, range.stop, range.count);
  const IndexedLayout& variable = variableLayout(which);
  for (int k = 0; k < range.count; ++k) {  // k + 1 never overflows, even at INT_MAX nodes
    const int i = k + 1;
    file.put(variable.forIndex(i), i, height(heightRadius(i, which, range)));
  }
  // The unit label fills both A3 fields, after z_offset and after length_unit. With a count of
  // zero or less the loops write nothing, but this header and the closing still appear.
  file.put(objectHeaderLayout(which), unitLabel, unitLabel);
  const IndexedLayout& row = nodeRowLayout(which);
  for (int k = 0; k < range.count; ++k) {
    const int i = k + 1;
    file.put(row.forIndex(i), nodeRadius(i, range), i);
  }
  file.put(closing);
}

}  // namespace rf

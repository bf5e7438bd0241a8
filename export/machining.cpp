/*
 * Computes the rows of the subreflector machining table and supplies the layouts that print them.
 */
#include "export/machining.hpp"

#include "numeric/table_count.hpp"

namespace rf {

int machiningRowCount(const RANGEVARS& range) { return tableCount(range.start, range.stop, range.step, 1.3f); }

MachiningRow machiningRow(int i, const RANGEVARS& range, const SUBPROF& prof, float ZSUBMIN) {
  // Multiplying from the row number, rather than adding steps up, keeps rounding errors from
  // accumulating down the table.
  const float diameter = float(i - 1) * range.step + range.start;
  const float radius = diameter / 2.0f;
  return {diameter, prof.heightAt(radius) - ZSUBMIN};
}

const Layout& machiningHeader() {
  static const Layout header("(/,' Subreflector dimensions',/,'   Diameter   Depth  ')");
  return header;
}

const Layout& machiningRowLayout() {
  static const Layout row("(F10.3,F9.3,F17.3)");
  return row;
}

}  // namespace rf

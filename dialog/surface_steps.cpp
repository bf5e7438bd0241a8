#include "dialog/steps.hpp"
#include "export/machining.hpp"
#include "export/surface_table.hpp"
#include "export/tor_file.hpp"
#include "geometry/units.hpp"

namespace rf {
namespace {

const Layout kMachiningPrompt("(' Enter diameter  start,stop,step ',$)");
const Layout kCountPrompt("(' Enter diameter  start,stop,# ',$)");

}  // namespace

void machiningStep(Session& session, RunState& state) {
  RANGEVARS& range = state.range;
  session.ask(kMachiningPrompt, {range.start, range.stop, range.step});
  range.count = machiningRowCount(range);
  session.print(machiningHeader());
  for (int k = 0; k < range.count; ++k) {  // row k + 1; no overflow at INT_MAX rows
    const MachiningRow row = machiningRow(k + 1, range, state.subprof, state.design.ZSUBMIN);
    session.print(machiningRowLayout(), row.diameter, row.depth);
  }
}

void surfaceTableStep(Session& session, RunState& state, Reflector which) {
  const auto file = session.askFile();
  RANGEVARS& range = state.range;
  session.ask(kCountPrompt, {range.start, range.stop, range.count});
  writeSurfaceTable(*file, which, state.design, state.subprof, range);
  file->close();
}

void torFileStep(Session& session, RunState& state, Reflector which) {
  const auto file = session.askFile();
  session.askLengthUnits(state.LUNIT);
  writeTorOffsetBlock(*file);
  RANGEVARS& range = state.range;
  session.ask(kCountPrompt, {range.start, range.stop, range.count});
  writeTorNodes(*file, which, state.design, state.subprof, range, UNITTAB[state.LUNIT - 1].label);
  file->close();
}

}  // namespace rf

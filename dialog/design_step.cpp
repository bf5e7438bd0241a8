/*
 * Solves the geometry held in the run state and reports the outcome. A fault prints its
 * description and returns false, which makes runDesign skip the later steps; otherwise the banner
 * and the dimension report follow.
 */
#include "dialog/steps.hpp"
#include "export/dimension_report.hpp"
#include "geometry/solve_design.hpp"

namespace rf {
namespace {

const Layout kBanner(
    "(/,' Displaced axis single offset Cassegrain',/,/,' Supplement to Dravenholt by Oskebrand',/,' Main reflector focal length',F9.4,/,' Subreflector diameter:     ',F9.4,/,' Main diameter:             ',F9.4,/,' Feed half subtended angle: ',F9.2)");
const Layout kNoSolution("(' No solution for this design: ',A)");

}  // namespace

bool designStep(Session& session, RunState& state) {
  const DesignFault fault = solveDesign(state.design, state.subprof);
  if (fault != DesignFault::None) {
    session.print(kNoSolution, describeFault(fault));
    return false;
  }
  const DESIGN& d = state.design;
  // PSIE is the half angle here; feedStep doubles it for its prompt.
  session.log(kBanner, d.FOCAL, d.DSUB, d.DIAM, d.PSIE / DTR);
  session.printFields(dimensionReportLayout(), dimensionReportValues(d));
  return true;
}

}  // namespace rf

#include "dialog/steps.hpp"
#include "geometry/profile.hpp"
#include "geometry/synthesis.hpp"

namespace rf {
namespace {

const Layout kBanner(
    "(/,' Displaced axis single offset Cassegrain',/,/,' Supplement to Dravenholt by Oskebrand',/,' Main reflector focal length',F9.4,/,' Subreflector diameter:     ',F9.4,/,' Main diameter:             ',F9.4,/,' Feed half subtended angle: ',F9.2)");
const Layout kReport(
    "(' Axis offset d:             ',F9.5,/,' Effective f/D:             ',F9.5,/,' Main Vertex to feed:       ',F9.4,/,' Feed to subreflect.:       ',F9.4,/,' Main reflector depth:      ',F9.4,/,' Vertex to subr. Top:       ',F9.4,/,' Axis tilt:                 ',F9.2,/,' Ellipse 2*C:               ',F9.3,/,' Eccentricity:              ',F9.5)");
const Layout kNoSolution("(' No solution for this design: ',A)");

DesignFault solve(RunState& state) {
  const DesignFault fault = synthesize(state.design);
  if (fault != DesignFault::None) return fault;
  return buildProfile(state.design, state.subprof);
}

}  // namespace

bool designStep(Session& session, RunState& state) {
  const DesignFault fault = solve(state);
  if (fault != DesignFault::None) {
    session.print(kNoSolution, describeFault(fault));
    return false;
  }
  const DESIGN& d = state.design;
  session.log(kBanner, d.FOCAL, d.DSUB, d.DIAM, d.PSIE / DTR);
  session.print(kReport, d.AXOFF, d.FD, d.VTXFEED, d.FEEDSUB, d.DEPTH, d.VTXSUB, d.TILT / DTR, d.TWOC,
                d.ECC);
  return true;
}

}  // namespace rf

#pragma once

#include "dialog/run_state.hpp"
#include "dialog/session.hpp"
#include "export/surface_table.hpp"

namespace rf {

// The whole dialog: listing file, design loop, products. Returns when the
// focal-length question is answered with zero or less.
void runDialog(Session& session, RunState& state);

// One design after its f/D entry: false when it has no solution (the reason
// has been printed), true when the report has been printed.
bool designStep(Session& session, RunState& state);

void machiningStep(Session& session, RunState& state);
void surfaceTableStep(Session& session, RunState& state, Reflector which);
void torFileStep(Session& session, RunState& state, Reflector which);

void mappingStep(Session& session, RunState& state);
void feedStep(Session& session, RunState& state);
void uSpaceStep(Session& session, RunState& state);
void anglePatternStep(Session& session, RunState& state);
void sweepStep(Session& session, RunState& state);

}  // namespace rf

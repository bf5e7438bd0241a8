/*
 * Runs the question-and-answer session as nested loops: focal length and main diameter outside,
 * subreflector diameter and ratio inside, with one design run per inner pass. Answers and results
 * live in the shared run state, which fixes the order within a run: design, surface products,
 * aperture mapping, feeds, then the sweep.
 */
#include "dialog/steps.hpp"

namespace rf {
namespace {

const Layout kFocalPrompt(
    "(' Displaced axis single offset Cassegrain dimensions',/,' Enter main reflector focal length (0 terminates) ',$)");
const Layout kDiameterPrompt("(' Enter parabola diameter ',$)");
const Layout kSubPrompt("(' Enter subreflector diameter (.LE. 0 new f/D) ',$)");
const Layout kRatioPrompt("(' Enter effective f/D (or -feed subtended angle) ',$)");
const Layout kRatioZero("(' An f/D of 0 is neither a ratio nor an angle.')");

const Layout kMachiningQuestion("(' Output subreflector machining dimensions? ',$)");
const Layout kTicraSubQuestion("(' Ticra output of subreflector? ',$)");
const Layout kChampSubQuestion("(' CHAMP subreflector spline w/ variable Z? ',$)");
const Layout kTicraMainQuestion("(' Ticra output of main reflector? ',$)");
const Layout kChampMainQuestion("(' CHAMP main reflector spline w/ variable Z? ',$)");

const Layout kFeedQuestion("(' Aperture distribution with feed? ',$)");
const Layout kUSpaceQuestion("(' U-space pattern? ',$)");
const Layout kAngleQuestion("(' Find pattern? ',$)");
const Layout kSweepQuestion("(' Illumination losses as function of feed beamwidth? ',$)");

// Negative values pass, since the prompt takes them as minus the feed angle: 0.4 and -30 return, 0
// is asked again.
void askRatio(Session& session, DESIGN& design) {
  for (;;) {
    session.ask(kRatioPrompt, {design.FD});
    if (design.FD != 0.0f) return;
    session.show(kRatioZero);
  }
}

// The questions are independent, and a no skips just that product. Answers may come from a file,
// so a changed order would shift which answer meets which question.
void surfaceProducts(Session& session, RunState& state) {
  if (session.askYes(kMachiningQuestion)) machiningStep(session, state);
  if (session.askYes(kTicraSubQuestion)) surfaceTableStep(session, state, Reflector::Sub);
  if (session.askYes(kChampSubQuestion)) torFileStep(session, state, Reflector::Sub);
  if (session.askYes(kTicraMainQuestion)) surfaceTableStep(session, state, Reflector::Main);
  if (session.askYes(kChampMainQuestion)) torFileStep(session, state, Reflector::Main);
}

void feedLoop(Session& session, RunState& state) {
  while (session.askYes(kFeedQuestion)) {
    // Sets the losses that anglePatternStep reads, so it precedes both pattern loops. A further
    // yes to the outer question starts over with another feed.
    feedStep(session, state);
    while (session.askYes(kUSpaceQuestion)) uSpaceStep(session, state);
    while (session.askYes(kAngleQuestion)) anglePatternStep(session, state);
  }
}

void runDesign(Session& session, RunState& state) {
  if (!designStep(session, state)) return;
  surfaceProducts(session, state);
  // Prepares the aperture map that feedLoop and sweepStep both use, so it runs even when no feed
  // is wanted.
  mappingStep(session, state);
  feedLoop(session, state);
  if (session.askYes(kSweepQuestion)) sweepStep(session, state);
}

}  // namespace

void runDialog(Session& session, RunState& state) {
  DESIGN& design = state.design;
  session.openListing();
  for (;;) {
    session.ask(kFocalPrompt, {design.FOCAL});
    if (design.FOCAL <= 0.0f) break;
    session.ask(kDiameterPrompt, {design.DIAM});
    for (;;) {
      session.ask(kSubPrompt, {design.DSUB});
      // Leaves just the inner loop: the next questions are a new focal length and main diameter.
      if (design.DSUB <= 0.0f) break;
      askRatio(session, design);
      runDesign(session, state);
    }
  }
  session.closeListing();
}

}  // namespace rf

/*
 * Asks for a feed and prints what it does with the current design: losses, pattern tables and loss
 * sweeps. The steps meet only in the RunState: mappingStep prepares the aperture map that the
 * later ones take, and feedStep leaves the losses that anglePatternStep turns into directivity, so
 * mapping comes first and the feed before the patterns. Prompts and refusals go to the console
 * alone, while results are printed to the listing as well. Answers are read into that same state,
 * so a null answer keeps the value given last time.
 */
#include "analysis/feed.hpp"
#include "analysis/pattern.hpp"
#include "analysis/sweep.hpp"
#include "dialog/steps.hpp"
#include "geometry/aperture.hpp"
#include "geometry/units.hpp"
#include "numeric/table_count.hpp"

namespace rf {
namespace {

const Layout kMappingHeader("(/,' Aperture distribution calculations')");

// The closing $ leaves the record open, so that the answer is typed on the prompt's own line.
const Layout kFeedPrompt("(' Subreflector subtended angle: ',F8.3,/,' Enter beamwidth, level (dB) ',$)");
const Layout kFeedLine("(' Feed Beamwidth: ',F8.2,' Level (dB): ',F8.2)");
const Layout kLosses("(' Spillover Loss dB = ',F8.3,/,' Amplitude Taper   = ',F8.3)");
const Layout kNoPowerOnSubreflector(
    "(' A feed this narrow puts no power on the subreflector. Please give a wider beamwidth.')");

const Layout kUSpacePrompt("(' Enter U (sin(theta)*dia/wavel)  start,stop,step ',$)");
const Layout kUSpaceHeader("(' Sin(Theta)*dia/wavel  Amplitude dB')");
const Layout kUSpaceRow("(F16.4,F16.3)");

const Layout kFrequencyPrompt("(' Enter frequency (GHz) ',$)");
const Layout kFrequencyNotPositive("(' The frequency must be greater than 0.')");
const Layout kDirectivity(
    "(' Main diameter:       ',F9.3,A3,/,' Frequency (GHz):     ',F9.4,/,' Directivity:         ',F9.2,' dB without diffraction loss')");
const Layout kAnglePrompt("(' Enter angle  start,stop,step ',$)");
const Layout kNormalizedQuestion("(' Normalized pattern? ',$)");
const Layout kNoDiffraction("(/,' Without Diffraction Loss from Finite Subreflector')");
const Layout kAngleHeader("(/,' Pattern Angle  Amplitude dB')");
const Layout kAngleRow("(F12.4,F13.2)");

const Layout kKindPrompt("(' Vary: 1 beamwidth, 2 beamwidth level ',$)");
const Layout kKindOutOfRange("(' Enter 1 to vary the beamwidth or 2 to vary the level.')");
const Layout kLevelPrompt("(' Enter beamwdth level dB ',$)");
const Layout kBeamwidthRangePrompt("(' Enter feed beamwidth  start, stop, step ',$)");
const Layout kBeamwidthPrompt("(' Enter beamwidth ',$)");
const Layout kLevelRangePrompt("(' Enter beamwidth level dB  start, stop, step ',$)");
const Layout kLevelHeading("(/,' Beamwidth level dB = ',F8.2,/,' Beamwidth  Spillover  Taper Loss   Total')");
const Layout kBeamwidthHeading("(/,' Beamwidth = ',F8.2,/,' Edge Taper Spillover  Taper Loss   Total')");
const Layout kSweepRow("(F8.2,F11.3,F12.3,F10.3)");

constexpr float kTableExtra = 1.4f;

// Both pattern tables pass the same TableRange, so after 0,10,1 for one the answer ",,0.5" to the
// other changes only the step. The answer is written into `table`, so an axis must be built after
// this call.
int askTableRange(Session& session, const Layout& prompt, TableRange& table) {
  session.ask(prompt, {table.start, table.stop, table.step});
  return tableCount(table.start, table.stop, table.step, kTableExtra);
}

// A refused value is no RunError, so a script is asked again too and its next line is taken as the
// frequency.
float askFrequency(Session& session, float& FGHZ) {
  for (;;) {
    session.ask(kFrequencyPrompt, {FGHZ});
    if (FGHZ > 0.0f) return FGHZ;
    session.show(kFrequencyNotPositive);
  }
}

// The kind is 0 before the first sweep, so a slash there is refused; later it repeats the last
// choice.
int askSweepKind(Session& session, int& kind) {
  for (;;) {
    session.ask(kKindPrompt, {kind});
    if (kind == 1 || kind == 2) return kind;
    session.show(kKindOutOfRange);
  }
}

}  // namespace

void mappingStep(Session& session, RunState& state) {
  session.print(kMappingHeader);
  mapAperture(state.design, state.raymap, state.apmap);
}

void feedStep(Session& session, RunState& state) {
  FEED& feed = state.feed;
  const float PSIE = state.design.PSIE;
  for (;;) {
    // PSIE is half the subtended angle, hence the doubling: a half angle of 45 degrees is shown as
    // 90.000.
    session.ask(kFeedPrompt, {feed.FBW, feed.FLEV}, 2.0f * PSIE / DTR);
    evaluateFeed(feed, PSIE, state.apmap);
    // The losses themselves are the test of the answer, so one that is not finite never gets past
    // this step into the directivity.
    if (lossesAreFinite(feed)) break;
    session.show(kNoPowerOnSubreflector);
  }
  // The console already shows the prompt and its answer; the listing gets neither, so the values
  // are logged there.
  session.log(kFeedLine, feed.FBW, feed.FLEV);
  session.print(kLosses, feed.SPILL, feed.TAPLOSS);
  // A peak found with the previous feed is no reference for this one.
  resetUSpacePeak(state.pattern);
}

void uSpaceStep(Session& session, RunState& state) {
  TableRange& table = state.table;
  const int n = askTableRange(session, kUSpacePrompt, table);
  const TableAxis axis{table.start, table.step, n};
  PATTERN& pattern = state.pattern;
  // Covers the whole axis before any row is printed, since the rows are worked out from the
  // pattern it has been given.
  uSpaceScan(state.apmap, axis, pattern);
  session.print(kUSpaceHeader);
  for (int i = 0; i < axis.points; ++i) {
    session.print(kUSpaceRow, axis.at(i), uSpaceLevel(state.apmap, axis, i, pattern));
  }
}

void anglePatternStep(Session& session, RunState& state) {
  PATTERN& pattern = state.pattern;
  const DESIGN& d = state.design;
  askFrequency(session, pattern.FGHZ);
  session.askLengthUnits(state.LUNIT);
  // askLengthUnits returns only with 1 to 4, so unit 1 is row 0 and the index stays in range.
  const UnitRow& unit = UNITTAB[state.LUNIT - 1];
  pattern.WAVEL = wavelength(pattern.FGHZ, unit.metres);
  pattern.DIRDB = directivityDb(d.DIAM, pattern.WAVEL, state.feed.SPILL, state.feed.TAPLOSS);
  session.print(kDirectivity, d.DIAM, unit.label, pattern.FGHZ, pattern.DIRDB);
  TableRange& table = state.table;
  const int n = askTableRange(session, kAnglePrompt, table);
  const TableAxis axis{table.start, table.step, n};
  const bool normalized = session.askYes(kNormalizedQuestion);
  angleReference(state.apmap, pattern);
  if (!normalized) session.print(kNoDiffraction);
  session.print(kAngleHeader);
  for (int i = 0; i < axis.points; ++i) {
    const float theta = axis.at(i);
    session.print(kAngleRow, theta, angleLevel(state.apmap, d.DIAM, theta, !normalized, pattern));
  }
}

void sweepStep(Session& session, RunState& state) {
  SweepInputs& sweep = state.sweep;
  const int kind = askSweepKind(session, sweep.kind);
  // A reference, so that the answer lands in the state and each kind remembers its own fixed
  // value.
  float& fixed = kind == 1 ? sweep.fixedLevel : sweep.fixedBeamwidth;
  for (;;) {
    session.ask(kind == 1 ? kLevelPrompt : kBeamwidthPrompt, {fixed});
    if (kind == 1 || exponentIsFinite(fixed)) break;
    session.show(kNoPowerOnSubreflector);
  }
  // Both kinds share these three values, so a null answer after a change of kind keeps numbers
  // entered for the other quantity.
  session.ask(kind == 1 ? kBeamwidthRangePrompt : kLevelRangePrompt, {sweep.start, sweep.stop, sweep.step});
  const int rows = tableCount(sweep.start, sweep.stop, sweep.step, kTableExtra);
  session.print(kind == 1 ? kLevelHeading : kBeamwidthHeading, fixed);
  for (int k = 0; k < rows; ++k) {  // row k + 1; no overflow at INT_MAX rows
    // Worked out from the row number, not by adding steps up, so rounding does not build up: start
    // 40 and step 5 give 55 at k = 3.
    const float V = static_cast<float>(k) * sweep.step + sweep.start;
    const SweepRow row = sweepRow(kind, fixed, V, state.design.PSIE, state.apmap, state.feed);
    session.print(kSweepRow, row.value, row.spill, row.taper, row.total);
  }
}

}  // namespace rf

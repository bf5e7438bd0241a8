/*
 * Dialog steps that ask for a diameter range and hand it, with the design and its subreflector
 * profile, to the table writers. All three steps work on state.range, so a start and stop entered
 * in one are still there when another asks.
 */
#include "dialog/steps.hpp"
#include "export/machining.hpp"
#include "package/design_package.hpp"

namespace rf {
namespace {

const Layout kMachiningPrompt("(' Enter diameter  start,stop,step ',$)");
const Layout kCountPrompt("(' Enter diameter  start,stop,# ',$)");

// The session as a sink: each record printed to the listing and the console.
class PrintedRecords : public RecordSink {
 public:
  explicit PrintedRecords(Session& session) : session_(session) {}
  void write(const Record& record) override { session_.printRecord(record); }

 private:
  Session& session_;
};

}  // namespace

void machiningStep(Session& session, RunState& state) {
  RANGEVARS& range = state.range;
  session.ask(kMachiningPrompt, {range.start, range.stop, range.step});
  PrintedRecords printed(session);
  writeMachiningTable(printed, range, state.subprof, state.design.ZSUBMIN);
}

void surfaceTableStep(Session& session, RunState& state, Reflector which) {
  const auto file = session.askFile();
  RANGEVARS& range = state.range;
  session.ask(kCountPrompt, {range.start, range.stop, range.count});
  writeSurfaceTableFile(*file, which, state.design, state.subprof, range);
}

void torFileStep(Session& session, RunState& state, Reflector which) {
  const auto file = session.askFile();
  session.askLengthUnits(state.LUNIT);
  // askLengthUnits has left LUNIT at 1 to 4, so the index is 0 to 3; unit 3 (mm) takes entry 2.
  writeTorFile(*file, which, state.design, state.subprof, kLengthUnits[static_cast<std::size_t>(state.LUNIT - 1)],
               [&]() -> RANGEVARS& {
                 // Asked when writeTorFile calls back, not before; returning a reference keeps the
                 // range in the run state.
                 session.ask(kCountPrompt, {state.range.start, state.range.stop, state.range.count});
                 return state.range;
               });
}

}  // namespace rf

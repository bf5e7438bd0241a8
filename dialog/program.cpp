#include "dialog/program.hpp"

#include <exception>
#include <memory>

#include "dialog/steps.hpp"
#include "layout/run_error.hpp"

namespace rf {
namespace {

int fault(std::ostream& errors, const char* what) {
  errors << "ringfocus: " << what << "\n" << std::flush;
  return kFaultStatus;
}

}  // namespace

int runProgram(ConsoleOut& console, InputReader& input, std::ostream& errors, Answerer answerer) {
  try {
    Session session(console, input, errors, answerer);
    auto state = std::make_unique<RunState>();
    runDialog(session, *state);
    console.message("Stop - Program terminated.");
    console.finish();
    return 0;
  } catch (const RunError& error) {
    try {
      console.finish();  // on a terminal, the report starts on a line of its own
    } catch (const RunError&) {
      // The console itself failed; the report below is all that can be said.
    }
    return fault(errors, error.what());
  } catch (const std::exception& error) {
    return fault(errors, error.what());
  }
}

}  // namespace rf

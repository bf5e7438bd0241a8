#pragma once

#include <ostream>

#include "dialog/console_out.hpp"
#include "dialog/input.hpp"
#include "dialog/session.hpp"

namespace rf {

// Exit status of a run that ended on a fault.
inline constexpr int kFaultStatus = 2;

// Runs the whole program on `console` and `input`, answered by `answerer`:
// the listing file, the design loop and the closing words. Returns the exit
// status, 0 after the closing words; a fault ends the run with kFaultStatus
// and is reported on `errors` as "ringfocus: <fault>", where notices go too.
int runProgram(ConsoleOut& console, InputReader& input, std::ostream& errors, Answerer answerer);

}  // namespace rf

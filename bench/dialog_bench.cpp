// Every per-row product of the dialog as the real step prints it: rendered,
// written to the listing and to the console (both /dev/null here), answers
// read from a string. Target: no heap allocation per row. A step is run with
// two row counts; the difference in allocations over the difference in rows
// is what each row allocates, whatever the step allocates once.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "bench/bench_support.hpp"
#include "dialog/steps.hpp"

namespace rf::bench {
namespace {

using Step = std::function<void(Session&, RunState&)>;

// A session over /dev/null with the worked feed in its state.
class DialogRig {
 public:
  DialogRig()
      : fd_(::open("/dev/null", O_WRONLY)),
        console_(fd_, false),
        input_(in_),
        session_(console_, input_, std::cerr, Answerer::Script) {
    answer("/dev/null\n");
    session_.openListing();
    const WorkedFeed w = workedFeed();
    state_->design = w.d;
    state_->subprof = w.prof;
    state_->raymap = w.map;
    state_->apmap = w.ap;
    state_->feed = w.feed;
  }
  ~DialogRig() {
    session_.closeListing();
    if (fd_ >= 0) ::close(fd_);
  }
  DialogRig(const DialogRig&) = delete;
  DialogRig& operator=(const DialogRig&) = delete;

  void answer(const std::string& answers) {
    in_.clear();
    in_.str(answers);
  }
  // Runs the step on the answers and returns the allocations it made.
  long run(const Step& step, const std::string& answers) {
    answer(answers);
    const long before = allocationCount();
    step(session_, *state_);
    return allocationCount() - before;
  }

 private:
  int fd_;
  ConsoleOut console_;
  std::istringstream in_;
  InputReader input_;
  Session session_;
  std::unique_ptr<RunState> state_ = std::make_unique<RunState>();
};

struct StepCase {
  Step step;
  std::string answers;       // answers of the full-size table
  int rows;                  // its rows
  std::string shortAnswers;  // the same table with fewer rows
  int shortRows;
};

void dialogStep(benchmark::State& state, const StepCase& c) {
  DialogRig rig;
  rig.run(c.step, c.answers);  // the buffers grow to their final size
  const long full = rig.run(c.step, c.answers);
  const long shorter = rig.run(c.step, c.shortAnswers);
  for (auto _ : state) {
    state.PauseTiming();
    rig.answer(c.answers);
    state.ResumeTiming();
    rig.run(c.step, c.answers);
  }
  state.SetItemsProcessed(state.iterations() * c.rows);
  state.counters["rows"] = c.rows;
  reportTarget(state, static_cast<double>(full - shorter) / (c.rows - c.shortRows), 0.0);
}

void surfaceSub(Session& s, RunState& r) { surfaceTableStep(s, r, Reflector::Sub); }
void surfaceMain(Session& s, RunState& r) { surfaceTableStep(s, r, Reflector::Main); }
void torSub(Session& s, RunState& r) { torFileStep(s, r, Reflector::Sub); }
void torMain(Session& s, RunState& r) { torFileStep(s, r, Reflector::Main); }
void uSpace(Session& s, RunState& r) {
  resetUSpacePeak(r.pattern);
  uSpaceStep(s, r);
}

BENCHMARK_CAPTURE(dialogStep, Machining, StepCase{machiningStep, "0 10 0.005\n", 2001, "0 10 0.01\n", 1001})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(dialogStep, SurfaceTableSub,
                  StepCase{surfaceSub, "/dev/null\n0 10 999\n", 999, "/dev/null\n0 10 500\n", 500})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(dialogStep, SurfaceTableMain,
                  StepCase{surfaceMain, "/dev/null\n10 100 999\n", 999, "/dev/null\n10 100 500\n", 500})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(dialogStep, TorFileSub,
                  StepCase{torSub, "/dev/null\n1\n0 10 999\n", 999, "/dev/null\n1\n0 10 500\n", 500})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(dialogStep, TorFileMain,
                  StepCase{torMain, "/dev/null\n1\n10 100 999\n", 999, "/dev/null\n1\n10 100 500\n", 500})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(dialogStep, USpaceTable, StepCase{uSpace, "0 5 0.0025\n", 2001, "0 2.5 0.0025\n", 1001})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(dialogStep, USpaceTableTwoPasses, StepCase{uSpace, "0 7.5 0.0025\n", 3001, "0 2.5 0.0025\n", 1001})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(dialogStep, AngleTable,
                  StepCase{anglePatternStep, "10\n1\n0 90 0.045\ny\n", 2001, "10\n1\n0 45 0.045\ny\n", 1001})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(dialogStep, LossSweep, StepCase{sweepStep, "1\n10\n40 200 0.1\n", 1601, "1\n10\n40 120 0.1\n", 801})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rf::bench

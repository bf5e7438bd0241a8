// Runs the benchmarks, then lists every target with its measured value.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct TargetResult {
  std::string name;
  double measured, limit;
};

// The console report, plus a closing list of the runs that checked a target
// (those with the counters `measured` and `limit`).
class TargetReporter : public benchmark::ConsoleReporter {
 public:
  TargetReporter() : ConsoleReporter(OO_None) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const auto measured = run.counters.find("measured");
      const auto limit = run.counters.find("limit");
      if (run.error_occurred || measured == run.counters.end() || limit == run.counters.end()) continue;
      // Of repeated runs, the median stands for them all.
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      targets_.push_back({run.benchmark_name(), measured->second.value, limit->second.value});
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::ostream& out = GetOutputStream();
    out << "\nTargets (measured against limit):\n"
        << "  2001-point pattern table / its 402,201 BESSJ0 calls: at most 1.3\n"
        << "  heap allocations per row of a dialog step: 0\n";
    for (const TargetResult& t : targets_) {
      char line[160];
      std::snprintf(line, sizeof line, "  %-48s %6.3f  limit %4.2f  %s\n", t.name.c_str(), t.measured, t.limit,
                    t.measured <= t.limit ? "met" : "MISSED");
      out << line;
    }
  }

 private:
  std::vector<TargetResult> targets_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TargetReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

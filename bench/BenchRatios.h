// Benchmarks measured against a baseline of the same run: the console table as usual, then each
// figure as a multiple of its baseline, printed by the caller from the real times per iteration.
//
//   int main(int argc, char** argv) {
//     return bench::RunWithRatios(argc, argv, [](const bench::Seconds& s) { ... });
//   }
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bench {

// Real time per iteration in seconds, by benchmark name.
using Seconds = std::map<std::string, double>;

class TimesReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration && !r.error_occurred)
        seconds_[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  const Seconds& seconds() const { return seconds_; }

 private:
  Seconds seconds_;
};

// Runs the benchmarks named on the command line, then hands the times to `ratios`.
inline int RunWithRatios(int argc, char** argv, const std::function<void(const Seconds&)>& ratios) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  ratios(reporter.seconds());
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench

// For benchmarks measured against a baseline in the same run: a console reporter that keeps each
// benchmark's real time per iteration and, after the usual table, hands them to a summary that
// prints figures as multiples of their baselines.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// Real time per iteration in each benchmark's own time unit, by benchmark name (only ratios of
// benchmarks of one unit are meaningful); the median of the repetitions when the benchmarks ran
// repeatedly (--benchmark_repetitions, alternated with --benchmark_enable_random_interleaving).
using Seconds = std::map<std::string, double>;
using Summary = std::function<void(const Seconds&)>;

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  explicit RatioReporter(Summary summary) : summary_(std::move(summary)) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.error_occurred) continue;
      if (r.run_type == Run::RT_Iteration)
        rounds_[r.benchmark_name()].push_back(r.GetAdjustedRealTime());
      else if (r.aggregate_name == "median")  // the rounds themselves may not be reported
        medians_[r.run_name.str()] = r.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    Seconds seconds = medians_;
    for (auto& [name, times] : rounds_) {
      std::sort(times.begin(), times.end());
      const size_t n = times.size();
      seconds.try_emplace(name, n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2);
    }
    summary_(seconds);
  }

 private:
  Summary summary_;
  std::map<std::string, std::vector<double>> rounds_;
  Seconds medians_;
};

// Prints `name` as a multiple of `plain` when both ran, with the goal beside it when one is given.
inline void PrintRatio(const Seconds& seconds, const std::string& name, const std::string& plain,
                       const std::string& goal = {}) {
  const auto a = seconds.find(name), b = seconds.find(plain);
  if (a == seconds.end() || b == seconds.end() || b->second <= 0) return;
  std::printf("%-24s %8.2fx %s%s%s\n", name.c_str(), a->second / b->second, plain.c_str(),
              goal.empty() ? "" : "  (goal: ", goal.empty() ? "" : (goal + ")").c_str());
}

// The body of a benchmark program's main: runs the registered benchmarks, then the summary.
inline int RunWithSummary(int argc, char** argv, Summary summary) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter(std::move(summary));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench

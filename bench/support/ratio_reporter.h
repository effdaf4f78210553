// For benchmarks measured against a baseline in the same run: a console reporter that keeps each
// benchmark's real time per iteration and, after the usual table, hands them to a summary that
// prints figures as multiples of their baselines.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// Real time per iteration in each benchmark's own time unit, by benchmark name (only ratios of
// benchmarks of one unit are meaningful); the median of the repetitions when the benchmarks ran
// repeatedly (--benchmark_repetitions or Repetitions(), alternated with
// --benchmark_enable_random_interleaving). The name is the function's with its arguments
// ("BM_Fill/20000"), without what the run's settings add ("/repeats:3", "/manual_time").
using Seconds = std::map<std::string, double>;
using Summary = std::function<void(const Seconds&)>;

inline std::string SummaryName(const benchmark::BenchmarkReporter::Run& r) {
  const benchmark::BenchmarkName& n = r.run_name;
  return n.args.empty() ? n.function_name : n.function_name + "/" + n.args;
}

// Set when the summary could not find a figure that it prints a goal for; the program then fails.
inline bool& FigureMissing() {
  static bool missing = false;
  return missing;
}

// Whether this run's --benchmark_filter selects `name` (so that its figure is owed).
inline bool Selected(const std::string& name) {
  std::string filter = benchmark::GetBenchmarkFilter();
  if (filter.empty() || filter == "all") return true;
  const bool negative = filter.front() == '-';
  if (negative) filter.erase(0, 1);
  try {
    return std::regex_search(name, std::regex(filter, std::regex::extended)) != negative;
  } catch (const std::regex_error&) {
    return true;  // a filter this cannot read: every figure owed
  }
}

// Reports a figure with a goal that the run owes but does not have, and marks the run failed.
inline void ReportMissing(const std::string& name, const std::string& goal) {
  std::fprintf(stderr, "%-24s no figure for its goal (%s): it did not run or it failed\n",
               name.c_str(), goal.c_str());
  std::printf("%-24s MISSING (goal: %s)\n", name.c_str(), goal.c_str());
  FigureMissing() = true;
}

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  explicit RatioReporter(Summary summary) : summary_(std::move(summary)) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.error_occurred) continue;
      if (r.run_type == Run::RT_Iteration)
        rounds_[SummaryName(r)].push_back(r.GetAdjustedRealTime());
      else if (r.aggregate_name == "median")  // the rounds themselves may not be reported
        medians_[SummaryName(r)] = r.GetAdjustedRealTime();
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
// A figure with a goal that this run selected but could not measure fails the run.
inline void PrintRatio(const Seconds& seconds, const std::string& name, const std::string& plain,
                       const std::string& goal = {}) {
  const auto a = seconds.find(name), b = seconds.find(plain);
  if (a == seconds.end() || b == seconds.end() || b->second <= 0) {
    if (!goal.empty() && (Selected(name) || Selected(plain))) ReportMissing(name, goal);
    return;
  }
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
  return FigureMissing() ? 1 : 0;
}

}  // namespace bench

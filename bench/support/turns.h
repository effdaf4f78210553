// A piece of work and its baseline taking turns, a batch of each per round and each batch timed
// alone, so that both meet the machine as it is at the time: run apart, the two met this machine
// at speeds that differ by half from one run to the next. The benchmark's time is the work's
// batch (register it with UseManualTime and a fixed number of iterations, the rounds); its ratio
// is the median of the rounds' ratios.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "ratio_reporter.h"

namespace bench {

// The rounds' ratios, by name; a benchmark run again (repetitions) adds its rounds.
inline std::map<std::string, std::vector<double>>& TurnRatios() {
  static std::map<std::string, std::vector<double>> ratios;
  return ratios;
}

// `afterWork` runs after each batch of the work, untimed (to free what it made, say); `between`
// runs before each batch of either, untimed: other work that a user's machine does between two
// loads or drawings (bench::OtherFileWork, say), so that neither side meets the caches that the
// batch before it left.
template <class Work, class Baseline, class AfterWork = void (*)(), class Between = void (*)()>
void TakeTurns(
    benchmark::State& state, const std::string& name, int batch, Work&& work, Baseline&& baseline,
    AfterWork&& afterWork = [] {}, Between&& between = [] {}) {
  std::vector<double>& ratios = TurnRatios()[name];
  // A smoke run (VDK_BENCH_SMOKE set) runs the other work in its first rounds only.
  static const bool smoke = std::getenv("VDK_BENCH_SMOKE") != nullptr;
  int batches = 0;
  const auto timed = [batch, &between, &batches](auto& run) {
    if (!smoke || batches++ < 4) between();
    const auto from = std::chrono::steady_clock::now();
    for (int k = 0; k < batch; ++k) run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
  };
  bool workFirst = true;
  for (auto _ : state) {
    double worked, based;
    if (workFirst) {
      worked = timed(work);
      afterWork();
      based = timed(baseline);
    } else {
      based = timed(baseline);
      worked = timed(work);
      afterWork();
    }
    workFirst = !workFirst;
    state.SetIterationTime(worked);
    if (based > 0) ratios.push_back(worked / based);
  }
}

// Prints the median ratio of `name`'s rounds, when it ran, with what it is a multiple of and the
// goal; rounds owed but missing fail the run.
inline void PrintTurns(const std::string& name, const std::string& baseline,
                       const std::string& goal) {
  const auto found = TurnRatios().find(name);
  if (found == TurnRatios().end() || found->second.empty()) {
    if (Selected(name)) ReportMissing(name, goal);
    return;
  }
  std::vector<double> ratios = found->second;
  std::sort(ratios.begin(), ratios.end());
  const size_t n = ratios.size();
  const double median = n % 2 ? ratios[n / 2] : (ratios[n / 2 - 1] + ratios[n / 2]) / 2;
  std::printf("%-24s %8.2fx %s  (goal: %s; taking turns, median of %zu rounds)\n", name.c_str(),
              median, baseline.c_str(), goal.c_str(), n);
}

}  // namespace bench

// Start-up to the first window: the program (bench_startup_program, composed as main() composes
// it, with its run-time libraries) beside a bare QMainWindow (bench_startup_bare), each started
// as a process of its own that ends at its first window's first paint, offscreen unless
// QT_QPA_PLATFORM names another platform; the two take turns (goal: the program within 1.5x).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "ratio_reporter.h"
#include "turns.h"

extern char** environ;

namespace {

// Starts `program` of this folder and waits for its end; false when it did not end well.
bool StartAndWait(const std::string& program) {
  const std::string path = QCoreApplication::applicationDirPath().toStdString() + "/" + program;
  char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
  pid_t pid = -1;
  if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
  int status = 0;
  return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_StartToFirstWindow(benchmark::State& state) {
  QTemporaryDir home;
  if (!home.isValid()) {
    state.SkipWithError("no folder for the program's settings");
    return;
  }
  qputenv("VDKVIEW_HOME", home.path().toUtf8());
  qputenv("VDKVIEW_DDE_SOCKET", (home.path() + "/remote.sock").toUtf8());
  qputenv("VDKVIEW_UNATTENDED", "1");
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The first starts make the settings and fill the page cache.
  for (int k = 0; k < 2; ++k)
    if (!StartAndWait("bench_startup_program") || !StartAndWait("bench_startup_bare")) {
      state.SkipWithError("a start did not reach its first window");
      return;
    }
  // The bare window's own time beside the program's (the benchmark's time).
  std::chrono::duration<double, std::milli> bare{0};
  int bareStarts = 0;
  bench::TakeTurns(
      state, "BM_StartToFirstWindow", 1,
      [&] {
        if (!StartAndWait("bench_startup_program")) state.SkipWithError("the program failed");
      },
      [&] {
        const auto from = std::chrono::steady_clock::now();
        if (!StartAndWait("bench_startup_bare")) state.SkipWithError("the bare window failed");
        bare += std::chrono::steady_clock::now() - from;
        ++bareStarts;
      });
  if (bareStarts > 0) state.counters["bare_ms"] = bare.count() / bareStarts;
}
BENCHMARK(BM_StartToFirstWindow)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  return bench::RunWithSummary(argc, argv, [](const bench::Seconds&) {
    bench::PrintTurns("BM_StartToFirstWindow", "a bare QMainWindow", "at most 1.5x");
  });
}

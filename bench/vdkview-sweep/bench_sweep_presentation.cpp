// A sweep window of four sweeps of the spectrum fixture, their traces resampled to 1201 points
// (the drawing library's largest trace), drawn at 1600 x 1000 through the program's pipeline: once
// with the setup, results and marker panes, the header, the footer and six markers, and once with
// all of them off (panes and markers switched off, the header and footer hooks taken away), in the
// same run. The summary prints the first as a multiple of the second (goal: within 3x).
#include <benchmark/benchmark.h>

#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "modules/instrument/datasetViewer.h"
#include "modules/sweep/displaySweep.h"
#include "modules/sweep/libs.h"
#include "modules/sweep/markers.h"
#include "modules/sweep/pictBox.h"
#include "modules/sweep/sweepIni.h"
#include "modules/sweep/swpWindow.h"
#include "program/Program.h"
#include "qt_ratio_main.h"
#include "sweep_bench_program.h"

namespace {

using namespace vdk;

constexpr int kWidth = 1600;
constexpr int kHeight = 1000;
constexpr int32_t kPoints = 1201;

using bench::BoxView;
using bench::Config;
using bench::Fixtures;

// The series resampled linearly onto kPoints samples in a new block (the register frees it).
template <class Gen>
bool Resample(const Gen& gen, SwpYserie& s) {
  const int32_t n = s.pointCount;
  if (n < 2 || s.samples == 0) return false;
  std::vector<double> old(static_cast<size_t>(n));
  const void* from = gen.GenElemsLock(&s.samples);
  if (!from) return false;
  std::memcpy(old.data(), from, old.size() * sizeof(double));
  gen.GenElemsUnlock(&s.samples);
  GenElems block = 0;
  if (gen.GenElemsAlloc(&block, kPoints, sizeof(double), 0) != 0) return false;
  auto* to = static_cast<double*>(gen.GenElemsLock(&block));
  if (!to) {
    gen.GenElemsFree(&block);
    return false;
  }
  for (int32_t i = 0; i < kPoints; ++i) {
    const double t = static_cast<double>(i) * (n - 1) / (kPoints - 1);
    const auto k = static_cast<size_t>(std::floor(t));
    const size_t next = std::min(k + 1, old.size() - 1);
    to[i] = old[k] + (old[next] - old[k]) * (t - static_cast<double>(k));
  }
  gen.GenElemsUnlock(&block);
  gen.GenElemsFree(&s.samples);
  s.samples = block;
  s.pointCount = kPoints;
  return true;
}

// The program with its libraries and one window of four sweeps of 1201 points.
struct FourSweeps {
  FourSweeps() : program(Config(home.path()), true) {
    Workspace& shell = program.shell;
    if (!bench::PrepareForDrawing(program, home.path())) return;
    shell.win.setHost(nullptr);
    const QString file = Fixtures() + "/spectrum.set";
    if (!viewer.DvReadDataset(file, -1)) return;
    int16_t id = viewer.DvWinId;
    int16_t status = 0;
    medax.LoadFile(status, file);
    int16_t last = shell.swp.SwGetFirstSweep(id);
    for (int k = 0; k < 3 && status == 0; ++k) {
      int16_t sw = shell.swp.SwAddSweep(id, last, false);
      int16_t rg = shell.swp.SwRgInit(sw);
      bool first = false, second = true;
      SwCopyDatasetToSweeps(shell.swp, shell.lang, viewer, first, second, rg, sw, id, true, status);
      last = sw;
    }
    medax.UnloadFile();
    if (status != 0 || shell.swp.SwGetNrOfSweeps(id) != 4) return;
    const auto& gen = shell.libs.kxgen().api();
    for (int16_t sw : shell.swp.chainOfWindow(id)) {
      SwpSwRg& rg = shell.swp.regOfSweep(sw)->SwRgTab;
      if (!Resample(gen, rg.trace1)) return;
      Resample(gen, rg.trace2);
      rg.xStep = (rg.xLast - rg.xFirst) / (kPoints - 1);
    }
    viewer.DvAdaptToDataset();
    shell.win.WinSetDrawEnabled(id, true);
    winId = id;
  }

  // Panes, markers, header and footer on or off.
  void Present(bool on) {
    Workspace& shell = program.shell;
    SwpWin& rec = *shell.swp.win(winId);
    rec.showStatusPane = on ? 1 : 0;
    rec.showResultsPane = on ? 1 : 0;
    rec.showMarkers = on ? 2 : 0;
    for (int16_t k = 1; k <= kMarkers; ++k) SwSetMarkerEnabled(shell.swp, winId, k, on);
    Neighbours& nb = shell.nb;
    if (!on) {
      nb.SwHdInit = nullptr;
      nb.SwFtInit = nullptr;
      nb.SwHdDraw = nullptr;
      nb.SwFtDraw = nullptr;
      nb.SwHdGetHeight = nullptr;
      nb.SwFtGetHeight = nullptr;
      nb.SwHdGetWidthNeed = nullptr;
      nb.SwFtGetWidthNeed = nullptr;
    }
  }

  QTemporaryDir home;
  Program program;
  MedaxDatasetLibrary medax{program.shell.libs};
  DatasetViewer viewer{program.shell.swp, program.shell.win,  program.shell.msg,
                       program.shell.prj, program.shell.lang, medax};
  int16_t winId = 0;
};

void DrawWindow(benchmark::State& state, bool present) {
  FourSweeps w;
  if (w.winId == 0) {
    state.SkipWithError("the fixture could not be opened into four sweeps of 1201 points");
    return;
  }
  w.Present(present);
  Workspace& shell = w.program.shell;
  KxswpDrawLibrary lib(shell.libs);
  SweepDraw draw{shell.swp, lib, shell.lang, shell.str};
  BoxView view{kWidth, kHeight};
  SweepScreen screen(draw, shell.win, shell.msg, shell.descr, view);
  for (auto _ : state) {
    if (!screen.DrawSweepWindow(w.winId, true)) {
      state.SkipWithError("drawing failed");
      return;
    }
    benchmark::ClobberMemory();
  }
  state.counters["sweeps"] = shell.swp.SwGetNrOfSweeps(w.winId);
  state.counters["points"] =
      shell.swp.regOfSweep(shell.swp.SwGetFirstSweep(w.winId))->SwRgTab.trace1.pointCount;
  state.counters["markers"] = SwGetNrOfMarkers(shell.swp, w.winId);
  // The heights of the setup, results and marker panes as laid out (0 when off).
  const SwpSwWin& sw = *shell.swp.swWinOfWindow(w.winId);
  state.counters["panes_px"] = (sw.paneRectC.bottom - sw.paneRectC.top) +
                               (sw.paneRectD.bottom - sw.paneRectD.top) +
                               (sw.paneRectE.bottom - sw.paneRectE.top);
}

void BM_FourSweepsWithPresentation(benchmark::State& state) {
  DrawWindow(state, true);
}
BENCHMARK(BM_FourSweepsWithPresentation)->Unit(benchmark::kMicrosecond);

void BM_FourSweepsBare(benchmark::State& state) {
  DrawWindow(state, false);
}
BENCHMARK(BM_FourSweepsBare)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunQtWithSummary(argc, argv, [](const bench::Seconds& s) {
    bench::PrintRatio(s, "BM_FourSweepsWithPresentation", "BM_FourSweepsBare", "within 3x");
  });
}

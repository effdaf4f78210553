// The spectrum fixture of the dataset library opened into a sweep window and its graph drawn at
// the window's reference size (792 x 560) through the program's drawing pipeline, beside a bare
// QPainter polyline of the same trace's points in an image of that size, in the same run; the
// summary prints the drawing as a multiple of the polyline, the two taking turns (goal: within
// 3x). The fixture is also opened into a window of the main window and drawn (open + draw),
// beside a bare Qt window of the same size made and shown with one polyline of the trace's 631
// points, the two taking turns (goal: within 3x offscreen, where the window is laid out once,
// drawn once and its picture converted once; under X11 a figure); and shown windows' graphs are
// repainted without a new drawing (as opened, after a resize, maximised, 2 to 16 tiled), beside
// bare windows painting kept images of the same sizes (goal: within 1.5x). These run offscreen
// unless QT_QPA_PLATFORM names another platform (xcb under Xvfb). A benchmark opens 100 sweep
// windows of 4 sweeps each on the main window offscreen and reports the resident memory of the
// whole process and the part the windows take (goal: 300 MB at most for the process); it is a
// figure, not a check.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "forms/sweep/MdiWindowHost.h"
#include "modules/instrument/datasetViewer.h"
#include "modules/sweep/displaySweep.h"
#include "modules/sweep/layout.h"
#include "modules/sweep/libs.h"
#include "modules/sweep/pictBox.h"
#include "modules/sweep/sweepIni.h"
#include "modules/sweep/swpWindow.h"
#include "other_drawing.h"
#include "program/Program.h"
#include "qt_ratio_main.h"
#include "sweep_bench_program.h"
#include "turns.h"

namespace {

using namespace vdk;

constexpr int kWidth = 792;
constexpr int kHeight = 560;

using bench::BoxView;
using bench::Config;
using bench::Fixtures;

// The program composed with its libraries; message boxes answer themselves.
struct Composed {
  Composed() : program(Config(home.path()), true) {
    ok = bench::PrepareForDrawing(program, home.path());
  }
  QTemporaryDir home;
  Program program;
  bool ok = false;
};

struct Opened {
  Composed c;
  MedaxDatasetLibrary medax{c.program.shell.libs};
  DatasetViewer viewer{c.program.shell.swp, c.program.shell.win,  c.program.shell.msg,
                       c.program.shell.prj, c.program.shell.lang, medax};
  int16_t winId = 0;
};

// Opens the spectrum fixture into a new window slot; 0 when it could not.
int16_t OpenSpectrum(DatasetViewer& viewer) {
  if (!viewer.DvReadDataset(Fixtures() + "/spectrum.set", -1)) return 0;
  viewer.DvAdaptToDataset();
  return viewer.DvWinId;
}

// The spectrum fixture opened and drawn without a form: the pipeline into one box of the
// reference size.
struct DrawnSpectrum {
  Opened o;
  std::unique_ptr<KxswpDrawLibrary> lib;
  std::unique_ptr<SweepDraw> draw;
  BoxView view{kWidth, kHeight};
  std::unique_ptr<SweepScreen> screen;

  // False when the fixture could not be opened.
  bool open() {
    Workspace& shell = o.c.program.shell;
    shell.win.setHost(nullptr);
    o.winId = o.c.ok ? OpenSpectrum(o.viewer) : int16_t{0};
    if (o.winId == 0) return false;
    lib = std::make_unique<KxswpDrawLibrary>(shell.libs);
    draw = std::make_unique<SweepDraw>(SweepDraw{shell.swp, *lib, shell.lang, shell.str});
    screen = std::make_unique<SweepScreen>(*draw, shell.win, shell.msg, shell.descr, view);
    shell.win.WinSetDrawEnabled(o.winId, true);
    return true;
  }
};

void BM_DrawSpectrumWindow(benchmark::State& state) {
  DrawnSpectrum d;
  if (!d.open()) {
    state.SkipWithError("the spectrum fixture could not be opened");
    return;
  }
  SweepScreen& screen = *d.screen;
  const int16_t winId = d.o.winId;
  for (auto _ : state) {
    if (!screen.DrawSweepWindow(winId, true)) {
      state.SkipWithError("drawing failed");
      return;
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawSpectrumWindow)->Unit(benchmark::kMicrosecond);

// A bare polyline over a cleared image.
void PaintPolyline(QImage& image, const QPolygonF& line) {
  image.fill(Qt::white);
  QPainter p(&image);
  p.setPen(Qt::blue);
  p.drawPolyline(line);
  p.end();
  benchmark::ClobberMemory();
}

// The same trace's points as a bare polyline over a cleared image of the same size.
void BM_PolylineOfTheTrace(benchmark::State& state) {
  Opened o;
  Workspace& shell = o.c.program.shell;
  shell.win.setHost(nullptr);
  o.winId = o.c.ok ? OpenSpectrum(o.viewer) : int16_t{0};
  const Register* reg =
      o.winId ? shell.swp.regOfSweep(shell.swp.SwGetFirstSweep(o.winId)) : nullptr;
  if (!reg || reg->SwRgTab.trace1.pointCount <= 1) {
    state.SkipWithError("the spectrum fixture could not be opened");
    return;
  }
  SwpYserie series = reg->SwRgTab.trace1;
  const int32_t n = series.pointCount;
  std::vector<double> y(static_cast<size_t>(n));
  const auto& gen = shell.libs.kxgen().api();
  std::memcpy(y.data(), gen.GenElemsLock(&series.samples), y.size() * sizeof(double));
  gen.GenElemsUnlock(&series.samples);
  const double lo = -120, hi = 0;
  QPolygonF line;
  for (int32_t i = 0; i < n; ++i)
    line << QPointF(40.0 + 700.0 * i / (n - 1),
                    40.0 + 460.0 * (hi - y[static_cast<size_t>(i)]) / (hi - lo));
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  for (auto _ : state) PaintPolyline(image, line);
  state.counters["points"] = n;
}
BENCHMARK(BM_PolylineOfTheTrace)->Unit(benchmark::kMicrosecond);

// The fixture's trace as a polyline over the plot of a box of the reference size.
QPolygonF TraceLine(Opened& o) {
  Workspace& shell = o.c.program.shell;
  const Register* reg =
      o.winId ? shell.swp.regOfSweep(shell.swp.SwGetFirstSweep(o.winId)) : nullptr;
  QPolygonF line;
  if (!reg || reg->SwRgTab.trace1.pointCount <= 1) return line;
  SwpYserie series = reg->SwRgTab.trace1;
  const int32_t n = series.pointCount;
  std::vector<double> y(static_cast<size_t>(n));
  const auto& gen = shell.libs.kxgen().api();
  std::memcpy(y.data(), gen.GenElemsLock(&series.samples), y.size() * sizeof(double));
  gen.GenElemsUnlock(&series.samples);
  const double lo = -120, hi = 0;
  for (int32_t i = 0; i < n; ++i)
    line << QPointF(40.0 + 700.0 * i / (n - 1),
                    40.0 + 460.0 * (hi - y[static_cast<size_t>(i)]) / (hi - lo));
  return line;
}

// The drawing held to its goal: it and the bare polyline of the same trace take turns, one of
// each a round (bench::TakeTurns); the time shown is the drawing's.
void BM_DrawSpectrumWindowTakingTurns(benchmark::State& state) {
  DrawnSpectrum d;
  const bool opened = d.open();
  const QPolygonF line = TraceLine(d.o);
  if (!opened || line.size() <= 1) {
    state.SkipWithError("the spectrum fixture could not be opened");
    return;
  }
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  bench::TakeTurns(
      state, "BM_DrawSpectrumWindow", 1,
      [&] {
        if (!d.screen->DrawSweepWindow(d.o.winId, true)) state.SkipWithError("drawing failed");
        benchmark::ClobberMemory();
      },
      [&] { PaintPolyline(image, line); });
}

// A bare window: a polyline over white, or a kept image.
class BareWindow : public QWidget {
 public:
  QPolygonF line;
  QImage kept;
  int paints = 0;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    if (!kept.isNull()) {
      p.drawImage(0, 0, kept);
    } else {
      p.fillRect(rect(), Qt::white);
      p.setPen(Qt::blue);
      p.drawPolyline(line);
    }
    ++paints;
  }
};

// The main window shown at 1024 x 768, for windows to open on: its workspace.
Workspace& ShowMainWindow(Opened& o) {
  o.c.program.main.resize(1024, 768);
  o.c.program.main.show();
  QCoreApplication::processEvents();
  return o.c.program.shell;
}

// A window of the main window showing the spectrum fixture: opened, drawn and shown, then
// closed outside the timing.
void BM_OpenAndDrawWindow(benchmark::State& state) {
  Opened o;
  Workspace& shell = ShowMainWindow(o);
  if (!o.c.ok) {
    state.SkipWithError("libraries missing");
    return;
  }
  for (auto _ : state) {
    const int16_t winId = OpenSpectrum(o.viewer);
    if (winId == 0) {
      state.SkipWithError("the spectrum fixture could not be opened");
      return;
    }
    shell.win.WinShowAndDraw(winId);
    QCoreApplication::processEvents();
    state.PauseTiming();
    shell.win.WinClose(winId);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenAndDrawWindow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawSpectrumWindowTakingTurns)
    ->UseManualTime()
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);

// A bare Qt window of the reference size made, shown and painted with one polyline of the
// trace's points; destroyed outside the timing.
void BM_BareWindowWithPolyline(benchmark::State& state) {
  Opened o;
  o.c.program.shell.win.setHost(nullptr);
  o.winId = o.c.ok ? OpenSpectrum(o.viewer) : int16_t{0};
  const QPolygonF line = TraceLine(o);
  if (line.size() <= 1) {
    state.SkipWithError("the spectrum fixture could not be opened");
    return;
  }
  for (auto _ : state) {
    auto w = std::make_unique<BareWindow>();
    w->line = line;
    w->resize(kWidth, kHeight);
    w->show();
    QCoreApplication::processEvents();
    if (w->paints == 0) w->repaint();
    state.PauseTiming();
    w.reset();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["points"] = static_cast<double>(line.size());
}
BENCHMARK(BM_BareWindowWithPolyline)->Unit(benchmark::kMicrosecond);

// The open held to its goal: a window of the main window opened and drawn, and a bare window made
// and painted once, take turns (bench::TakeTurns); both are closed after their batch, untimed.
void BM_OpenAndDrawWindowTakingTurns(benchmark::State& state) {
  Opened o;
  Workspace& shell = ShowMainWindow(o);
  const int16_t first = o.c.ok ? OpenSpectrum(o.viewer) : int16_t{0};
  const QPolygonF line = [&] {
    o.winId = first;
    return TraceLine(o);
  }();
  if (first == 0 || line.size() <= 1) {
    state.SkipWithError("the spectrum fixture could not be opened");
    return;
  }
  shell.win.WinClose(first);
  int16_t opened = 0;
  // The bare windows go with the next close, untimed (taking turns has one untimed step a round).
  std::vector<std::unique_ptr<BareWindow>> bare;
  const auto close = [&] {
    if (opened) shell.win.WinClose(opened);
    opened = 0;
    bare.clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  };
  bench::TakeTurns(
      state, "BM_OpenAndDrawWindow", 1,
      [&] {
        opened = OpenSpectrum(o.viewer);
        if (opened == 0) state.SkipWithError("the spectrum fixture could not be opened");
        shell.win.WinShowAndDraw(opened);
        QCoreApplication::processEvents();
      },
      [&] {
        BareWindow* w = bare.emplace_back(std::make_unique<BareWindow>()).get();
        w->line = line;
        w->resize(kWidth, kHeight);
        w->show();
        QCoreApplication::processEvents();
        if (w->paints == 0) w->repaint();
      },
      close);
  close();
}
BENCHMARK(BM_OpenAndDrawWindowTakingTurns)
    ->UseManualTime()
    ->Iterations(400)
    ->Unit(benchmark::kMicrosecond);

// Shown windows' graphs repainted with nothing new drawn, one after another, beside bare windows
// of the same sizes repainting kept images (blits). The cases: one window as opened, one resized
// by its frame, one maximised, and 2, 4, 8 and 16 windows tiled; each case is the state after
// the layout that follows its resize, tile or maximise (the windows drawn anew at their sizes).
struct RepaintCase {
  const char* name;
  int windows;
  enum { kAsOpened, kResized, kMaximised, kTiled } how;
};
constexpr RepaintCase kRepaintCases[] = {
    {"as_opened", 1, RepaintCase::kAsOpened},  {"resized", 1, RepaintCase::kResized},
    {"maximised", 1, RepaintCase::kMaximised}, {"tiled_2", 2, RepaintCase::kTiled},
    {"tiled_4", 4, RepaintCase::kTiled},       {"tiled_8", 8, RepaintCase::kTiled},
    {"tiled_16", 16, RepaintCase::kTiled},
};

// Opens the case's windows on the main window and lays them out as the case says: the shown
// graphs, or none when that failed.
std::vector<QWidget*> ShowRepaintCase(Opened& o, const RepaintCase& c) {
  Workspace& shell = o.c.program.shell;
  // Each setting up meets sizes of its own, as a user's resize does: the texts' drawings that the
  // process keeps from earlier drawings at other sizes do not stand in for drawing them.
  static int setups = 0;
  const int nudge = setups++ % 64;
  o.c.program.main.resize(1024 + nudge, 768 + nudge);
  o.c.program.main.show();
  std::vector<int16_t> ids;
  for (int k = 0; k < c.windows && o.c.ok; ++k) {
    const int16_t id = OpenSpectrum(o.viewer);
    if (id == 0) return {};
    shell.win.WinShowAndDraw(id);
    QCoreApplication::processEvents();
    ids.push_back(id);
  }
  if (static_cast<int>(ids.size()) != c.windows) return {};
  if (c.how == RepaintCase::kResized) {
    o.c.program.main.windowHost().frame(ids.front())->resize(700 + nudge, 500 + nudge);
  } else if (c.how == RepaintCase::kMaximised) {
    o.c.program.main.windowHost().frame(ids.front())->showMaximized();
  } else if (c.how == RepaintCase::kTiled) {
    shell.win.WinArrange(win::kArrangeTileHorizontal);
  }
  QCoreApplication::processEvents();
  std::vector<QWidget*> graphs;
  for (QWidget* graph : o.c.program.main.findChildren<QWidget*>("PbGraph"))
    if (graph->isVisible()) graphs.push_back(graph);
  if (static_cast<int>(graphs.size()) != c.windows) return {};
  return graphs;
}

void BM_RepaintGraphs(benchmark::State& state) {
  const auto which = static_cast<size_t>(state.range(0));
  const RepaintCase& c = kRepaintCases[which];
  state.SetLabel(c.name);
  Opened o;
  const std::vector<QWidget*> graphs = ShowRepaintCase(o, c);
  if (graphs.empty()) {
    state.SkipWithError("the case's windows could not be opened and shown");
    return;
  }
  for (auto _ : state)
    for (QWidget* graph : graphs) graph->repaint();
  state.counters["windows"] = c.windows;
  state.counters["width"] = graphs.front()->width();
  state.counters["height"] = graphs.front()->height();
}
BENCHMARK(BM_RepaintGraphs)
    ->DenseRange(0, static_cast<int>(std::size(kRepaintCases)) - 1)
    ->Unit(benchmark::kMicrosecond);

// Bare windows of the graphs' sizes repainting kept images, one after another.
void BM_RepaintKeptImages(benchmark::State& state) {
  const auto which = static_cast<size_t>(state.range(0));
  state.SetLabel(kRepaintCases[which].name);
  std::vector<QSize> sizes;
  {
    Opened o;
    for (const QWidget* graph : ShowRepaintCase(o, kRepaintCases[which]))
      sizes.push_back(graph->size());
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  if (sizes.empty()) {
    state.SkipWithError("the case's windows could not be opened and shown");
    return;
  }
  std::vector<std::unique_ptr<BareWindow>> windows;
  for (const QSize& size : sizes) {
    auto w = std::make_unique<BareWindow>();
    w->kept = QImage(size, QImage::Format_RGB32);
    w->kept.fill(Qt::white);
    w->resize(size);
    w->show();
    windows.push_back(std::move(w));
  }
  QCoreApplication::processEvents();
  for (auto _ : state)
    for (auto& w : windows) w->repaint();
}
BENCHMARK(BM_RepaintKeptImages)
    ->DenseRange(0, static_cast<int>(std::size(kRepaintCases)) - 1)
    ->Unit(benchmark::kMicrosecond);

// The 16 tiled windows' repaint held to its goal: it and the 16 bare windows' blits take turns,
// one of each a round (bench::TakeTurns), each after other drawing work as a user's repaints meet
// it.
void BM_RepaintSixteenTiledTakingTurns(benchmark::State& state) {
  Opened o;
  const std::vector<QWidget*> graphs = ShowRepaintCase(o, kRepaintCases[6]);
  if (graphs.empty()) {
    state.SkipWithError("the case's windows could not be opened and shown");
    return;
  }
  std::vector<std::unique_ptr<BareWindow>> windows;
  for (const QWidget* graph : graphs) {
    auto w = std::make_unique<BareWindow>();
    w->kept = QImage(graph->size(), QImage::Format_RGB32);
    w->kept.fill(Qt::white);
    w->resize(graph->size());
    w->show();
    windows.push_back(std::move(w));
  }
  QCoreApplication::processEvents();
  bench::TakeTurns(
      state, "BM_RepaintGraphs/tiled_16", 1,
      [&] {
        for (QWidget* graph : graphs) graph->repaint();
      },
      [&] {
        for (auto& w : windows) w->repaint();
      },
      [] {}, bench::OtherDrawingWork);
}
BENCHMARK(BM_RepaintSixteenTiledTakingTurns)
    ->UseManualTime()
    ->Iterations(400)
    ->Unit(benchmark::kMicrosecond);

double ResidentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double g_windowsMb = -1, g_processMb = -1;

// 100 sweep windows of 4 sweeps of the spectrum fixture, shown and drawn on the main window.
void BM_HundredWindowsOfFourSweeps(benchmark::State& state) {
  for (auto _ : state) {
    Opened o;
    Workspace& shell = o.c.program.shell;
    o.c.program.main.resize(1024, 768);
    o.c.program.main.show();
    if (!o.c.ok) {
      state.SkipWithError("libraries missing");
      return;
    }
    const double before = ResidentMb();
    int windows = 0;
    for (int i = 0; i < 100; ++i) {
      if (!o.viewer.DvReadDataset(Fixtures() + "/spectrum.set", -1)) break;
      const int16_t winId = o.viewer.DvWinId;
      // Three more sweeps of the same dataset.
      int16_t status = 0;
      o.medax.LoadFile(status, Fixtures() + "/spectrum.set");
      int16_t last = shell.swp.SwGetFirstSweep(winId);
      for (int k = 0; k < 3 && status == 0; ++k) {
        int16_t sw = shell.swp.SwAddSweep(winId, last, false);
        int16_t rg = shell.swp.SwRgInit(sw);
        bool first = false, second = true;
        SwCopyDatasetToSweeps(shell.swp, shell.lang, o.viewer, first, second, rg, sw, winId, true,
                              status);
        last = sw;
      }
      o.medax.UnloadFile();
      o.viewer.DvAdaptToDataset();
      shell.win.WinShowAndDraw(winId);
      QCoreApplication::processEvents();
      ++windows;
    }
    g_processMb = ResidentMb();
    g_windowsMb = g_processMb - before;
    state.counters["windows"] = windows;
    state.counters["sweeps"] = [&] {
      int n = 0;
      for (int16_t id = 1; id <= swp::kWindows; ++id)
        if (shell.win.WinExists(id)) n += shell.swp.SwGetNrOfSweeps(id);
      return n;
    }();
    state.counters["resident_MB"] = g_windowsMb;
    state.counters["process_MB"] = g_processMb;
    for (int16_t id = 1; id <= swp::kWindows; ++id) shell.win.WinClose(id);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}
BENCHMARK(BM_HundredWindowsOfFourSweeps)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunQtWithSummary(argc, argv, [](const bench::Seconds& s) {
    bench::PrintTurns("BM_DrawSpectrumWindow", "BM_PolylineOfTheTrace", "at most 3x");
    bench::PrintRatio(s, "BM_OpenAndDrawWindow", "BM_BareWindowWithPolyline");
    bench::PrintTurns("BM_OpenAndDrawWindow", "BM_BareWindowWithPolyline",
                      qEnvironmentVariable("QT_QPA_PLATFORM") == QLatin1String("offscreen")
                          ? "at most 3x"
                          : "at most 3x offscreen; under X11 a figure");
    for (size_t k = 0; k < std::size(kRepaintCases); ++k) {
      const std::string arg = "/" + std::to_string(k);
      bench::PrintRatio(s, "BM_RepaintGraphs" + arg, "BM_RepaintKeptImages" + arg,
                        std::string("at most 1.5x; ") + kRepaintCases[k].name);
    }
    bench::PrintTurns("BM_RepaintGraphs/tiled_16", "BM_RepaintKeptImages/tiled_16",
                      "at most 1.5x; tiled_16 after other drawing work");
    if (g_windowsMb >= 0)
      std::printf(
          "%-24s %8.1f MB resident for the whole process with 100 sweep windows x 4 "
          "sweeps, %.1f MB of it taken by them (goal: at most 300 MB for the process)\n",
          "BM_HundredWindows", g_processMb, g_windowsMb);
  });
}

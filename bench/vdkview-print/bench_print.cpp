// The print preview and the print job against their graphs, in the same run: a preview page of
// ten sweep pictures drawn in full beside the ten graphs drawn alone, the two taking turns, each
// after other drawing work (goal: 1.5x at most; the same
// page with graphs that change at each drawing is shown beside it, no goal: then every pixel of
// the window pictures is averaged into the preview, where an unchanged graph's rows are kept), and
// a three-page job printed to a PDF file beside the same three graphs drawn into a PDF writer
// (goal: 2x at most). The graph is a sweep trace of 2000 points over a grid.
#include <benchmark/benchmark.h>

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cmath>
#include <memory>

#include "modules/files/preview.h"
#include "modules/files/previewDraw.h"
#include "modules/files/printing.h"
#include "modules/shell/shell.h"
#include "modules/sweep/qtDc.h"
#include "other_drawing.h"
#include "qt_ratio_main.h"
#include "turns.h"

namespace {

using namespace vdk;

void DrawGraph(PictureBox& box, int phase = 0) {
  platform::Dc& dc = box.dc();
  const int32_t w = box.ScaleWidth(), h = box.ScaleHeight();
  dc.fillRect({0, 0, w, h}, 0x00000000);
  dc.selectPen({platform::PenStyle::Dot, 1, 0x00808080});
  for (int i = 1; i < 10; ++i) {
    dc.moveTo(w * i / 10, 0);
    dc.lineTo(w * i / 10, h);
    dc.moveTo(0, h * i / 10);
    dc.lineTo(w, h * i / 10);
  }
  std::vector<platform::Point> trace(2000);
  for (size_t i = 0; i < trace.size(); ++i)
    trace[i] = {static_cast<int32_t>(i * w / trace.size()),
                static_cast<int32_t>(h / 2 + std::sin(i * 0.05 + phase * 0.01) * h / 3)};
  dc.selectPen({platform::PenStyle::Solid, 1, 0x0000FFFF});
  dc.polyline(trace);
}

class Windows : public PrnWindowView {
 public:
  int16_t kind(int16_t) const override { return kPrnKindSweep; }
  int32_t graphWidth(int16_t) const override { return 600; }
  int32_t graphHeight(int16_t) const override { return 360; }
  int32_t descriptionHeight(int16_t) const override { return 20; }
  int32_t statusHeight(int16_t) const override { return 0; }
  std::optional<double> titleTextHeight() const override { return 16; }
  QString caption(int16_t id) const override { return QString("Spectrum %1").arg(id); }
  bool descriptionVisible(int16_t) const override { return true; }
  QStringList descriptionLines(int16_t id) const override { return {QString("trace %1").arg(id)}; }
  QString descriptionFont(int16_t) const override { return "Arial"; }
  int16_t charsPerLine(int16_t) const override { return 60; }
  bool statusVisible(int16_t) const override { return false; }
  QStringList statusHeads(int16_t) const override { return {}; }
  QString statusText(int16_t) const override { return {}; }
  void paintGraph(int16_t, PictureBox& box, bool) override { DrawGraph(box, phase); }
  int phase = 0;
  std::vector<int16_t> chooseWindows() override { return {1, 2, 3}; }
  int16_t activeWindow() const override { return 1; }
};

// A printer whose document is a PDF file.
class PdfPort : public PrinterPort {
 public:
  explicit PdfPort(QString file) : file_(std::move(file)) {}
  QString defaultPrinterName() const override { return "PDF"; }
  QStringList installedPrinters() const override { return {"PDF"}; }
  QString deviceName() const override { return "PDF"; }
  QString driverName() const override { return "pdf"; }
  QString portName() const override { return file_; }
  void makeCurrent(const QString&) override {}
  PrnDevMode settings() const override { return {}; }
  bool set(uint32_t, int16_t) override { return true; }
  std::optional<PrinterCaps> caps() const override {
    return PrinterCaps{300, 300, 2480, 3508, 210, 297};
  }
  QPainter* beginDocument(const QString& name) override {
    writer_ = std::make_unique<QPdfWriter>(file_);
    writer_->setTitle(name);
    writer_->setResolution(300);
    writer_->setPageSize(QPageSize(QPageSize::A4));
    writer_->setPageMargins({0, 0, 0, 0});
    painter_ = std::make_unique<QPainter>(writer_.get());
    return painter_.get();
  }
  bool newPage() override { return writer_->newPage(); }
  bool endDocument() override {
    painter_.reset();
    writer_.reset();
    return true;
  }
  void abortDocument() override { endDocument(); }
  bool runPageSetup(QWidget*, PrnPageSetupData&) override { return false; }
  bool runPrintSetup(QWidget*, PrnDevMode&) override { return false; }

 private:
  QString file_;
  std::unique_ptr<QPdfWriter> writer_;
  std::unique_ptr<QPainter> painter_;
};

struct World {
  QTemporaryDir dir;
  Shell shell{[this] {
    ShellConfig c;
    c.appFolder = dir.path() + "/";
    c.libraryFolder = QCoreApplication::applicationDirPath();
    return c;
  }()};
  Windows windows;
  PdfPort port{dir.path() + "/job.pdf"};
  Printing prn{shell.ini, shell.msg, shell.sb, port, windows};
};

World& TheWorld() {
  static World w;
  return w;
}

// The ten graphs drawn alone, each into a box of its own.
void DrawTenGraphs() {
  for (int i = 0; i < 10; ++i) {
    PictureBox box(PbScreenSurfaces(), 600, 360);
    DrawGraph(box);
    benchmark::DoNotOptimize(box.dc().getPixel(1, 1));
  }
}

void BM_TenGraphsAlone(benchmark::State& state) {
  for (auto _ : state) DrawTenGraphs();
}

// A preview page of the ten windows, laid out and ready to be redrawn whole.
struct PreviewOfTen {
  PreviewOfTen() {
    draw.preview = &surface;
    pv.PvScale = 600.0f * 15 / (8.25f * 1440);
    pv.clientWidth = 600;
    pv.clientHeight = 780;
    w.prn.pages.PrnClearPictures();
    w.prn.pages.PrnCurPage = 0;
    pv.printList = [](int16_t) { return std::vector<int16_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}; };
    pv.windowsPerPage = 10;
    pv.PvAddWindowsOfKind(kPrnKindSweep);
    pv.PvDefaultLayout(0);
  }
  void redraw() {
    draw.PvRedrawPage(0);
    benchmark::DoNotOptimize(surface.getPixel(1, 1));
  }
  World& w = TheWorld();
  PreviewPages pv{w.prn.pages};
  PreviewDrawing draw{pv, w.windows};
  QtDc surface{600, 780};
};

// The preview page redrawn whole at each step; `newGraphs` changes every graph before each
// redrawing, so nothing of an earlier drawing can be found again.
void PreviewPageOfTen(benchmark::State& state, bool newGraphs) {
  PreviewOfTen page;
  for (auto _ : state) {
    if (newGraphs) ++page.w.windows.phase;
    page.redraw();
  }
  page.w.windows.phase = 0;
}

void BM_PreviewPageOfTen(benchmark::State& state) {
  PreviewPageOfTen(state, false);
}

// The preview page held to its goal: it and the ten graphs drawn alone take turns, one of each a
// round (bench::TakeTurns), each after other drawing work as a user's redrawings meet it.
void BM_PreviewPageOfTenTakingTurns(benchmark::State& state) {
  PreviewOfTen page;
  page.redraw();
  bench::TakeTurns(
      state, "BM_PreviewPageOfTen", 1, [&] { page.redraw(); }, DrawTenGraphs, [] {},
      bench::OtherDrawingWork);
}

void BM_PreviewPageOfTenNewGraphs(benchmark::State& state) {
  PreviewPageOfTen(state, true);
}

void BM_ThreeGraphsIntoPdf(benchmark::State& state) {
  World& w = TheWorld();
  for (auto _ : state) {
    QPdfWriter writer(w.dir.path() + "/plain.pdf");
    writer.setResolution(300);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
    for (int page = 0; page < 3; ++page) {
      if (page > 0) writer.newPage();
      PictureBox box(PbScreenSurfaces(), 700, 420);
      DrawGraph(box);
      painter.drawImage(QRect(250, 250, 1980, 1188), dynamic_cast<QtDc&>(box.dc()).image());
    }
  }
}

void BM_ThreePagePdfJob(benchmark::State& state) {
  World& w = TheWorld();
  for (auto _ : state) w.prn.PrnPrint(0);
}

BENCHMARK(BM_TenGraphsAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewPageOfTen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewPageOfTenNewGraphs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewPageOfTenTakingTurns)
    ->UseManualTime()
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThreeGraphsIntoPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThreePagePdfJob)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunQtWithSummary(argc, argv, [](const bench::Seconds& s) {
    bench::PrintRatio(s, "BM_PreviewPageOfTen", "BM_TenGraphsAlone");
    bench::PrintTurns("BM_PreviewPageOfTen", "BM_TenGraphsAlone", "at most 1.5x");
    bench::PrintRatio(s, "BM_PreviewPageOfTenNewGraphs", "BM_TenGraphsAlone",
                      "a figure, no goal set");
    bench::PrintRatio(s, "BM_ThreePagePdfJob", "BM_ThreeGraphsIntoPdf", "at most 2x");
  });
}

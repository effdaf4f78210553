// A table's points plotted in the dataset viewer: the resampled trace and limit lines of the
// preview register, its scales, the refusals, and the View button of a table editor in the
// composed program showing the viewer.
#include <gtest/gtest.h>
#include <platform/missing.h>

#include <QColor>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QList>
#include <QMap>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "forms/editors/FmEditorEmissionMask.h"
#include "forms/editors/FmEditorLimitLine.h"
#include "forms/editors/FmEditorTransducer.h"
#include "forms/instrument/FmDatasetViewer.h"
#include "forms/shell/tests/workspace_fakes.h"
#include "modules/instrument/datasetViewer.h"
#include "modules/shell/general.h"
#include "modules/shell/shell.h"
#include "modules/sweep/libs.h"
#include "program/Program.h"
#include "tests/composed_program.h"
#include "tests/fakes.h"
#include "tests/qt_support.h"

namespace vdk {
namespace {

constexpr double kMissing = platform::kMissingValue;

struct Preview {
  Preview() { EXPECT_TRUE(t->libs.LibCheckLibraries({kLibKxgen, kLibMedax})); }
  // Converts into a new slot; the register of its first sweep, null when nothing was built.
  Register* convert(const DvPreviewData& data) {
    winId = -1;
    if (!viewer.DvConvertMultiTraceData(t->libs, data, winId)) return nullptr;
    return t->swp.regOfSweep(t->swp.SwGetFirstSweep(winId));
  }
  // The samples of a series of the register.
  std::vector<double> samples(SwpYserie& y) {
    std::vector<double> out;
    const auto& gen = t->libs.kxgen().api();
    for (int32_t i = 0; i < y.pointCount; ++i) out.push_back(gen.GenElemsDblGet(&y.samples, i));
    return out;
  }
  test::TableTexts table;
  test::TestWorkspace t{kProgramType, VDK_BIN_DIR, &table};
  MedaxDatasetLibrary medax{t->libs};
  DatasetViewer viewer{t->swp, t->win, t->msg, t->prj, t->lang, medax};
  int16_t winId = -1;
};

DvPreviewData Table(std::vector<double> x, std::vector<std::vector<double>> curves,
                    int16_t interpolation = 1, uint8_t yUnit = 22) {
  DvPreviewData d;
  d.title = "Limits";
  d.x = std::move(x);
  d.curves = std::move(curves);
  d.interpolation = interpolation;
  d.yUnit = yUnit;
  return d;
}

TEST(TablePreview, ALinearLineRisesOverTheRowAndSetsTheScales) {
  Preview p;
  Register* r = p.convert(Table({100e6, 200e6}, {{-10, 10}}));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(p.viewer.DvWinId, p.winId);
  EXPECT_EQ(p.viewer.DvTablePreview, 1);
  EXPECT_EQ(p.viewer.DvPreviewTitle, "Limits");
  SwpSwRg& g = r->SwRgTab;
  const std::vector<double> row = p.samples(g.trace1);
  ASSERT_EQ(row.size(), 1200u);
  EXPECT_DOUBLE_EQ(row[0], -10);
  EXPECT_DOUBLE_EQ(row[600], 0);
  EXPECT_DOUBLE_EQ(row[1199], -10 + 1199 * 20.0 / 1200);
  const double xFirst = g.xFirst, xLast = g.xLast, xStep = g.xStep;
  EXPECT_EQ(xFirst, 100e6);
  EXPECT_EQ(xLast, 200e6);
  EXPECT_DOUBLE_EQ(xStep, 100e6 / 1201);
  const uint8_t unit = g.trace1.valueUnit, xUnit = g.trace1.xUnit;
  EXPECT_EQ(unit, 22);
  EXPECT_EQ(xUnit, 10);
  // The y scale: from the minimum, ten divisions of 2 (the span 19.98 / 10, rounded up to 0.1).
  const double accuracy = g.trace1ValueA, bottom = g.trace1ValueB, top = g.trace1ValueC;
  EXPECT_DOUBLE_EQ(accuracy, 0.1);
  EXPECT_DOUBLE_EQ(bottom, -10);
  EXPECT_NEAR(top, 10, 1e-9);
  const double bottom2 = g.trace2ValueB;
  EXPECT_EQ(bottom2, bottom);
  const double ref = r->RgAmplitudeSettings.referenceLevel;
  EXPECT_EQ(ref, 10);
  EXPECT_EQ(r->RgAmplitudeSettings.amplitudeUnit, 22);
  EXPECT_EQ(r->RgTraceSettings.showTrace, 1);
  EXPECT_EQ(r->RgLineSettings.limitLine1.enabled, 0);
  EXPECT_EQ(r->RgLineSettings.limitLine2.enabled, 0);
  EXPECT_EQ(g.limitLine1.pointCount, 0);
  // The window shows the graph alone.
  const SwpWin* w = p.t->swp.win(p.winId);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->showStatusPane + w->showResultsPane + w->showMarkers + w->showDescription, 0);
}

TEST(TablePreview, CurvesTwoAndThreeAreTheLimitLines) {
  Preview p;
  Register* r = p.convert(Table({0, 1, 2}, {{1, 2, 3}, {5, 5, 5}, {-5, -6, -7}}));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->RgLineSettings.limitLine1.enabled, 1);
  EXPECT_EQ(r->RgLineSettings.limitLine2.enabled, 1);
  EXPECT_EQ(p.samples(r->SwRgTab.limitLine1)[700], 5);
  EXPECT_DOUBLE_EQ(p.samples(r->SwRgTab.limitLine2)[600], -6);
  // The range covers every curve: from the lowest value up.
  const double bottom = r->SwRgTab.trace1ValueB;
  EXPECT_DOUBLE_EQ(bottom, -7 + 1.0 / 600);  // index 1199 of -5 .. -7
  // Two curves: the second limit line stays off; a shown-unit flag off leaves no unit.
  DvPreviewData two = Table({0, 1}, {{1, 2}, {3, 4}});
  two.yUnitValid = false;
  r = p.convert(two);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->RgLineSettings.limitLine1.enabled, 1);
  EXPECT_EQ(r->RgLineSettings.limitLine2.enabled, 0);
  EXPECT_EQ(r->RgAmplitudeSettings.amplitudeUnit, 0);
}

TEST(TablePreview, GapsStayMissingAndTheMaximumIgnoresThem) {
  Preview p;
  // The emission mask's segments: a missing value after each stretch.
  Register* r = p.convert(Table({0, 1, 1, 2, 3}, {{1, 4, kMissing, 2, 3}}, 2));
  ASSERT_NE(r, nullptr);
  const std::vector<double> row = p.samples(r->SwRgTab.trace1);
  EXPECT_DOUBLE_EQ(row[200], 2.5);
  EXPECT_EQ(row[500], kMissing);  // the drawing's marker, not the largest double
  EXPECT_EQ(row[700], kMissing);
  EXPECT_DOUBLE_EQ(row[1000], 2.5);
  const double ref = r->RgAmplitudeSettings.referenceLevel;
  EXPECT_EQ(ref, general::GnlRoundToStep(4, 1));
  const double bottom = r->SwRgTab.trace1ValueB, top = r->SwRgTab.trace1ValueC;
  EXPECT_EQ(bottom, 1);
  EXPECT_LT(top, 10);
}

TEST(TablePreview, SmoothCurvesPassThroughThePoints) {
  Preview p;
  Register* r = p.convert(Table({0, 50, 100}, {{0, 10, 0}}, 0));
  ASSERT_NE(r, nullptr);
  const std::vector<double> row = p.samples(r->SwRgTab.trace1);
  EXPECT_NEAR(row[0], 0, 1e-9);
  EXPECT_NEAR(row[600], 10, 1e-9);
  EXPECT_GT(row[300], 5);
}

TEST(TablePreview, LinearLevelsGetTheirRangeInDbm) {
  Preview p;
  Register* r = p.convert(Table({0, 1}, {{1, 2}}, 1, 1));  // V
  ASSERT_NE(r, nullptr);
  const double bottom = r->SwRgTab.trace1ValueB;
  EXPECT_DOUBLE_EQ(bottom, ConvertYvalueToUnit(p.t->libs, 1, 1, 1, 0, 0, 22));
  EXPECT_GT(bottom, 10);  // 1 V is about 13 dBm
  // 0 V has no level in dBm: the range stays finite.
  r = p.convert(Table({0, 1}, {{0, 0}}, 1, 4));
  ASSERT_NE(r, nullptr);
  const double low = r->SwRgTab.trace1ValueB, high = r->SwRgTab.trace1ValueC;
  EXPECT_TRUE(std::isfinite(low) && std::isfinite(high) && high > low);
}

TEST(TablePreview, NothingIsBuiltWithoutPointsOrDrawingLibrary) {
  Preview p;
  const int16_t windows = p.t->win.WinCountByKind(swp::kKindSweep);
  EXPECT_EQ(p.convert(Table({}, {{}})), nullptr);
  EXPECT_EQ(p.convert(Table({1, 2}, {})), nullptr);
  p.viewer.sweepLibraryPresent = [] { return false; };
  EXPECT_EQ(p.convert(Table({1, 2}, {{1, 2}})), nullptr);
  EXPECT_EQ(p.t->win.WinCountByKind(swp::kKindSweep), windows);
}

// Whether anything was drawn: a picture of more than one colour.
bool Drawn(const QImage& image) {
  if (image.isNull()) return false;
  const QRgb first = image.pixel(0, 0);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != first) return true;
  return false;
}

// The program as main() composes it, with a transducer editor open.
struct Composed : test::ComposedProgram {
  Composed() { EXPECT_TRUE(started); }
  // Runs `act`; what the modal viewer showed, and the viewer closed.
  struct Shown {
    bool shown = false;
    QString title;
    bool icon = false;
    bool picture = false;
    QImage image;
    SwpSwPlot plot{};  // the graph's rectangle and scales
    bool compactTexts = false;
    std::vector<double> trace;
    double xFirst = 0, xLast = 0;
    uint8_t xUnit = 0;
    // The footer's start and stop cells: label, value and unit.
    QStringList start, stop;
    int16_t winId = 0;
  };
  template <typename F>
  Shown whileShown(F act) {
    Shown s;
    QTimer::singleShot(0, [&] {
      auto* form = dynamic_cast<FmDatasetViewer*>(program.shell.dlg.top());
      if (!form) return;
      s.shown = true;
      s.title = form->windowTitle();
      s.icon = !form->windowIcon().isNull();
      s.image = form->picture();
      s.picture = Drawn(s.image);
      const Neighbours& nb = program.shell.nb;
      s.compactTexts = nb.DvPreviewActive() && nb.DvPreviewMode() == 1;
      InstrumentArea& area = program.instrument;
      s.winId = area.viewer.DvWinId;
      const int16_t swId = program.shell.swp.SwGetFirstSweep(s.winId);
      if (const SwpSwPlot* plot = program.shell.swp.plot(swId)) s.plot = *plot;
      if (Register* r = program.shell.swp.regOfSweep(swId)) {
        const auto& gen = program.shell.libs.kxgen().api();
        for (int32_t i = 0; i < r->SwRgTab.trace1.pointCount; ++i)
          s.trace.push_back(gen.GenElemsDblGet(&r->SwRgTab.trace1.samples, i));
        s.xFirst = r->SwRgTab.xFirst;
        s.xLast = r->SwRgTab.xLast;
        s.xUnit = r->SwRgTab.trace1.xUnit;
      }
      const FooterGrid& f = program.shell.present.Footer(s.winId);
      for (auto [cell, out] : {std::pair{f.at(2, 1), &s.start}, std::pair{f.at(3, 1), &s.stop}})
        *out = {cell->label, cell->value, cell->unit};
      form->close();
    });
    act();
    return s;
  }
};

TEST(TablePreviewView, ATransducerTablePlotsInTheViewerAndAnEmptyOneShowsNothing) {
  Composed c;
  EditorsArea& ed = c.program.editors;
  const QString file = test::FolderOf(c.home) + "t.KXT";
  test::WriteFile(file,
                  "Transducer Name,Ant\r\nUnit,dB\r\n1,1000000,2\r\n2,2000000,4\r\n"
                  "3,3000000,3\r\n");
  ed.eg.EgFileName = file;
  ed.dispatch.EgInitEditorType(3);
  const int16_t active = c.program.shell.win.WinGetActiveId();
  {
    FmEditorTransducer form(c.program.shell, ed.services, ed.csv, ed.lib, ed.fam);
    form.showModeless();
    auto* view = form.findChild<QPushButton*>("BtView");
    ASSERT_NE(view, nullptr);
    const Composed::Shown s = c.whileShown([&] { view->click(); });
    ASSERT_TRUE(s.shown);
    EXPECT_EQ(s.title, form.windowTitle());
    EXPECT_TRUE(s.icon);
    EXPECT_TRUE(s.picture);
    EXPECT_TRUE(s.compactTexts);
    ASSERT_EQ(s.trace.size(), 1200u);
    EXPECT_NEAR(s.trace[0], 2, 1e-9);    // through the first point,
    EXPECT_NEAR(s.trace[600], 4, 1e-9);  // the second
    EXPECT_GT(s.trace[1199], 3 - 0.1);   // and close to the last
    // Closing freed the slot and gave the active window back.
    EXPECT_FALSE(c.program.shell.win.WinExists(s.winId));
    EXPECT_FALSE(c.program.instrument.viewer.DvViewerOpen);
    EXPECT_EQ(c.program.shell.win.WinGetActiveId(), active);
    form.close();
  }
  // A table without a point: no viewer, no slot.
  const int16_t windows = c.program.shell.win.WinCountByKind(swp::kKindSweep);
  const Composed::Shown none = c.whileShown([&] {
    EXPECT_TRUE(DvShowPreview(c.program.shell, c.program.instrument.viewer,
                              c.program.instrument.datasets, DvPreviewData{}));
    QCoreApplication::processEvents();
  });
  EXPECT_FALSE(none.shown);
  EXPECT_EQ(c.program.shell.win.WinCountByKind(swp::kKindSweep), windows);
}

// A distance-to-fault limit line (x in metres) plots over its distances, and the footer names
// the start and stop distances.
TEST(TablePreviewView, ADistanceLimitLinePlotsOverItsDistances) {
  Composed c;
  EditorsArea& ed = c.program.editors;
  const QString file = test::FolderOf(c.home) + "dtf.csv";
  test::WriteFile(file,
                  "Limit Line Name,Dtf\r\nDescription,\r\nX-unit,m\r\nX-scaling,Absolute\r\n"
                  "Y-unit,dB\r\n1,100,-20\r\n2,0,-30\r\n3,50,-10\r\n");
  ed.eg.EgFileName = file;
  ed.dispatch.EgInitEditorType(1);
  FmEditorLimitLine form(c.program.shell, ed.services, ed.limitLines);
  form.showModeless();
  ASSERT_EQ(form.CbXUnit()->currentText(), "m");
  auto* view = form.findChild<QPushButton*>("BtView");
  ASSERT_NE(view, nullptr);
  const Composed::Shown s = c.whileShown([&] { view->click(); });
  ASSERT_TRUE(s.shown);
  EXPECT_TRUE(s.picture);
  EXPECT_EQ(s.xUnit, 27);
  EXPECT_EQ(s.xFirst, 0);  // sorted before the plot
  EXPECT_EQ(s.xLast, 100);
  ASSERT_EQ(s.trace.size(), 1200u);
  EXPECT_NEAR(s.trace[0], -30, 1e-9);
  EXPECT_NEAR(s.trace[300], -20, 1e-9);  // 25 m, half way up to the point at 50 m
  EXPECT_NEAR(s.trace[600], -10, 1e-9);
  EXPECT_NEAR(s.trace[900], -15, 1e-9);
  EXPECT_EQ(s.start, (QStringList{"Start Distance", "0.000", "m"}));
  EXPECT_EQ(s.stop, (QStringList{"Stop Distance", "100.000", "m"}));
  ed.eg.EgModified = false;
  form.close();
}

// The emission mask's View: each segment's absolute limits are drawn as a straight line of their
// own, none between the segments.
TEST(TablePreviewView, AnEmissionMaskDrawsEachSegmentsAbsoluteLimits) {
  Composed c;
  EditorsArea& ed = c.program.editors;
  const QString file = test::FolderOf(c.home) + "m.csv";
  test::WriteFile(file,
                  "Emission Mask Name,Win\r\nTV Standard,ISDB-T\r\n"
                  "Range Start [Hz],-5000000,3000000\r\nRange Stop [Hz],-3000000,5000000\r\n"
                  "RBW [Hz],1,1\r\nLimit check mode,Abs,Abs\r\n"
                  "Limit Start Abs,-20,-30\r\nLimit Stop Abs,1.7976931348623E+308,-40\r\n"
                  "Limit Start Rel,0,0\r\nLimit Stop Rel,0,0\r\n");
  ed.eg.EgFileName = file;
  ed.dispatch.EgInitEditorType(20);
  FmEditorEmissionMask form(c.program.shell, ed.services, ed.csv, ed.lib, ed.tv);
  form.showModeless();
  auto* view = form.findChild<QPushButton*>("BtView");
  ASSERT_NE(view, nullptr);
  const Composed::Shown s = c.whileShown([&] { view->click(); });
  ASSERT_TRUE(s.shown);
  // The graph's frame from the picture: the rows and columns that the grid lines cross (more
  // than half of them not the background's colour); its scales are the register's.
  const QImage& image = s.image;
  QMap<QRgb, int> counts;
  for (int y = 0; y < image.height(); y += 7)
    for (int x = 0; x < image.width(); x += 7) ++counts[image.pixel(x, y)];
  const QRgb background =
      std::max_element(counts.keyValueBegin(), counts.keyValueEnd(), [](auto a, auto b) {
        return a.second < b.second;
      })->first;
  QList<int> rows, columns;
  for (int y = 0; y < image.height(); ++y) {
    int n = 0;
    for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) != background;
    if (n > image.width() / 2) rows << y;
  }
  for (int x = 0; x < image.width(); ++x) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) n += image.pixel(x, y) != background;
    if (n > image.height() / 2) columns << x;
  }
  ASSERT_GE(rows.size(), 2);
  ASSERT_GE(columns.size(), 2);
  const int left = columns.front(), right = columns.back(), top = rows.front(),
            bottom = rows.back();
  const SwpSwPlot& p = s.plot;
  ASSERT_LT(p.yMin, p.yMax);
  const QColor curve(p.colour & 0xFF, (p.colour >> 8) & 0xFF, (p.colour >> 16) & 0xFF);
  const auto px = [&](double hz) {
    return qRound(left + (right - left) * (hz - p.xStart) / (p.xStop - p.xStart));
  };
  const auto py = [&](double level) {
    return qRound(top + (bottom - top) * (p.yMax - level) / (p.yMax - p.yMin));
  };
  // Curve pixels in the column of `hz`, within two pixels of `level` (any level when empty).
  const auto curveNear = [&](double hz, std::optional<double> level) {
    const int x = px(hz);
    const int from = level ? py(*level) - 2 : top;
    const int to = level ? py(*level) + 2 : bottom;
    for (int y = from; y <= to; ++y)
      if (image.valid(x, y) && image.pixelColor(x, y) == curve) return true;
    return false;
  };
  struct Case {
    double hz, level;
  } cases[] = {
      {-4.75e6, -20},   {-4e6, -20}, {-3.25e6, -20},    // segment 1: its start limit, flat
      {3.25e6, -31.25}, {4e6, -35},  {4.75e6, -38.75},  // segment 2: -30 down to -40
  };
  for (const Case& k : cases) EXPECT_TRUE(curveNear(k.hz, k.level)) << k.hz << " Hz at " << k.level;
  EXPECT_FALSE(curveNear(0, std::nullopt)) << "a line between the segments";
  EXPECT_EQ(form.editor().segments[0].LimitStopAbs, -20);  // completed from the start
  ed.eg.EgModified = false;
  form.close();
}

}  // namespace
}  // namespace vdk

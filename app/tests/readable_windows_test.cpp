// Sweep windows as a user meets them in the composed program offscreen: every sample dataset at
// the default size, tiled three to a 1600 x 1000 main window and maximised, judged from the texts
// the window draws and its layout rectangles.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <cstdio>

#include "forms/shell/Program.h"
#include "forms/sweep/MdiWindowHost.h"
#include "forms/sweep/MfSweep.h"
#include "modules/sweep/layout.h"
#include "modules/sweep/pictBox.h"
#include "modules/sweep/qtDc.h"
#include "qt_support.h"
#include <sim_process.h>
#include <platform/autostr.h>
#include <QImage>

namespace vdk {
namespace {

// A text the window drew: where, in which pixel height.
struct DrawnText {
  QRect rect;
  int32_t pixels = 0;
  QString text;
};

// The screen surface that also notes each text it draws.
class TextLogDc : public QtDc {
 public:
  TextLogDc(int32_t w, int32_t h, platform::Color bg, std::vector<DrawnText>& log)
      : QtDc(w, h, bg), log_(log) {}
  void textOut(int32_t x, int32_t y, std::string_view utf8) override {
    const platform::Size e = textExtent(utf8);
    int32_t left = x, top = y;
    const uint32_t a = textAlign();
    if ((a & platform::kTaCenter) == platform::kTaCenter)
      left -= e.cx / 2;
    else if (a & platform::kTaRight)
      left -= e.cx;
    if ((a & platform::kTaBaseline) == platform::kTaBaseline)
      top -= e.cy * 4 / 5;
    else if (a & platform::kTaBottom)
      top -= e.cy;
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    if (!text.trimmed().isEmpty())
      log_.push_back({QRect(left, top, e.cx, e.cy), std::abs(font().height), text});
    QtDc::textOut(x, y, utf8);
  }

 private:
  std::vector<DrawnText>& log_;
};

struct Composed {
  Composed() : program(Config(test::FolderOf(home)), true) {
    started = program.main.formLoad({"-s"});
    program.main.showNormal();
    program.main.setGeometry(0, 0, 1600, 1000);
    QCoreApplication::processEvents();
  }
  static ShellConfig Config(const QString& home) {
    ShellConfig c;
    c.appFolder = home;
    c.libraryFolder = VDK_BIN_DIR;
    return c;
  }
  bool MakeFixtures() {
    QProcess make;
    make.start(QString(VDK_BIN_DIR) + "/medax_make_fixtures", {test::FolderOf(home)});
    return make.waitForFinished(60000) && make.exitCode() == 0;
  }
  // The window's texts drawn into a picture of its graph's size.
  std::vector<DrawnText> Texts(int16_t id) {
    std::vector<DrawnText> log;
    const QSize size = program.main.windowHost().graphSize(id);
    PictureBox box(
        [&log](int32_t w, int32_t h, platform::Color bg) {
          return std::make_unique<TextLogDc>(w, h, bg, log);
        },
        size.width(), size.height());
    program.shell.win.WinPaintTo(id, box, false);
    return log;
  }
  test::TempDir home;
  Program program;
  bool started = false;
};

QString Show(const SwpSwRect& r) {
  return QStringLiteral("(%1,%2)-(%3,%4)").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom);
}

void Dump(Composed& c, const QString& name, int16_t id) {
  Shell& shell = c.program.shell;
  SwpSwWin& w = *shell.swp.swWinOfWindow(id);
  const QSize g = c.program.main.windowHost().graphSize(id);
  int small = 0, outside = 0;
  const QRect pic(0, 0, g.width(), g.height());
  for (const DrawnText& t : c.Texts(id)) {
    if (t.pixels < 8) ++small;
    if (!pic.contains(t.rect)) ++outside;
  }
  std::printf("%s graph %dx%d pic %s graph %s panes %s %s %s fonts %.2f %.2f %.2f small %d out %d\n",
              qPrintable(name), g.width(), g.height(), qPrintable(Show(w.paneRectA)),
              qPrintable(Show(w.paneRectB)), qPrintable(Show(w.paneRectC)),
              qPrintable(Show(w.paneRectD)), qPrintable(Show(w.paneRectE)),
              SwGraphFont(w).fontSize, SwPaneFont(w).fontSize, SwScaleFont(w).fontSize, small, outside);
}

TEST(ReadableWindows, Explore) {
  Composed c;
  ASSERT_TRUE(c.started);
  ASSERT_TRUE(c.MakeFixtures());
  const QString folder = test::FolderOf(c.home);
  Shell& shell = c.program.shell;
  std::printf("main %dx%d mdi %dx%d state %d\n", c.program.main.width(), c.program.main.height(),
              c.program.main.mdiArea()->viewport()->width(),
              c.program.main.mdiArea()->viewport()->height(), int(c.program.main.windowState()));
  for (const QString& name : QDir(folder).entryList({"*.set"}, QDir::Files, QDir::Name)) {
    std::vector<int16_t> ids;
    for (int k = 0; k < 3; ++k) {
      if (!shell.nb.FileOpen(folder + name, 0)) break;
      QCoreApplication::processEvents();
      ids.push_back(shell.win.WinGetActiveId());
      if (k == 0) Dump(c, name + " default", ids.back());
    }
    if (ids.size() < 3) continue;
    shell.win.WinArrange(2);
    QCoreApplication::processEvents();
    Dump(c, name + " tiled", ids[0]);
    shell.win.WinSetWindowState(2, ids[0], true);
    QCoreApplication::processEvents();
    Dump(c, name + " max", ids[0]);
    for (int16_t id : ids) {
      shell.win.WinSetModified(false, id);
      shell.win.WinClose(id);
    }
    QCoreApplication::processEvents();
  }
}

struct Layout {
  SwpSwRect pic, graph, c, d, e;
  float fonts[3];
};
Layout LayoutOf(const SwpSwWin& w) {
  SwpSwWin x = w;
  return {x.paneRectA, x.paneRectB, x.paneRectC, x.paneRectD, x.paneRectE,
          {SwGraphFont(x).fontSize, SwPaneFont(x).fontSize, SwScaleFont(x).fontSize}};
}
void Print(const char* what, const Layout& l) {
  std::printf("%s pic %s graph %s panes %s %s %s fonts %.2f %.2f %.2f\n", what,
              qPrintable(Show(l.pic)), qPrintable(Show(l.graph)), qPrintable(Show(l.c)),
              qPrintable(Show(l.d)), qPrintable(Show(l.e)), l.fonts[0], l.fonts[1], l.fonts[2]);
}

TEST(ReadableWindows, DisplaySweep) {
  Composed c;
  ASSERT_TRUE(c.started);
  ASSERT_TRUE(c.MakeFixtures());
  const QString folder = test::FolderOf(c.home);
  Shell& shell = c.program.shell;
  kxscpi::testing::Sim sim;
  const QString active = QString::fromStdString(sim.rootPath(".system/active.set"));
  QDir().mkpath(QFileInfo(active).absolutePath());
  test::WriteFile(active, test::FileBytes(folder + "spectrum.set"));
  int16_t status = 1;
  const platform::AutoStr idn(shell.libs.kxscpi().api().scpiConnect(
      &status, 1, "127.0.0.1", static_cast<int16_t>(sim.port()), 5000));
  ASSERT_EQ(status, 0);
  auto draw = shell.nb.DrawSweepWindow;
  Layout first{};
  QImage firstImage;
  int draws = 0;
  shell.nb.DrawSweepWindow = [&](int16_t winId, bool full) {
    draw(winId, full);
    MfSweep* f = c.program.main.sweepForms().form(winId);
    std::printf("draw full %d box %dx%d\n", int(full), f ? f->PbGraph()->width() : -1, f ? f->PbGraph()->height() : -1);
    Print("  now", LayoutOf(*shell.swp.swWinOfWindow(winId)));
    if (++draws == 1) {
      first = LayoutOf(*shell.swp.swWinOfWindow(winId));
      Print("in draw", first);
      shell.mnu.MnuEscape();
    }
  };
  ASSERT_TRUE(shell.nb.commands.run(Cmd::SwCmdDisplaySweep, 0));
  QCoreApplication::processEvents();
  const int16_t id = shell.win.WinGetActiveId();
  ASSERT_GT(id, 0);
  MfSweep* form = c.program.main.sweepForms().form(id);
  std::printf("draws %d graph %dx%d image %dx%d\n", draws, form->PbGraph()->width(), form->PbGraph()->height(), form->PbGraph()->image().width(), form->PbGraph()->image().height());
  Print("after", LayoutOf(*shell.swp.swWinOfWindow(id)));
  shell.win.WinSetWindowState(2, id, true);
  QCoreApplication::processEvents();
  shell.win.WinSetWindowState(0, id, true);
  QCoreApplication::processEvents();
  Print("resized", LayoutOf(*shell.swp.swWinOfWindow(id)));
  shell.libs.kxscpi().api().scpiDisconnect();
}

}  // namespace
}  // namespace vdk

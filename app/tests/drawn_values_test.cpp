// exploratory
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <cstdio>

#include "forms/sweep/MdiWindowHost.h"
#include "forms/sweep/MfSweep.h"
#include "modules/sweep/pictBox.h"
#include "program/Program.h"
#include "tests/composed_program.h"
#include "tests/text_log_dc.h"

namespace vdk {
namespace {

using test::DrawnText;
using test::TextLogDc;

struct Samples : test::ComposedProgram {
  Samples() {
    program.main.showNormal();
    program.main.setGeometry(0, 0, 1600, 1000);
    QCoreApplication::processEvents();
    folder = test::FolderOf(home) + "samples/";
    QDir().mkpath(folder);
    ok = QProcess::execute(QStringLiteral(VDK_BIN_DIR "/medax_make_fixtures"), {"--samples", folder}) == 0 &&
         QProcess::execute(QStringLiteral(VDK_BIN_DIR "/vdkview_make_samples"), {folder}) == 0;
  }
  std::vector<DrawnText> Texts(int16_t id, QSize size = {}) {
    std::vector<DrawnText> log;
    if (size.isEmpty()) size = program.main.windowHost().graphSize(id);
    PictureBox box(
        [&log](int32_t w, int32_t h, platform::Color bg) {
          return std::make_unique<TextLogDc>(w, h, bg, log);
        },
        size.width(), size.height());
    program.shell.win.WinPaintTo(id, box, false);
    return log;
  }
  QString folder;
  bool ok = false;
};

TEST(Explore, Dump) {
  Samples c;
  ASSERT_TRUE(c.ok);
  const char* names = getenv("DUMP");
  for (const QString& n : QString(names ? names : "uhf-band.swp").split(',')) {
    ASSERT_TRUE(c.program.shell.nb.FileOpen(c.folder + n, 0));
    QCoreApplication::processEvents();
    const int16_t id = c.program.shell.win.WinGetActiveId();
    for (bool max : {false, true}) {
      if (max) { c.program.shell.win.WinSetWindowState(2, id, true); QCoreApplication::processEvents(); }
      printf("==== %s %s size %dx%d\n", qPrintable(n), max ? "max" : "first",
             c.program.main.windowHost().graphSize(id).width(), c.program.main.windowHost().graphSize(id).height());
      for (const DrawnText& t : c.Texts(id))
        printf("%4d %4d %4d %4d  |%s|\n", t.rect.left(), t.rect.top(), t.rect.right(), t.rect.bottom(), qPrintable(t.text));
      c.program.main.sweepForms().form(id)->PbGraph()->image().save(QString("/tmp/i78-%1-%2.png").arg(n).arg(max));
    }
    for (int w = 500; w <= 1900; w += 200) for (int h = 300; h <= 1300; h += 100) {
      int found = 0; QStringList miss;
      const std::vector<DrawnText> tt = c.Texts(id, QSize(w, h));
      for (QString lab : {"MER (Layer rms)", "BER before Viterbi", "BER before Reed Solomon", "BER after Reed Solomon", "Packet Errors", "MPEG TS Bitrate"}) {
        bool f = false; for (auto& t : tt) if (t.text.trimmed() == lab) f = true;
        if (f) ++found; else miss << lab;
      }
      printf("SIZE %dx%d found %d miss %s\n", w, h, found, qPrintable(miss.join(",")));
    }
    for (QSize sz : std::vector<QSize>{}) {
      printf("==== %s big %dx%d\n", qPrintable(n), sz.width(), sz.height());
      for (const DrawnText& t : c.Texts(id, sz))
        printf("%4d %4d %4d %4d  |%s|\n", t.rect.left(), t.rect.top(), t.rect.right(), t.rect.bottom(), qPrintable(t.text));
    }
  }
}

}  // namespace
}  // namespace vdk

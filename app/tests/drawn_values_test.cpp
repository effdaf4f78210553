// The values a sweep window draws, read from the texts and pixels of the composed program's
// windows offscreen over the sample datasets: marker readouts in their columns, pane titles,
// the TV lists' and panes' rows (or the mark of their cut) and units, the echo threshold's label, a
// screen window in view, and the updates of a repeated acquisition from the simulated instrument
// drawn as a new window of the same dataset draws.
#include <gtest/gtest.h>
#include <platform/autostr.h>
#include <sim_process.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "forms/sweep/MdiWindowHost.h"
#include "forms/sweep/MfSweep.h"
#include "modules/instrument/multipleSweep.h"
#include "modules/sweep/layout.h"
#include "modules/sweep/markers.h"
#include "modules/sweep/pictBox.h"
#include "modules/sweep/qtDc.h"
#include "program/Program.h"
#include "tests/composed_program.h"
#include "tests/text_log_dc.h"

namespace vdk {
// Named, not anonymous: this file's helpers stay apart from those of the other sources
// compiled in its unity batch.
namespace drawn_values_test {

using test::DrawnText;

const QString kEllipsis = QString(QChar(0x2026));

// The program with the sample datasets in a folder of its own.
struct Samples : test::ComposedProgram {
  Samples() {
    program.main.showNormal();
    program.main.setGeometry(0, 0, 1600, 1000);
    QCoreApplication::processEvents();
    folder = test::FolderOf(home) + "samples/";
    QDir().mkpath(folder);
    made = QProcess::execute(QStringLiteral(VDK_BIN_DIR "/medax_make_fixtures"),
                             {"--samples", folder}) == 0 &&
           QProcess::execute(QStringLiteral(VDK_BIN_DIR "/vdkview_make_samples"), {folder}) == 0;
  }
  int16_t OpenSample(const QString& name) {
    if (!program.shell.nb.FileOpen(folder + name, 0)) return 0;
    QCoreApplication::processEvents();
    return program.shell.win.WinGetActiveId();
  }
  QImage Picture(int16_t id, QSize size) {
    QtDc* dc = nullptr;
    PictureBox box(
        [&dc](int32_t w, int32_t h, platform::Color bg) {
          auto d = std::make_unique<QtDc>(w, h, bg);
          dc = d.get();
          return d;
        },
        size.width(), size.height());
    program.shell.win.WinPaintTo(id, box, false);
    return dc ? dc->image() : QImage();
  }
  void Maximise(int16_t id) {
    program.shell.win.WinSetWindowState(2, id, true);
    QCoreApplication::processEvents();
  }
  QString folder;
  bool made = false;
};

QRect RectOf(const SwpSwRect& r) {
  return QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
}

const DrawnText* Find(const std::vector<DrawnText>& texts, const QString& text) {
  const auto at = std::find_if(texts.begin(), texts.end(),
                               [&](const DrawnText& t) { return t.text.trimmed() == text; });
  return at == texts.end() ? nullptr : &*at;
}

// The texts on the line of `t`, left to right.
std::vector<DrawnText> Line(const std::vector<DrawnText>& texts, const DrawnText& t) {
  std::vector<DrawnText> out;
  for (const DrawnText& o : texts)
    if (o.rect.top() == t.rect.top()) out.push_back(o);
  std::sort(out.begin(), out.end(),
            [](const DrawnText& a, const DrawnText& b) { return a.rect.left() < b.rect.left(); });
  return out;
}

// ---- marker readouts and pane titles ------------------------------------------------------------

// Each marker line of the four-sweep window: the label, ": ", the x position in MHz in the
// window's x format (to the tenth of a hertz), its unit, and ": " where the first sweep's value
// column begins; the x text lies wholly between the two colons.
void ExpectXColumn(const std::vector<DrawnText>& texts, const QString& label, double x) {
  SCOPED_TRACE(label.toStdString());
  const DrawnText* l = Find(texts, label);
  ASSERT_NE(l, nullptr);
  const std::vector<DrawnText> line = Line(texts, *l);
  ASSERT_GE(line.size(), 6u);
  EXPECT_EQ(line[0].text, label);
  EXPECT_EQ(line[1].text, ": ");
  bool number = false;
  const double mhz = line[2].text.toDouble(&number);
  ASSERT_TRUE(number) << line[2].text.toStdString();
  EXPECT_NEAR(mhz, x / 1e6, 0.6e-7) << line[2].text.toStdString();
  EXPECT_EQ(line[3].text, "MHz");
  EXPECT_EQ(line[4].text, ": ");
  EXPECT_GT(line[2].rect.left(), line[1].rect.right());
  EXPECT_LT(line[3].rect.right(), line[4].rect.left());
}

TEST(DrawnValues, MarkerPositionsOfFourSweepsStandInTheirColumn) {
  Samples c;
  ASSERT_TRUE(c.started);
  ASSERT_TRUE(c.made);
  Workspace& shell = c.program.shell;
  const int16_t id = c.OpenSample("uhf-band.swp");
  ASSERT_GT(id, 0);
  ASSERT_EQ(shell.swp.SwGetNrOfSweeps(id), 4);
  SwpSuMarkerSettings& m = *SwWindowMarkers(shell.swp, id);
  ASSERT_EQ(m.marker2.type, kMarkerDelta);
  const auto expect = [&] {
    ExpectXColumn(c.Texts(id), "M1", m.marker1.frequencyPosition);
    ExpectXColumn(c.Texts(id), "D2", m.marker2.frequencyPosition - m.marker1.frequencyPosition);
  };
  {
    SCOPED_TRACE("first size");
    expect();
  }
  // Delta marker 2 dragged below marker 1: an offset of seven decimals in MHz.
  m.marker1.frequencyPosition = 610e6;
  m.marker2.frequencyPosition = 610e6 - 16.0634921e6;
  shell.win.WinRedraw(id, true);
  QCoreApplication::processEvents();
  {
    SCOPED_TRACE("a negative offset");
    expect();
  }
  c.Maximise(id);
  {
    SCOPED_TRACE("maximised");
    expect();
  }
}

TEST(DrawnValues, EachPaneTitleStandsOnItsFrame) {
  Samples c;
  ASSERT_TRUE(c.started);
  ASSERT_TRUE(c.made);
  const int16_t id = c.OpenSample("uhf-band.swp");
  ASSERT_GT(id, 0);
  const SwpSwWin& w = *c.program.shell.swp.swWinOfWindow(id);
  const std::vector<DrawnText> texts = c.Texts(id);
  const struct {
    const char* title;
    SwpSwRect pane;
  } panes[] = {{"Measurement Setup", w.paneRectC},
               {"Measurement Results", w.paneRectD},
               {"Markers", w.paneRectE}};
  for (const auto& p : panes) {
    SCOPED_TRACE(p.title);
    ASSERT_GT(p.pane.bottom, p.pane.top);
    const DrawnText* t = Find(texts, p.title);
    ASSERT_NE(t, nullptr);
    const QRect frame = RectOf(p.pane);
    EXPECT_LE(t->rect.top(), frame.top());
    EXPECT_GE(t->rect.bottom(), frame.top());
    EXPECT_LE(std::abs(t->rect.center().x() - frame.center().x()), 2);
  }
}

// ---- TV lists -----------------------------------------------------------------------------------

// The TS bit rates of the three ISDB-T layers (0.416, 6.553 and 7.021 Mbit/s) under one unit.
TEST(DrawnValues, TheIsdbtLayersShowTheirRatesInTheRowsUnit) {
  Samples c;
  ASSERT_TRUE(c.started);
  ASSERT_TRUE(c.made);
  const int16_t id = c.OpenSample("isdbt-list.set");
  ASSERT_GT(id, 0);
  const std::vector<DrawnText> texts = c.Texts(id);
  const DrawnText* row = Find(texts, "MPEG TS Bitrate");
  ASSERT_NE(row, nullptr);
  std::vector<QString> shown;
  for (const DrawnText& t : Line(texts, *row)) shown.push_back(t.text.trimmed());
  EXPECT_EQ(shown, (std::vector<QString>{"MPEG TS Bitrate", "0.416", "6.553", "7.021", "Mbit/s"}));
}

// At every size the TV lists and panes show each of their rows, or an ellipsis where rows are
// cut.
TEST(DrawnValues, TheTvListsShowEveryRowOrMarkTheCut) {
  Samples c;
  ASSERT_TRUE(c.started);
  ASSERT_TRUE(c.made);
  const struct {
    const char* file;
    std::vector<QString> rows;
  } lists[] = {
      {"isdbt-list.set",
       {"MER (Layer rms)", "BER before Viterbi", "BER before Reed Solomon",
        "BER after Reed Solomon", "Packet Errors", "MPEG TS Bitrate", "MER AC"}},
      {"dvbt-list.set", {"FEC Decoder", "Packet Errors", "MPEG TS Bitrate"}},
  };
  for (const auto& l : lists) {
    SCOPED_TRACE(l.file);
    const int16_t id = c.OpenSample(l.file);
    ASSERT_GT(id, 0);
    for (const QSize size :
         {QSize(), QSize(800, 300), QSize(1600, 700), QSize(1600, 900), QSize(1900, 1300)}) {
      SCOPED_TRACE(size.isEmpty()
                       ? std::string("the window")
                       : std::to_string(size.width()) + "x" + std::to_string(size.height()));
      const std::vector<DrawnText> texts = c.Texts(id, size);
      const bool marked = std::any_of(texts.begin(), texts.end(), [](const DrawnText& t) {
        return t.text.trimmed() == kEllipsis;
      });
      if (size.isEmpty() || size.height() >= 700) {
        EXPECT_FALSE(marked);
      }
      if (marked) continue;
      for (const QString& row : l.rows) EXPECT_NE(Find(texts, row), nullptr) << row.toStdString();
    }
  }

  // Every TV window maximised in small main windows: in its graph frame (the list or table) and
  // in its text panes, every row that a roomy main window shows is drawn (a long entry may be cut
  // short), or the lowest line drawn there is an ellipsis.
  const auto inside = [](const DrawnText& t, const SwpSwRect& r) {
    return r.bottom > r.top && t.rect.top() >= r.top && t.rect.top() <= r.bottom &&
           t.rect.left() >= r.left && t.rect.left() <= r.right;
  };
  const auto shows = [](const std::vector<DrawnText>& texts, const QString& line) {
    return std::any_of(texts.begin(), texts.end(), [&](const DrawnText& t) {
      const QString shown = t.text.trimmed();
      return shown == line.trimmed() || (shown.size() > 1 && shown.endsWith(kEllipsis) &&
                                         line.trimmed().startsWith(shown.chopped(1)));
    });
  };
  // The texts of window `id` in its graph frame and in the column of its text panes (setup,
  // results and markers, one below the other: a pane the picture has no room for is cut off with
  // the column).
  const auto regions = [&](int16_t id) {
    const SwpSwWin& w = *c.program.shell.swp.swWinOfWindow(id);
    const std::vector<DrawnText> texts = c.Texts(id);
    std::array<std::vector<DrawnText>, 2> out;
    for (const DrawnText& t : texts) {
      if (inside(t, w.paneRectB)) out[0].push_back(t);
      if (inside(t, w.paneRectC) || inside(t, w.paneRectD) || inside(t, w.paneRectE))
        out[1].push_back(t);
    }
    return out;
  };
  const char* const kRegion[] = {"graph frame", "text panes"};
  // The rows of a region by their first (leftmost) text: labels, and values where a row has no
  // label; a narrow window may leave out units and headers further right.
  const auto rows = [](const std::vector<DrawnText>& texts) {
    std::map<int, const DrawnText*> first;
    for (const DrawnText& t : texts) {
      const DrawnText*& f = first[t.rect.top()];
      if (!f || t.rect.left() < f->rect.left()) f = &t;
    }
    std::vector<QString> out;
    for (const auto& [top, t] : first) out.push_back(t->text);
    return out;
  };
  for (const char* file :
       {"dvbt-list.set", "dvbt-constellation.set", "dvbt-echo-pattern.set", "dvbt-merk.set",
        "dvbt2-list.set", "dvbt2-constellation.set", "dvbt2-echo-pattern.set", "dvbt2-merk.set",
        "isdbt-list.set", "isdbt-constellation.set", "tv-emission-mask.set"}) {
    SCOPED_TRACE(file);
    c.program.main.setGeometry(0, 0, 1600, 1000);
    QCoreApplication::processEvents();
    const int16_t id = c.OpenSample(file);
    ASSERT_GT(id, 0);
    c.Maximise(id);
    const auto roomy = regions(id);
    for (const auto& region : roomy)
      ASSERT_FALSE(shows(region, kEllipsis));  // a roomy window is the reference: nothing cut
    // (at 640 x 326 ISDB-T's layer table no longer has room for its headers under the first table)
    for (const QSize main : {QSize(640, 330), QSize(640, 326), QSize(560, 300)}) {
      SCOPED_TRACE(std::to_string(main.width()) + "x" + std::to_string(main.height()));
      c.program.main.setGeometry(QRect(QPoint(0, 0), main));
      QCoreApplication::processEvents();
      const auto small = regions(id);
      for (size_t r = 0; r < small.size(); ++r) {
        SCOPED_TRACE(kRegion[r]);
        const auto mark = std::find_if(small[r].begin(), small[r].end(), [](const DrawnText& t) {
          return t.text.trimmed() == kEllipsis;
        });
        if (mark == small[r].end()) {
          for (const QString& row : rows(roomy[r]))
            EXPECT_TRUE(shows(small[r], row)) << row.toStdString();
          continue;
        }
        for (const DrawnText& t : small[r])
          EXPECT_LE(t.rect.top(), mark->rect.top()) << t.text.toStdString() << " below the mark";
      }
    }
    c.program.shell.win.WinClose(id);
    QCoreApplication::processEvents();
  }
}

// The echo threshold's label stands on the background: no line runs through its text.
TEST(DrawnValues, TheEchoThresholdLabelIsNotCrossedByALine) {
  Samples c;
  ASSERT_TRUE(c.started);
  ASSERT_TRUE(c.made);
  const int16_t id = c.OpenSample("dvbt-echo-pattern.set");
  ASSERT_GT(id, 0);
  const QSize size = c.program.main.windowHost().graphSize(id);
  const std::vector<DrawnText> texts = c.Texts(id, size);
  const auto label = std::find_if(texts.begin(), texts.end(), [](const DrawnText& t) {
    return t.text.startsWith("Echo Detection Threshold");
  });
  ASSERT_NE(label, texts.end());
  const QImage picture = c.Picture(id, size);
  // The background: the colour most of the label's pixels have.
  std::map<QRgb, int> counts;
  for (int y = label->rect.top(); y <= label->rect.bottom(); ++y)
    for (int x = label->rect.left(); x <= label->rect.right(); ++x) ++counts[picture.pixel(x, y)];
  const QRgb background =
      std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
        return a.second < b.second;
      })->first;
  // Along every pixel row of the label, no run of line pixels as long as a third of it.
  int longest = 0;
  for (int y = label->rect.top(); y <= label->rect.bottom(); ++y) {
    int run = 0;
    for (int x = label->rect.left(); x <= label->rect.right(); ++x) {
      run = picture.pixel(x, y) != background ? run + 1 : 0;
      longest = std::max(longest, run);
    }
  }
  EXPECT_LT(longest, label->rect.width() / 3) << label->text.toStdString();
}

// ---- screen windows -----------------------------------------------------------------------------

TEST(DrawnValues, AScreenWindowBesideASweepWindowOpensWhollyInView) {
  Samples c;
  ASSERT_TRUE(c.started);
  ASSERT_TRUE(c.made);
  ASSERT_GT(c.OpenSample("uhf-band-1.set"), 0);
  QImage screen(320, 240, QImage::Format_RGB32);
  screen.fill(Qt::darkGreen);
  ASSERT_TRUE(screen.save(c.folder + "screen.png"));
  const int16_t id = c.OpenSample("screen.png");
  ASSERT_EQ(c.program.shell.win.WinGetKind(id), swp::kKindScreen);
  QMdiSubWindow* frame = c.program.main.windowHost().frame(id);
  ASSERT_NE(frame, nullptr);
  const QRect view = c.program.main.mdiArea()->viewport()->rect();
  EXPECT_TRUE(view.contains(frame->geometry()))
      << frame->geometry().x() << "," << frame->geometry().y() << " " << frame->geometry().width()
      << "x" << frame->geometry().height() << " in " << view.width() << "x" << view.height();
  EXPECT_EQ(c.program.main.windowHost().graphSize(id), QSize(320, 240));
}

// ---- repeated acquisition
// -------------------------------------------------------------------------

// What a window shows of its sweeps: each sweep's colour and plot part (split and which half),
// and how many of the picture's pixels are in that colour.
struct Look {
  std::vector<int32_t> colours;
  std::vector<int> parts;
  std::vector<int> pixels;
  bool operator==(const Look&) const = default;
};

Look LookOf(Samples& c, int16_t id) {
  Look l;
  const QImage image = c.Picture(id, QSize(800, 560));
  Swp& swp = c.program.shell.swp;
  for (int16_t s : swp.chainOfWindow(id)) {
    const SwpSwPlot& p = *swp.plot(s);
    const int32_t colour = p.colour & 0x00FFFFFF;
    l.colours.push_back(colour);
    l.parts.push_back(p.plotByteA * 10 + p.plotByteB);
    const QRgb want = qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if ((image.pixel(x, y) & 0xFFFFFF) == (want & 0xFFFFFF)) ++n;
    l.pixels.push_back(n);
  }
  return l;
}

void PrintTo(const Look& l, std::ostream* os) {
  for (size_t i = 0; i < l.colours.size(); ++i)
    *os << "[" << std::hex << l.colours[i] << std::dec << " part " << l.parts[i] << ", "
        << l.pixels[i] << " px] ";
}

// Three updates from the instrument, the third a two-pane S11 reflection, in each window policy
// (the third policy starting on an S11 window): every update looks as a new window of the
// same dataset looks.
TEST(RepeatedAcquisition, EveryUpdateDrawsAsANewWindowOfItsDataset) {
  const QStringList sequence{"uhf-band-1.set", "uhf-band-2.set", "s11-antenna.set"};
  for (const int16_t mode : {int16_t{0}, int16_t{1}, int16_t{2}}) {
    SCOPED_TRACE("display mode " + std::to_string(mode));
    Samples c;
    ASSERT_TRUE(c.started);
    ASSERT_TRUE(c.made);
    Workspace& shell = c.program.shell;
    if (mode == 2) {
      ASSERT_GT(c.OpenSample("s11-antenna.set"), 0);
    }
    kxscpi::testing::Sim sim;
    ASSERT_TRUE(sim.running());
    const QString active = QString::fromStdString(sim.rootPath(".system/active.set"));
    QDir().mkpath(QFileInfo(active).absolutePath());
    test::WriteFile(active, test::FileBytes(c.folder + sequence[0]));
    int16_t status = 1;
    c.program.instrument.link.Connect(status, 1, "127.0.0.1", static_cast<int16_t>(sim.port()),
                                      5000);
    ASSERT_EQ(status, 0);
    RepeatedAcquisition& ms = c.program.instrument.ms;
    // Started as a user starts it (the remote-control server takes one update only).
    shell.prj.PrjMode = kModeNormal;
    // Each update's window as drawn; once drawn, the instrument holds the next dataset.
    std::vector<std::pair<int16_t, Look>> seen(static_cast<size_t>(sequence.size()));
    const auto draw = shell.nb.DrawSweepWindow;
    shell.nb.DrawSweepWindow = [&](int16_t winId, bool full) {
      draw(winId, full);
      const auto n = static_cast<size_t>(ms.MsUpdateCounter());
      if (n >= seen.size()) return;
      seen[n] = {winId, LookOf(c, winId)};
      if (n + 1 < seen.size())
        test::WriteFile(active, test::FileBytes(c.folder + sequence[static_cast<int>(n + 1)]));
    };
    ms.MsDialogSettings = MsSettings{};
    ms.MsDialogSettings.acqTimes = static_cast<int32_t>(sequence.size());
    ms.MsDialogSettings.displayMode = mode;
    bool fromDialog = true;
    c.program.instrument.displaySweep.SwCmdDisplaySweep(fromDialog);
    QCoreApplication::processEvents();
    shell.nb.DrawSweepWindow = draw;
    EXPECT_EQ(ms.MsUpdateCounter(), sequence.size());
    for (size_t k = 0; k < seen.size(); ++k) {
      SCOPED_TRACE("update " + std::to_string(k + 1));
      ASSERT_GT(seen[k].first, 0);
      if (mode != 1) {
        EXPECT_EQ(seen[k].first, seen[0].first);
      }
      const int16_t fresh = c.OpenSample(sequence[static_cast<int>(k)]);
      ASSERT_GT(fresh, 0);
      EXPECT_EQ(seen[k].second, LookOf(c, fresh));
      EXPECT_GT(seen[k].second.pixels.front(), 100);
    }
    c.program.instrument.link.Disconnect();
  }
}

}  // namespace drawn_values_test
}  // namespace vdk

// Screen windows in the composed program: Display Screen against the simulated instrument, the
// window's graph, pane and help ids, the pictures saved in each format and opened again.
#include <gtest/gtest.h>
#include <sim_process.h>

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <cmath>
#include <set>
#include <stdexcept>

#include "forms/instrument/FmPalette.h"
#include "forms/instrument/MfScreen.h"
#include "forms/sweep/MdiWindowHost.h"
#include "modules/files/pictureFile.h"
#include "modules/files/tests/metafile_fixture.h"
#include "modules/instrument/tests/dataset_fakes.h"
#include "modules/instrument/tests/fake_clock.h"
#include "modules/shell/help.h"
#include "modules/shell/shell.h"
#include "modules/sweep/description.h"
#include "modules/sweep/swp.h"
#include "modules/sweep/window.h"
#include "modules/sweep/windowCommands.h"
#include "program/Program.h"
#include "tests/dataset_windows.h"
#include "tests/fakes.h"
#include "tests/qt_support.h"
#include "tests/text_log_dc.h"

namespace vdk {
namespace {

// The program composed as main() composes it, connected to a simulated instrument whose active
// dataset is a fixture of the dataset library.
struct Screens {
  explicit Screens(const QStringList& simArgs = {})
      : sim(test::SimArgs(QStringList{"--active", "spectrum.set"} + simArgs)),
        program(Config(test::FolderOf(home)), true) {
    EXPECT_EQ(QProcess::execute(QStringLiteral(VDK_BIN_DIR "/medax_make_fixtures"),
                                {test::FolderOf(fixtures)}),
              0);
    QFile::copy(test::FolderOf(fixtures) + "spectrum.set",
                QString::fromStdString(sim.rootPath("spectrum.set")));
    started = program.main.formLoad({"-s"});
    program.instrument.interval.setClock(clock);
    int16_t status = 1;
    program.instrument.link.Connect(status, 1, "127.0.0.1", static_cast<int16_t>(sim.port()), 5000);
    EXPECT_EQ(status, 0);
  }
  ~Screens() { program.instrument.link.Disconnect(); }
  static ShellConfig Config(const QString& folder) {
    ShellConfig c;
    c.appFolder = folder;
    c.libraryFolder = VDK_BIN_DIR;
    return c;
  }
  std::vector<int16_t> ScreenWindows() const {
    std::vector<int16_t> out;
    for (int16_t id = 1; id <= swp::kWindows; ++id)
      if (program.shell.win.WinGetKind(id) == swp::kKindScreen) out.push_back(id);
    return out;
  }
  QStringList TemporaryFiles() const {
    return QDir(program.shell.prj.PrjTempFolder()).entryList({"temp*"}, QDir::Files);
  }
  MfScreen* Form(int16_t id) { return program.screens.forms.form(id); }

  test::TempDir home;
  test::TempDir fixtures{"vdkview-fixtures"};
  kxscpi::testing::Sim sim;
  test::FakeClock clock;
  Program program;
  bool started = false;
};

TEST(ScreenWindows, DisplayScreenShowsThePictureWithTheActiveDatasetsStatus) {
  Screens s;
  ASSERT_TRUE(s.started);
  Windows& win = s.program.shell.win;
  s.program.shell.mnu.MnuRunCommand(Cmd::ScCmdDisplayScreen, 0);
  const std::vector<int16_t> ids = s.ScreenWindows();
  ASSERT_EQ(ids.size(), 1u) << s.sim.wireLog();
  const int16_t id = ids[0];
  const std::string wire = s.sim.wireLog();
  const size_t fetch = wire.find("DISP:WIND:FETC?"), set = wire.find("SYST:SET?");
  ASSERT_NE(fetch, std::string::npos);
  ASSERT_NE(set, std::string::npos);
  EXPECT_LT(fetch, set);
  EXPECT_TRUE(s.TemporaryFiles().isEmpty());
  // The picture at its own size; the window's graph keeps its aspect.
  const ScRecord* r = s.program.screens.sc.rec(id);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->picture.size(), QSize(320, 240));
  EXPECT_EQ(win.WinGetBoxWidth(id), 320);
  EXPECT_EQ(win.WinGetBoxHeight(id), 240);
  MfScreen* f = s.Form(id);
  ASSERT_NE(f, nullptr);
  EXPECT_NEAR(f->PbGraph()->width() * 3.0, f->PbGraph()->height() * 4.0, 8.0);
  EXPECT_FALSE(f->PbGraph()->image().isNull());
  // The status of the active dataset, dated by it.
  const QStringList texts = s.program.screens.sc.ScGetStatusTexts(id);
  ASSERT_EQ(texts.size(), 4);
  EXPECT_EQ(texts[1], "Measurement Setup");
  EXPECT_FALSE(texts[3].isEmpty());
  EXPECT_EQ(f->TbStatHead(1)->text(), "Measurement Setup");
  EXPECT_EQ(f->TbStatHead(0)->text(), texts[0]);
  EXPECT_EQ(f->TbStatus()->toPlainText(), QString(texts[3]).replace("\r\n", "\n"));
  // The three headings above the status: left, centred and right.
  const Qt::Alignment sides[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(f->TbStatHead(i)->alignment() & Qt::AlignHorizontal_Mask, sides[i]) << i;
  // Help ids of a fetched screen; the main window's goes back when the last window closes.
  EXPECT_EQ(HlpGetId(f), 10165);
  EXPECT_EQ(HlpGetId(f->TbDescription()), 10166);
  // Keys in the window go to the main window's key handling, which copies on Ctrl+C alone.
  std::vector<std::pair<int16_t, int16_t>> keys;
  Neighbours& nb = s.program.shell.nb;
  const auto mainKeys = nb.MnuKeyDown;
  nb.MnuKeyDown = [&keys](int16_t key, int16_t shift) {
    if (key != 0) keys.emplace_back(key, shift);  // the modifier keys' own releases aside
  };
  QTest::keyRelease(f->PbGraph(), Qt::Key_C, Qt::ControlModifier);
  QTest::keyRelease(f->PbGraph(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  nb.MnuKeyDown = mainKeys;
  EXPECT_EQ(keys, (std::vector<std::pair<int16_t, int16_t>>{{67, 2}, {67, 3}}));
  // The description takes ten lines, not eleven.
  WinSetDescriptionVisible(win, s.program.shell.swp, s.program.shell.descr, id, true);
  QStringList lines;
  for (int i = 1; i <= 10; ++i) lines << QStringLiteral("line %1").arg(i);
  f->TbDescription()->setPlainText(lines.join('\n'));
  EXPECT_EQ(DescrRecordText(s.program.shell.swp, id), lines.join('\n'));
  // The window's picture, as Copy and Print take it, holds every line of the description.
  std::vector<test::DrawnText> drawn;
  PictureBox box(
      [&drawn](int32_t w, int32_t h, platform::Color bg) {
        return std::make_unique<test::TextLogDc>(w, h, bg, drawn);
      },
      320, 240);
  win.WinPaintTo(id, box, false);
  QStringList inPicture;
  for (const test::DrawnText& d : drawn) inPicture << d.text;
  for (const QString& line : lines) EXPECT_TRUE(inPicture.contains(line)) << line.toStdString();
  f->TbDescription()->setPlainText(lines.join('\n') + "\nline 11");
  EXPECT_EQ(f->TbDescription()->toPlainText(), lines.join('\n'));
  EXPECT_EQ(DescrRecordText(s.program.shell.swp, id), lines.join('\n'));
  win.WinSetModified(false, id);
  win.WinClose(id);
  EXPECT_EQ(HlpGetId(&s.program.main), 10024);
}

// A screen window prints with its status: the heads and the status text beside the picture.
TEST(ScreenWindows, APrintedScreenWindowHoldsItsStatus) {
  if (QStandardPaths::findExecutable("pdftotext").isEmpty())
    GTEST_SKIP() << "poppler-utils are not installed (scripts/setup installs them)";
  test::TempDir out{"vdkview-screen-print"};
  const QString pdf = test::FolderOf(out) + "screen.pdf";
  qputenv("VDK_PRINT_PDF", pdf.toLocal8Bit());  // read when the program is composed
  Screens s;
  qunsetenv("VDK_PRINT_PDF");
  ASSERT_TRUE(s.started);
  s.program.shell.mnu.MnuRunCommand(Cmd::ScCmdDisplayScreen, 0);
  const std::vector<int16_t> ids = s.ScreenWindows();
  ASSERT_EQ(ids.size(), 1u) << s.sim.wireLog();
  WinSetStatusVisible(s.program.shell.win, s.program.shell.swp, ids[0], true);
  const QStringList texts = s.program.screens.sc.ScGetStatusTexts(ids[0]);
  ASSERT_EQ(texts.size(), 4);
  ASSERT_TRUE(s.program.shell.nb.commands.run(Cmd::PrnCmdPrint, 1));
  QProcess text;
  text.start("pdftotext", {"-raw", pdf, "-"});
  ASSERT_TRUE(text.waitForFinished(30000));
  const QString printed = QString::fromUtf8(text.readAllStandardOutput()).simplified();
  EXPECT_TRUE(printed.contains(texts[1])) << printed.toStdString();
  // Word by word: the page lays the status out in its own lines and columns (a tab's column
  // may end just before its colon).
  const QRegularExpression apart("[\\s:]+");
  const QStringList words = printed.split(apart, Qt::SkipEmptyParts);
  for (const QString& word : texts[3].split(apart, Qt::SkipEmptyParts))
    EXPECT_TRUE(words.contains(word)) << word.toStdString() << " not in " << printed.toStdString();
}

// A window that fails to draw stays with its picture; a failure is told once until the window
// draws again or fails otherwise.
TEST(ScreenWindows, ADrawingFailureKeepsTheWindowAndIsReportedOnce) {
  Screens s;
  ASSERT_TRUE(s.started);
  Windows& win = s.program.shell.win;
  ScreenShots& sc = s.program.screens.sc;
  const int16_t id = sc.ScFetchScreen();
  ASSERT_GT(id, 0);
  const QImage picture = sc.rec(id)->picture;
  test::ScriptedPresenter boxes(s.program.shell);
  s.program.shell.presenter = &boxes;
  const auto ddeBusy = sc.ddeBusy;
  sc.ddeBusy = []() -> bool { throw std::runtime_error("palette broke"); };
  win.WinRedraw(id, true);
  win.WinRedraw(id, true);
  EXPECT_TRUE(win.WinExists(id));
  EXPECT_EQ(sc.rec(id)->picture, picture);
  ASSERT_EQ(boxes.systemBoxes.size(), 1u);
  EXPECT_TRUE(boxes.systemBoxes[0].second.contains("palette broke"));
  // Another failure meanwhile is told at once.
  sc.ddeBusy = []() -> bool { throw std::runtime_error("picture broke"); };
  win.WinRedraw(id, true);
  ASSERT_EQ(boxes.systemBoxes.size(), 2u);
  EXPECT_TRUE(boxes.systemBoxes[1].second.contains("picture broke"));
  sc.ddeBusy = ddeBusy;
  win.WinRedraw(id, true);
  sc.ddeBusy = []() -> bool { throw std::runtime_error("palette broke"); };
  win.WinRedraw(id, true);
  EXPECT_EQ(boxes.systemBoxes.size(), 3u);
  sc.ddeBusy = ddeBusy;
  s.program.shell.presenter = &s.program.presenter;
  win.WinSetModified(false, id);
  win.WinClose(id);
}

// The grey palette shows each pixel of the colour picture in its grey, 0.299 R + 0.587 G +
// 0.114 B in every channel.
TEST(ScreenWindows, TheGreyPaletteShowsEachPixelInItsGrey) {
  Screens s;
  ASSERT_TRUE(s.started);
  Windows& win = s.program.shell.win;
  ScreenShots& sc = s.program.screens.sc;
  const int16_t id = sc.ScFetchScreen();
  ASSERT_GT(id, 0);
  win.WinRedraw(id, true);
  const QImage colour = s.Form(id)->PbGraph()->image().convertToFormat(QImage::Format_RGB32);
  const auto ddeBusy = sc.ddeBusy;
  const auto ddeColor = sc.ddeColor;
  sc.ddeBusy = [] { return true; };
  sc.ddeColor = [] { return false; };
  win.WinRedraw(id, true);
  const QImage grey = s.Form(id)->PbGraph()->image().convertToFormat(QImage::Format_RGB32);
  sc.ddeBusy = ddeBusy;
  sc.ddeColor = ddeColor;
  ASSERT_FALSE(colour.isNull());
  ASSERT_EQ(grey.size(), colour.size());
  std::set<int> levels;
  int wrong = 0;
  for (int y = 0; y < colour.height(); ++y)
    for (int x = 0; x < colour.width(); ++x) {
      const QRgb c = colour.pixel(x, y);
      const auto g =
          static_cast<int>(std::lround(0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c)));
      levels.insert(g);
      if (grey.pixel(x, y) != qRgb(g, g, g) && ++wrong <= 3)
        ADD_FAILURE() << x << ',' << y << ": " << std::hex << grey.pixel(x, y) << " for " << c;
    }
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(levels.size(), 2u);  // a picture, not a blank
  win.WinSetModified(false, id);
  win.WinClose(id);
}

// Options > Colors on a screen window: the palette in use is the option checked; a click on the
// other sets it at once, and Cancel puts back the palette of the opening.
TEST(ScreenWindows, ThePaletteDialogShowsSetsAndCancelsThePalette) {
  Screens s;
  ASSERT_TRUE(s.started);
  ScreenShots& sc = s.program.screens.sc;
  const int16_t id = sc.ScFetchScreen();
  ASSERT_GT(id, 0);
  ASSERT_EQ(sc.ScGetPalette(id), sc::kPaletteColor);
  struct Step {
    const char* what;
    int checked;  // the option checked as the dialog opens
    int click;    // the option clicked, then Close (-1: a click on the other, then Cancel)
    int16_t after;
  };
  for (const Step& step :
       {Step{"colour, Black / White chosen", 0, 1, sc::kPaletteGrey},
        Step{"black and white, Color clicked and cancelled", 1, -1, sc::kPaletteGrey},
        Step{"black and white, Color chosen", 1, 0, sc::kPaletteColor}}) {
    SCOPED_TRACE(step.what);
    bool ran = false;
    test::WhenShown<FmPalette>([&](FmPalette& d) {
      ran = true;
      EXPECT_TRUE(d.OpPalette(step.checked)->isChecked());
      EXPECT_FALSE(d.OpPalette(1 - step.checked)->isChecked());
      const int click = step.click < 0 ? 1 - step.checked : step.click;
      d.OpPalette(click)->click();
      EXPECT_EQ(sc.ScGetPalette(id), click == 1 ? sc::kPaletteGrey : sc::kPaletteColor);
      (step.click < 0 ? d.BtCancel() : d.BtClose())->click();
    });
    s.program.main.item("MnOptionsColor")->trigger();
    ASSERT_TRUE(ran);
    EXPECT_EQ(sc.ScGetPalette(id), step.after);
  }
  s.program.shell.win.WinSetModified(false, id);
  s.program.shell.win.WinClose(id);
}

TEST(ScreenWindows, AShortScreenBlockClosesTheLinkAndLeavesNothing) {
  Screens s({"--fault-on", "DISP:WIND:FETC?", "--bad-block", "short"});
  ASSERT_TRUE(s.started);
  s.program.shell.mnu.MnuRunCommand(Cmd::ScCmdDisplayScreen, 0);
  EXPECT_TRUE(s.ScreenWindows().empty());
  EXPECT_EQ(s.program.shell.msg.MsgTextId(), 10356);
  EXPECT_NE(s.program.instrument.link.GetConnected(), 0);
  EXPECT_TRUE(s.TemporaryFiles().isEmpty());
}

TEST(ScreenWindows, EachPictureKindIsSavedAndOpensInAScreenWindowNamedAndDatedByItsFile) {
  Screens s;
  ASSERT_TRUE(s.started);
  Windows& win = s.program.shell.win;
  Files& files = s.program.instrument.files;
  const int16_t screen = s.program.screens.sc.ScFetchScreen();
  ASSERT_GT(screen, 0);
  const QString caption = win.WinGetCaptionText(screen);
  ASSERT_TRUE(files.FileOpen(test::FolderOf(s.fixtures) + "spectrum.set", true, false));
  const int16_t sweep = win.WinGetActiveId();
  ASSERT_EQ(win.WinGetKind(sweep), swp::kKindSweep);
  const QString sweepCaption = win.WinGetCaptionText(sweep);
  test::TempDir out;
  for (const char* ext : {".bmp", ".png", ".pcx", ".wmf"}) {
    // A sweep window saved as a picture keeps its caption; the picture has its graph's width.
    const QString sweepPath = test::FolderOf(out) + "sweep" + ext;
    ASSERT_TRUE(files.FileSave(sweepPath, sweep, false, false, false)) << ext;
    EXPECT_EQ(win.WinGetCaptionText(sweep), sweepCaption) << ext;
    const std::optional<QImage> sweepBack =
        s.program.screens.pictures.ImLoadPicture(sweepPath, *PictureFiles::ImKindOfExt(ext));
    ASSERT_TRUE(sweepBack.has_value()) << ext;
    EXPECT_EQ(sweepBack->size(), QSize(win.WinGetBoxWidth(sweep), win.WinGetBoxHeight(sweep)))
        << ext;
    EXPECT_GT(sweepBack->width(), 100) << ext;
    const QString path = test::FolderOf(out) + "screen" + ext;
    win.WinSetModified(true, screen);
    ASSERT_TRUE(files.FileSave(path, screen, false, false, false)) << ext;
    EXPECT_FALSE(win.WinIsModified(screen)) << ext;
    EXPECT_EQ(win.WinGetCaptionText(screen), caption) << ext;  // a fetched screen keeps it
    const QImage back =
        *s.program.screens.pictures.ImLoadPicture(path, *PictureFiles::ImKindOfExt(ext));
    EXPECT_EQ(back.size(), QSize(s.Form(screen)->width(), back.height())) << ext;
    // Opened as a picture window: named after the file, dated by it.
    ASSERT_TRUE(files.FileOpen(path, true, true)) << ext;
    const int16_t opened = s.ScreenWindows().back();
    EXPECT_EQ(win.WinGetCaptionText(opened), QFileInfo(path).fileName()) << ext;
    const QDateTime when = QFileInfo(path).lastModified();
    EXPECT_DOUBLE_EQ(
        s.program.screens.sc.ScGetDate(opened),
        win::WinDateNumber(when.date().year(), when.date().month(), when.date().day(),
                           when.time().hour(), when.time().minute(), when.time().second()))
        << ext;
    EXPECT_EQ(HlpGetId(s.Form(opened)), 10163) << ext;
    EXPECT_EQ(HlpGetId(s.Form(opened)->TbDescription()), 10164) << ext;
    // Saving the picture window under a new name renames it.
    const QString again = test::FolderOf(out) + "again" + ext;
    ASSERT_TRUE(files.FileSave(again, opened, false, false, false)) << ext;
    EXPECT_EQ(win.WinGetCaptionText(opened), QFileInfo(again).fileName()) << ext;
  }
  EXPECT_TRUE(s.TemporaryFiles().isEmpty());
}

// File > Open of a metafile that another program wrote (vector records, with or without the
// placeable header) opens it in a picture window.
TEST(ScreenWindows, AMetafileOfAnotherProgramOpensThroughFileOpen) {
  Screens s;
  ASSERT_TRUE(s.started);
  Windows& win = s.program.shell.win;
  test::TempDir out;
  for (const bool placeable : {false, true}) {
    const QString path = test::FolderOf(out) + (placeable ? "placeable.wmf" : "plain.wmf");
    test::WriteFile(path, test::ForeignMetafile(placeable));
    const size_t before = s.ScreenWindows().size();
    ASSERT_TRUE(s.program.instrument.files.FileOpen(path, true, true)) << placeable;
    ASSERT_EQ(s.ScreenWindows().size(), before + 1) << placeable;
    EXPECT_EQ(win.WinGetCaptionText(s.ScreenWindows().back()), QFileInfo(path).fileName());
    EXPECT_NE(s.program.shell.msg.MsgTextId(), 10439);  // "Error loading Windows Metafile"
  }
}

}  // namespace
}  // namespace vdk

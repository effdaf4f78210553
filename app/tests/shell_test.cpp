// Layout helpers, Copy Data, the instrument clock, fonts and the main window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QMdiArea>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QWidget>

#include "fakes.h"
#include "forms/shell/tests/workspace_fakes.h"
#include "modules/shell/clip.h"
#include "modules/shell/clockSync.h"
#include "modules/shell/fonts.h"
#include "modules/shell/frm.h"
#include "modules/shell/general.h"
#include "program/MfMain.h"

namespace vdk {
namespace {

// The second and third rows differ only in the window kind: with 420 and 300 as the two lower
// edges, kind 2 ends at 418, two above the status pane, while kind 1 ends at 300.
TEST(Frm, GraphHeightDownToWhatLiesBelow) {
  using frm::GraphBottomInput;
  struct Case {
    GraphBottomInput in;
    int32_t height;
  } cases[] = {
      {{true, 1, false, 0, true, 300, 500}, 500},    // maximised: the whole inner height
      {{false, 2, true, 420, true, 300, 500}, 418},  // screen window with its status pane
      {{false, 1, true, 420, true, 300, 500}, 300},  // sweep window: the description line
      {{false, 1, false, 0, false, 300, 500}, 500},
      {{false, 1, false, 0, true, -20, 500}, 1},  // at least 1
  };
  for (const auto& c : cases) EXPECT_EQ(frm::FrmGraphHeight(c.in), c.height);
}

// The font is asked through a callback that tells which size it really gives for a size tried; a
// step succeeds when that answer differs from the present size.
TEST(Frm, FontStepsToTheNextRealSize) {
  // A font with whole point sizes only: 8.1 .. 8.9 read back as 8.
  const auto whole = [](double s) { return std::floor(s + 1e-9); };
  EXPECT_TRUE(frm::FrmFontStep(8, true, whole));
  // Downwards the first try is enough: 7.9 reads back as 7, which already differs from 8.
  EXPECT_TRUE(frm::FrmFontStep(8, false, whole));
  std::vector<double> tried;
  EXPECT_FALSE(frm::FrmFontStep(8, true, [&](double s) {
    tried.push_back(s);
    return 8.0;  // no larger size within 5 points
  }));
  // Fifty tries over 5 points are steps of 0.1, so the search gives up after a bounded number of
  // calls even if the font never changes.
  EXPECT_EQ(tried.size(), 50u);
  EXPECT_FALSE(frm::FrmFontStep(1.5, false, [](double) { return 1.5; }));  // not below 1
}

TEST(Frm, WindowIdsAndFormSizes) {
  test::TestWorkspace t;
  QWidget form;
  EXPECT_EQ(frm::FrmGetWindowId(&form), 0);
  // A tag that is not a number must read as 0, the same as a form that has no id yet.
  form.setProperty("tag", "abc");
  EXPECT_EQ(frm::FrmGetWindowId(&form), 0);
  frm::FrmSetWindowId(&form, 12);
  EXPECT_EQ(frm::FrmGetWindowId(&form), 12);
  EXPECT_TRUE(frm::FrmIsIdSet(1));
  EXPECT_FALSE(frm::FrmIsIdSet(0));

  // Window 7 is sweep window 3; window 9 is screen window 3.
  t->nb.WinGetKind = [](int16_t id) -> int16_t { return id == 7 ? 1 : id == 9 ? 2 : 0; };
  // Both windows carry form number 3, so the number alone is ambiguous and the search has to
  // compare the kind too.
  t->nb.WinGetFmId = [](int16_t id) -> int16_t { return (id == 7 || id == 9) ? 3 : 0; };
  EXPECT_EQ(frm::FrmFindWindowId(*t, 3, 1), 7);
  EXPECT_EQ(frm::FrmFindWindowId(*t, 3, 2), 9);
  EXPECT_EQ(frm::FrmFindWindowId(*t, 4, 1), 0);
  // Kinds without windows of their own, here 0 and 3, have a maximum of 0.
  EXPECT_EQ(frm::FrmGetMaxWindows(1), 100);
  EXPECT_EQ(frm::FrmGetMaxWindows(0), 0);
  EXPECT_EQ(frm::FrmGetMaxWindows(3), 0);

  // Width and height are each raised to at least 1, so 0 and -5 both become 1.
  frm::FrmSetClientSize(&form, 0, -5);
  EXPECT_EQ(form.size(), QSize(1, 1));
  frm::FrmSetClientSize(&form, 320, 200);
  EXPECT_EQ(form.size(), QSize(320, 200));
}

TEST(General, WindowServices) {
  // A resizable dialog is held between its size at load and the screen.
  QWidget dialog;
  // The size must be set before GnlSubclass, which takes the size it finds as the minimum.
  dialog.resize(300, 200);
  general::GnlSubclass(&dialog);
  EXPECT_EQ(dialog.minimumSize(), QSize(300, 200));
  EXPECT_EQ(dialog.maximumSize(), dialog.screen()->size());
  // Qt raises the request to the minimum, so 100 x 100 ends as 300 x 200; after GnlUnsubclass the
  // same request is met in full.
  dialog.resize(100, 100);
  EXPECT_EQ(dialog.size(), QSize(300, 200));
  general::GnlUnsubclass(&dialog);
  dialog.resize(100, 100);
  EXPECT_EQ(dialog.size(), QSize(100, 100));

  // Deleting into the trash.
  test::TempDir temp;
  const QString home = test::FolderOf(temp);
  QDir().mkpath(home + "share");
  // The desktop's trash lies under XDG_DATA_HOME, so this keeps the deleted file out of the user's
  // own trash and lets the test look for it in Trash/files.
  qputenv("XDG_DATA_HOME", (home + "share").toLocal8Bit());
  const QString cwd = QDir::currentPath();
  QDir::setCurrent(home);  // whatever the trash does stays in the temporary folder
  const QString path = home + "old.set";
  test::WriteFile(path, "");
  EXPECT_TRUE(general::GnlDeleteFileToRecycle(path));
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_TRUE(QFile::exists(home + "share/Trash/files/old.set"));
  // The working folder belongs to the whole process; it goes back before the temporary folder is
  // removed at the end of the test.
  QDir::setCurrent(cwd);
  qunsetenv("XDG_DATA_HOME");
}

TEST(Frm, ServerModeKeepsTheMainWindowMinimised) {
  test::TestWorkspace t;
  t->prj.PrjMode = kModeServer;
  t.main.state = kStateNormal;
  frm::FrmMainResize(*t);  // during start-up: no message
  EXPECT_EQ(t.main.state, kStateMinimized);
  EXPECT_TRUE(t.presenter->shown.empty());
  // PrjStarted divides start-up from running: the window is minimised in both, but the message
  // comes only once this is set.
  t->prj.PrjStarted = 1;
  t.main.state = kStateMaximized;
  frm::FrmMainResize(*t);
  EXPECT_EQ(t.main.state, kStateMinimized);
  ASSERT_EQ(t.presenter->shown.size(), 1u);
  EXPECT_EQ(t.presenter->shown[0].textId, 10359);
  // Outside server mode the resize leaves the state as it was.
  t->prj.PrjMode = kModeNormal;
  t.main.state = kStateNormal;
  frm::FrmMainResize(*t);
  EXPECT_EQ(t.main.state, kStateNormal);
}

TEST(Instrument, ClockCommands) {
  test::TestWorkspace t;
  std::vector<QString> sent;
  // Captured by reference, so the second half of the test changes the fake's answer without
  // installing a new one.
  int16_t dateStatus = 0;
  t->nb.scpiSendRecvCommand = [&](const QString& cmd, int32_t timeout, QString*) -> int16_t {
    EXPECT_EQ(timeout, 3000);
    // The status bar must show busy while a command is under way, and ready again once
    // InstrSyncClock returns.
    EXPECT_FALSE(t->sb.SbGetReady());
    sent.push_back(cmd);
    // The first command sent is the date and takes dateStatus; whatever follows succeeds. Clearing
    // the list makes the next date the first again.
    return sent.size() == 1 ? dateStatus : 0;
  };
  const QDateTime now(QDate(2024, 3, 7), QTime(9, 5, 3));
  InstrSyncClock(t->sb, t->nb, t->msg, now);
  // The date goes out without leading zeros (3 and 7), the time with two digits each (9:05:03 as
  // 09,05,03).
  EXPECT_EQ(sent, (std::vector<QString>{"SYST:DATE 2024,3,7", "SYST:TIME 09,05,03"}));
  EXPECT_EQ(t.presenter->shown.back().textId, 10357);
  EXPECT_TRUE(t->sb.SbGetReady());

  sent.clear();
  dateStatus = 1;
  InstrSyncClock(t->sb, t->nb, t->msg, now);
  EXPECT_EQ(sent, std::vector<QString>{"SYST:DATE 2024,3,7"});  // no time after a failed date
  EXPECT_EQ(t.presenter->shown.back().textId, 10356);
}

TEST(Clip, CopyData) {
  test::TestWorkspace t;
  int exports = 0;
  bool hasSweeps = false;
  t->nb.WinHasNoSweeps = [&](int16_t) { return !hasSweeps; };
  t->nb.WinGetActiveId = [] { return int16_t{4}; };
  t->nb.ExportTabText = [&](const QString& file, int16_t id, int16_t destination) -> int16_t {
    ++exports;
    EXPECT_EQ(file, t->prj.PrjTempFolder() + "clip.tmp");  // the program's temporary folder
    EXPECT_EQ(id, 4);
    EXPECT_EQ(destination, 0);
    // The fake fills the clipboard itself and writes no file, so the text found there later proves
    // that the export ran.
    QGuiApplication::clipboard()->setText("exported");
    return 0;
  };
  // A known text beforehand shows that copying from a window without sweeps leaves the clipboard
  // untouched.
  QGuiApplication::clipboard()->setText("before");
  clip::ClipCopyActive(*t);  // a window without sweeps: nothing
  EXPECT_EQ(exports, 0);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
  hasSweeps = true;
  clip::ClipCopyActive(*t);
  EXPECT_EQ(exports, 1);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "exported");
  EXPECT_FALSE(QFile::exists(t.folder + "clip.tmp"));

  // A text file goes to the clipboard, its lines ending with LF, and is deleted: an export in
  // UTF-8, an older one in Windows-1252.
  const QString path = t.folder + "x.tmp";
  // C2 B0 is the degree sign in UTF-8. A lone B0 is not valid UTF-8 and has to be read as
  // Windows-1252, where it is the same sign.
  for (const QByteArray& bytes :
       {QByteArray("1\t2\xC2\xB0\r\n3\r\n"), QByteArray("1\t2\xB0\r\n3\r\n")}) {
    // Written anew each round, since ClipCopyFile deletes its source.
    test::WriteFile(path, bytes);
    clip::ClipCopyFile(*t, path);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("1\t2\u00B0\n3\n"));
    EXPECT_FALSE(QFile::exists(path));
  }
}

TEST(Fonts, EveryNamedFontHasAnInstalledFamily) {
  const QStringList families = QFontDatabase::families();
  for (const auto& [name, family] : fonts::FontAliases())
    EXPECT_TRUE(families.contains(family)) << family.toStdString() << " for " << name.toStdString();
  // The lookup ignores case, and a family that is already a real one comes back as itself.
  EXPECT_EQ(fonts::FontFamilyFor("courier new"), "Liberation Mono");
  EXPECT_EQ(fonts::FontFamilyFor("DejaVu Sans"), "DejaVu Sans");
  fonts::FontInstallAliases();
  // QFontInfo tells the family Qt really uses, not the one asked for, so this shows the aliases at
  // work in Qt's own font matching.
  EXPECT_EQ(QFontInfo(QFont("MS Sans Serif")).family(), "Liberation Sans");
  EXPECT_EQ(QFontInfo(QFont("Arial")).family(), "Liberation Sans");
}

// The main window with the real libraries: start-up, status bar, progress and the exit query.
TEST(MainWindow, StartsWithAStatusBarAndWritesTheSettingsOnClose) {
  test::LibraryFolder libs;
  test::TestWorkspace t(kProgramType, libs.path());
  t->nb.ShowSplash = [] {};
  {
    // The inner block destroys the main window before the last checks, one of which expects the
    // workspace to have dropped its pointer to it.
    MfMain main(*t);
    EXPECT_EQ(t->mainWindow, &main);
    ASSERT_TRUE(main.formLoad({}));
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&main));
    EXPECT_TRUE(main.isMaximized());
    EXPECT_NE(main.mdiArea(), nullptr);
    EXPECT_TRUE(main.statusBar()->isVisible());

    t->sb.SbShowBusyText("Copying");
    EXPECT_EQ(main.findChild<QLabel*>("Panel1")->text(), " Copying");
    t->sb.SbClearBusy();

    t->pgb.PgbStart(3);
    EXPECT_TRUE(main.TmProgress().isActive());
    EXPECT_EQ(main.TmProgress().interval(), 200);
    t->pgb.PgbStep(1);
    // One step of three is 33.3, shown as whole percent; after PgbStop the bar holds -1, which
    // stands for no progress.
    EXPECT_EQ(main.progressBar()->percent(), 33);
    const QImage shot = main.progressBar()->grab().toImage();
    EXPECT_FALSE(shot.isNull());
    t->pgb.PgbStop();
    EXPECT_EQ(main.progressBar()->percent(), -1);

    EXPECT_TRUE(main.close());
  }
  EXPECT_TRUE(QFile::exists(t.folder + "VDK View.ini"));
  EXPECT_EQ(t->mainWindow, nullptr);
}

// Outside server mode the main window's state at the close is written for the next start.
TEST(MainWindow, TheStateAtTheCloseIsWrittenForTheNextStart) {
  struct Case {
    const char* what;
    void (QWidget::*show)();
    const char* written;
  };
  for (const Case& k : {Case{"minimised", &QWidget::showMinimized, "WinState=1"},
                        Case{"normal", &QWidget::showNormal, "WinState=0"},
                        Case{"maximised", &QWidget::showMaximized, "WinState=2"}}) {
    SCOPED_TRACE(k.what);
    test::LibraryFolder libs;
    // A new workspace each round, so a settings file from the round before cannot satisfy the
    // check.
    test::TestWorkspace t(kProgramType, libs.path());
    t->nb.ShowSplash = [] {};
    MfMain main(*t);
    ASSERT_TRUE(main.formLoad({}));
    (main.*k.show)();
    // Lets the change of window state arrive before the close reads it.
    QCoreApplication::processEvents();
    EXPECT_TRUE(main.close());
    // The window still exists here, so the settings must have been written by the close and not by
    // its destructor.
    QFile ini(t.folder + "VDK View.ini");
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ini.readAll().contains(k.written));
  }
}

}  // namespace
}  // namespace vdk

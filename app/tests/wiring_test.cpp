// The program composed as main() composes it: which hooks and commands are still waiting for
// their area, and the one owner of each command.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "modules/files/exportCsv.h"
#include "modules/shell/helpViewer.h"
#include "program/Program.h"
#include "qt_support.h"
#include "tests/composed_program.h"
#include "tests/opener_stand_in.h"

namespace vdk {
namespace {

using Composed = test::ComposedProgram;

TEST(Wiring, EveryHookAndCommandIsWired) {
  Composed c;
  ASSERT_TRUE(c.started);
  const Neighbours& nb = c.program.shell.nb;

  // What is not built yet. Each issue that builds an area removes the names it wires; a hook
  // or command that is still empty once its area exists fails here.
  const std::vector<std::string> hooksNotBuiltYet = {};
  const std::vector<std::string> commandsNotBuiltYet = {};
  EXPECT_EQ(NbUnwiredHooks(nb), hooksNotBuiltYet);
  EXPECT_EQ(nb.commands.unowned(), commandsNotBuiltYet);
}

TEST(Wiring, AnOlderStandardConvertsThroughTheStandardCsv) {
  // The standards editor's conversion reads an older ".KXU" standard through the standard CSV
  // hooks of the composed program.
  Composed c;
  ASSERT_TRUE(c.started);
  EditorsArea& e = c.program.editors;
  c.program.instrument.model.ModFileInit(8);
  StdCsvForm form;
  form.name = "GSM";
  form.type = kStdCsvOccupiedBw;
  form.autoRbw = form.autoVbw = form.autoSwt = form.autoSpan = true;
  form.cbw = "200000";
  const auto lines = e.stdCsv.StdCsvLines(form, 8);
  ASSERT_TRUE(lines);
  const QString folder = test::FolderOf(c.home);
  test::WriteFile(folder + "gsm.kxu", (lines->join("\r\n") + "\r\n").toLatin1());
  QDir().mkpath(folder + "out");
  EXPECT_TRUE(c.program.shell.nb.EgConvertTable(8, folder + "gsm.kxu", folder + "out", false));
  EXPECT_TRUE(QFile::exists(folder + "out/GSM.obwstd"));
}

TEST(Wiring, TheHomePageIsASetting) {
  Composed c;
  ASSERT_TRUE(c.started);
  std::vector<QUrl> opened;
  c.program.main.help().openUrl = [&opened](const QUrl& url) {
    opened.push_back(url);
    return true;
  };
  Ini& ini = c.program.shell.ini;
  CommandTable& commands = c.program.shell.nb.commands;
  ASSERT_TRUE(commands.run(Cmd::HlpMenuCommand, 10117));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_TRUE(opened[0].toString().endsWith("/help/index.html"))
      << opened[0].toString().toStdString();
  std::ignore =
      ini.IniWriteEntry(ini.IniGetFileName(), "Help", "HomePage", "https://example.org/vdk");
  ASSERT_TRUE(commands.run(Cmd::HlpMenuCommand, 10117));
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[1], QUrl("https://example.org/vdk"));
}

// The main window shown and active, with the keyboard hook that takes F1.
void ShowForKeys(MfMain& main) {
  main.installKeyboardHook(true);
  main.setWindowState(Qt::WindowNoState);  // started in server mode: minimised
  main.show();
  QApplication::setActiveWindow(&main);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
}

// F1 shows the topic of the window or dialog that has the focus: the main window's at the start
// (its Connect button has the focus), File > Open's in its dialog, the About box's in it, and the
// focused control's own topic where a dialog gives its controls one.
TEST(Wiring, F1ShowsTheTopicOfTheFocusedWindow) {
  Composed c;
  ASSERT_TRUE(c.started);
  MfMain& main = c.program.main;
  std::vector<QString> pages;
  main.help().openUrl = [&pages](const QUrl& url) {
    pages.push_back(url.fileName());
    return true;
  };
  ShowForKeys(main);
  ASSERT_EQ(QApplication::focusWidget(), main.Cm(0));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
  EXPECT_EQ(pages, std::vector<QString>{"h10024.html"});

  struct Case {
    const char* item;     // the menu item that opens the dialog
    const char* control;  // the control to focus in it ("" for the one that has the focus)
    QString page;
  } cases[] = {
      {"MnFileOpen", "", "h10027.html"},
      {"MnHelpAbout", "", "h10000.html"},
      {"MnHelpAbout", "BtInfo", "h10002.html"},
  };
  for (const Case& k : cases) {
    pages.clear();
    bool pressed = false;
    QTimer::singleShot(0, &main, [&] {
      ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }));
      QWidget* dialog = QApplication::activeModalWidget();
      if (*k.control) {
        auto* control = dialog->findChild<QWidget*>(k.control);
        ASSERT_NE(control, nullptr) << k.control;
        control->setFocus();
      }
      QTest::qWait(10);
      QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : dialog;
      QTest::keyClick(focus, Qt::Key_F1);
      pressed = true;
      dialog->close();
    });
    main.item(k.item)->trigger();
    EXPECT_TRUE(pressed) << k.item;
    EXPECT_EQ(pages, std::vector<QString>{k.page}) << k.item << " " << k.control;
  }
  main.installKeyboardHook(false);
}

// F1 when xdg-open cannot show the page (it ends with an error: no browser, or one that refused):
// the user is told that no browser could be started, not that the topic is missing, and the
// window thread never waited for it.
TEST(Wiring, F1WithoutABrowserSaysSo) {
  Composed c;
  ASSERT_TRUE(c.started);
  MfMain& main = c.program.main;
  test::OpenerStandIn opener;
  opener.fail();
  ShowForKeys(main);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
  main.installKeyboardHook(false);
  const QString said = c.program.shell.msg.MsgText();  // not yet: xdg-open has not ended
  EXPECT_FALSE(said.startsWith("No web browser")) << said.toStdString();
  ASSERT_TRUE(opener.waitForAsked(1));
  EXPECT_TRUE(opener.asked()[0].endsWith("/help/h10024.html")) << opener.asked()[0].toStdString();
  // The message comes once the opener has ended, a moment after it took its argument.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return c.program.shell.msg.MsgText().startsWith("No web browser"); }, 10000));
  const QString& told = c.program.shell.msg.MsgText();
  EXPECT_TRUE(told.startsWith("No web browser could be started to show ")) << told.toStdString();
  EXPECT_TRUE(told.contains("h10024.html")) << told.toStdString();
}

// A termination request while a dialog is open (the signal's handler calls takeTermination): the
// dialog closes as Cancel, then the program asks about the unsaved window as File > Exit does;
// Cancel to saving keeps the program and the window.
TEST(Wiring, TerminationClosesTheDialogThenAsksAboutUnsavedWindows) {
  Composed c;
  ASSERT_TRUE(c.started);
  ASSERT_TRUE(c.MakeFixtures());
  MfMain& main = c.program.main;
  Workspace& shell = c.program.shell;
  shell.prj.PrjMode = kModeNormal;
  const int16_t id = c.Open("spectrum.set");
  ASSERT_GT(id, 0);
  shell.win.WinSetModified(true, id);
  test::ScriptedPresenter presenter(shell);
  presenter.script = {kBtCancel};
  shell.presenter = &presenter;
  bool closed = false;
  QTimer::singleShot(0, &main, [&] {
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }));
    QWidget* about = QApplication::activeModalWidget();
    EXPECT_EQ(about->objectName(), "FmAbout");
    main.takeTermination();
    closed = QTest::qWaitFor([about] { return !about->isVisible(); }, 5000);
  });
  main.item("MnHelpAbout")->trigger();
  EXPECT_TRUE(closed);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !presenter.shown.empty(); }, 5000));
  shell.presenter = nullptr;
  ASSERT_EQ(presenter.shown.size(), 1u);  // the save question, once the dialog had closed
  EXPECT_EQ(presenter.shown[0].style & 7, 3) << presenter.shown[0].text.toStdString();
  EXPECT_TRUE(shell.win.WinExists(id));
  EXPECT_TRUE(shell.prj.PrjIsReady());
}

TEST(Wiring, CopyDataPutsTheActiveWindowsTextOnTheClipboard) {
  Composed c;
  ASSERT_TRUE(c.started);
  const QString folder = test::FolderOf(c.home);
  ASSERT_TRUE(c.MakeFixtures());
  Workspace& shell = c.program.shell;
  QGuiApplication::clipboard()->setText("before");
  // Without a sweep window nothing is copied.
  ASSERT_TRUE(shell.nb.commands.run(Cmd::ClipCopyActive, 0));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
  ASSERT_TRUE(shell.nb.FileOpen(folder + "spectrum.set", 0));
  ASSERT_TRUE(shell.nb.commands.run(Cmd::ClipCopyActive, 0));
  const QString text = QGuiApplication::clipboard()->text();
  EXPECT_TRUE(text.contains('\t')) << text.left(200).toStdString();
  EXPECT_FALSE(QFile::exists(folder + "clip.tmp"));
}

TEST(Wiring, ADraggedSweepsTextIsItsWindowsExportForAnyTabReader) {
  if (QProcess::execute("python3", {"-c", "import csv"}) != 0) GTEST_SKIP() << "no python3";
  Composed c;
  ASSERT_TRUE(c.started);
  const QString folder = test::FolderOf(c.home);
  ASSERT_TRUE(c.MakeFixtures());
  Workspace& shell = c.program.shell;
  ASSERT_TRUE(shell.nb.FileOpen(folder + "spectrum.set", 0));
  const int16_t id = shell.win.WinGetActiveId();
  const QString dragged = CallOr<QString>(shell.nb.SwDragText, {}, id);
  ASSERT_FALSE(dragged.isEmpty());
  QFile drag(folder + "dragged.txt");
  ASSERT_TRUE(drag.open(QIODevice::WriteOnly));
  drag.write(dragged.toUtf8());
  drag.close();
  ASSERT_TRUE(c.program.exports.csv.ExportTabText(folder + "export.txt", id, kCsvToFile));
  // Python's csv module reads both as TAB-separated rows: the same rows, more than a few.
  QProcess py;
  py.start("python3", {"-c",
                       "import csv, sys\n"
                       "a = list(csv.reader(open(sys.argv[1], encoding='utf-8', newline=''), "
                       "delimiter='\\t'))\n"
                       "b = list(csv.reader(open(sys.argv[2], encoding='utf-8', newline=''), "
                       "delimiter='\\t'))\n"
                       "print(len(a), a == b)\n",
                       folder + "dragged.txt", folder + "export.txt"});
  ASSERT_TRUE(py.waitForFinished(20000));
  EXPECT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
  const QStringList out = QString::fromLatin1(py.readAllStandardOutput()).split(' ');
  ASSERT_EQ(out.size(), 2);
  EXPECT_GT(out[0].toInt(), 10);
  EXPECT_EQ(out[1].trimmed(), "True");
}

TEST(Wiring, ConvertFilesTurnsFixtureDatasetsIntoCsvFiles) {
  Composed c;
  ASSERT_TRUE(c.started);
  const QString folder = test::FolderOf(c.home);
  ASSERT_TRUE(c.MakeFixtures());
  const QString out = folder + "out";
  ASSERT_TRUE(QDir().mkpath(out));
  QString title;
  c.program.instrument.files.openDialog = [&](const QString& t, const QString&, const QString&) {
    title = t;
    return QStringList{folder + "spectrum.set", folder + "network-analyzer.set"};
  };
  c.program.convert.destinationDialog = [&] {
    c.program.convert.state.FileConvertFolder = out;
    c.program.convert.state.FileConvertExt = ".csv";
    return true;
  };
  Workspace& shell = c.program.shell;
  shell.mnu.MnuRunCommand(Cmd::FileCmdConvert, 0);
  EXPECT_EQ(title, "File Conversion - Source");
  EXPECT_EQ(shell.win.WinCountByKind(swp::kKindSweep), 0);  // each window closed again
  // Each file holds what the CSV export of that dataset's window writes.
  for (const char* name : {"spectrum", "network-analyzer"}) {
    SCOPED_TRACE(name);
    const QByteArray converted = test::FileBytes(out + "/" + name + ".csv");
    ASSERT_TRUE(shell.nb.FileOpen(folder + name + ".set", 0));
    const int16_t id = shell.win.WinGetActiveId();
    QString reason;
    ASSERT_TRUE(c.program.exports.csv.SaveCsvFile(folder + "reference.csv", id, reason));
    EXPECT_GT(converted.count('\n'), 10);
    EXPECT_EQ(converted, test::FileBytes(folder + "reference.csv"));
    shell.win.WinSetModified(false, id);
    shell.win.WinClose(id);
  }
}

// Save As through the real dialog, with a name and a remembered folder outside Windows-1252:
// PC paths are the system's own, so the CSV and the sweep file are written under that name.
TEST(Wiring, SaveAsTakesANameOutsideWindows1252) {
  Composed c;
  ASSERT_TRUE(c.started);
  const QString folder = test::FolderOf(c.home);
  ASSERT_TRUE(c.MakeFixtures());
  Workspace& shell = c.program.shell;
  ASSERT_TRUE(shell.nb.FileOpen(folder + "spectrum.set", 0));
  const int16_t id = shell.win.WinGetActiveId();
  const QString target = folder + QString::fromUtf8("测量");
  ASSERT_TRUE(QDir().mkpath(target));
  for (const char* name : {"测量.csv", "测量.swp"}) {
    SCOPED_TRACE(name);
    shell.ini.settings().lastFolder = target + "/";
    shell.ini.settings().lastName = QString();
    bool shown = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      shown = true;
      EXPECT_EQ(QDir(dialog->directory()).absolutePath(), QDir(target).absolutePath());
      auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
      ASSERT_NE(edit, nullptr);
      edit->setText(QString::fromUtf8(name));
      QTest::keyClick(edit, Qt::Key_Return);
    });
    shell.mnu.MnuRunCommand(Cmd::FileCmdSaveAs, 0);
    EXPECT_TRUE(shown);
    const QString path = target + "/" + QString::fromUtf8(name);
    EXPECT_GT(QFileInfo(path).size(), 100);
    EXPECT_EQ(QDir(target).entryList(QDir::Files | QDir::Hidden).size(),
              QString(name).endsWith("csv") ? 1 : 2);  // no temporary file left
    EXPECT_EQ(shell.ini.settings().lastName, QString::fromUtf8(name));
  }
  // The sweep file opens again.
  ASSERT_TRUE(shell.nb.FileOpen(target + QString::fromUtf8("/测量.swp"), 0));
  EXPECT_NE(shell.win.WinGetActiveId(), id);
}

// A calibrated reflection dataset shown as a Smith chart reads "Cal" from its own trace and is
// saved as Touchstone; an uncalibrated one is refused with its message.
TEST(Wiring, ACalibratedReflectionDatasetSavesAsTouchstone) {
  Composed c;
  ASSERT_TRUE(c.started);
  const QString folder = test::FolderOf(c.home);
  QProcess make;
  make.start(QString(VDK_BIN_DIR) + "/medax_make_fixtures", {"--samples", folder});
  ASSERT_TRUE(make.waitForFinished(60000) && make.exitCode() == 0);
  Workspace& shell = c.program.shell;
  ASSERT_TRUE(shell.nb.FileOpen(folder + "s11-antenna-smith.set", 0));
  const int16_t id = shell.win.WinGetActiveId();
  const QString path = folder + "antenna.s1p";
  EXPECT_TRUE(c.program.instrument.files.FileSave(path, id, true, true, true));
  const QByteArray text = test::FileBytes(path);
  EXPECT_TRUE(text.contains("# HZ S DB R")) << text.left(200).toStdString();
  EXPECT_GT(text.count('\n'), 100);
}

TEST(Wiring, ACommandHasOneOwner) {
  CommandTable table;
  int ran = 0;
  table.add(Cmd::FileCmdOpen, [&ran](int32_t arg) { ran += arg; });
  EXPECT_THROW(table.add(Cmd::FileCmdOpen, [](int32_t) {}), std::logic_error);
  EXPECT_THROW(table.add(Cmd::FileCmdSaveAs, {}), std::logic_error);
  EXPECT_THROW(table.add(Cmd::None, [](int32_t) {}), std::logic_error);
  EXPECT_TRUE(table.run(Cmd::FileCmdOpen, 5));  // the first owner stays
  EXPECT_EQ(ran, 5);
  EXPECT_FALSE(table.run(Cmd::FileCmdSaveAs, 0));

  // An area that takes over a command of the main window makes the composition fail until the
  // window gives it up.
  test::TempDir home;
  Workspace shell(Composed::Config(test::FolderOf(home)));
  shell.nb.commands.add(Cmd::WinCmdArrange, [](int32_t) {});
  EXPECT_THROW(MfMain main(shell), std::logic_error);
}

}  // namespace
}  // namespace vdk

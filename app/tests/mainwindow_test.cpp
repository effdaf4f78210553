// The main window: the TV-analyzer family's menus, toolbar and icons, the state applied to them,
// the settings across a restart, document window arrangements, drops, the connection icons and
// the sibling programs.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <map>

#include "fakes.h"
#include "forms/shell/tests/workspace_fakes.h"
#include "modules/shell/arrange.h"
#include "modules/shell/drop.h"
#include "modules/shell/help.h"
#include "modules/shell/launcher.h"
#include "modules/shell/menuTree.h"
#include "modules/shell/pictures.h"
#include "program/MfMain.h"

namespace vdk {
namespace {

using test::LibraryFolder;

// A started main window with the shipped texts and no splash.
struct Started {
  explicit Started(const QString& settingsFrom = {}) : t(kProgramType, libs.path(), &table) {
    if (!settingsFrom.isEmpty()) QFile::copy(settingsFrom, t->ini.IniGetFileName());
    t->nb.ShowSplash = [] {};
    main = std::make_unique<MfMain>(*t);
    ok = main->formLoad({});
  }
  ~Started() {
    if (main) main->close();
  }
  LibraryFolder libs;
  test::TableTexts table;
  test::TestWorkspace t;
  std::unique_ptr<MfMain> main;
  bool ok = false;
};

std::vector<int> ShownButtonsLeftToRight(const MfMain& m) {
  std::vector<int> shown;
  for (int i = 0; i < kToolbarButtons; ++i)
    if (!m.Cm(i)->isHidden()) shown.push_back(i);
  std::sort(shown.begin(), shown.end(), [&m](int a, int b) { return m.Cm(a)->x() < m.Cm(b)->x(); });
  return shown;
}

// The status bar's panels show what the program puts into them, left to right: the hint (here
// the waiting text of a countdown), the countdown and the acquisition counter.
TEST(MainWindow, StatusPanelsShowTheCountdownAndTheCounter) {
  Started s;
  ASSERT_TRUE(s.ok);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(s.main.get()));
  s.t->sb.SbSetPanel3("5");
  s.t->sb.SbSetPanel4("12");
  const auto panel = [&](int i) {
    return s.main->statusBar()->findChild<QLabel*>(QString("Panel%1").arg(i));
  };
  ASSERT_TRUE(panel(1) && panel(3) && panel(4));
  EXPECT_EQ(panel(1)->text(), " Waiting for interval timer.");
  EXPECT_EQ(panel(3)->text(), "5");
  EXPECT_EQ(panel(4)->text(), "12");
  EXPECT_LT(panel(1)->x(), panel(3)->x());
  EXPECT_LT(panel(3)->x(), panel(4)->x());
}

TEST(MainWindow, TvAnalyzerMenusToolbarAndConnectionIcons) {
  Started s;
  ASSERT_TRUE(s.ok);
  MfMain& m = *s.main;
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&m));
  EXPECT_EQ(m.windowTitle(), "VDK View");
  EXPECT_FALSE(m.windowIcon().isNull());

  QStringList bar;
  for (QAction* a : m.menuBar()->actions()) bar << a->text();
  EXPECT_EQ(bar, QStringList({"&File", "&Edit", "&View", "&Instrument", "&Tools", "&Options",
                              "&Window", "&Help"}));
  EXPECT_EQ(m.item("MnFileOpen")->text(), " &Open...");
  EXPECT_EQ(m.item("MnFileOpen")->shortcut(), QKeySequence("Ctrl+O"));
  EXPECT_EQ(HlpGetId(m.item("MnFileOpen")), 10027);
  EXPECT_FALSE(m.item("MnFileOpen")->icon().isNull());
  EXPECT_TRUE(m.item("MnFileClose")->icon().isNull());
  // A menu item's picture, drawn when first asked for, is its picture (File > Open's is 2) at
  // the menus' size, also where a menu asks for it disabled.
  const QIcon open = m.item("MnFileOpen")->icon();
  const QImage picture = pictures::PicMenuPicture(2, pictures::kMenuPictureSize);
  EXPECT_EQ(open.pixmap(pictures::kMenuPictureSize).toImage().convertToFormat(picture.format()),
            picture);
  const QIcon made(QPixmap::fromImage(picture));
  EXPECT_EQ(open.pixmap(pictures::kMenuPictureSize, QIcon::Disabled).toImage(),
            made.pixmap(pictures::kMenuPictureSize, QIcon::Disabled).toImage());
  EXPECT_EQ(open.availableSizes(), QList<QSize>{pictures::kMenuPictureSize});
  // So is a toolbar button's (drawn when the window first paints), at the buttons' size.
  const QImage button =
      pictures::PicMenuPicture(MnuToolbarPicture(2, kProgramType), pictures::kButtonPictureSize);
  EXPECT_EQ(m.Cm(2)->icon().availableSizes(), QList<QSize>{pictures::kButtonPictureSize});
  EXPECT_EQ(m.Cm(2)
                ->icon()
                .pixmap(pictures::kButtonPictureSize)
                .toImage()
                .convertToFormat(button.format()),
            button);

  for (const char* shown :
       {"MnInstrProfileControl", "MnInstrLimitTableControl", "MnInstrEmissionMaskControl",
        "MnInstrDataLogControl", "MnToolsEmissionMaskEditor", "MnFileConvertDataset"})
    EXPECT_TRUE(m.item(shown)->isVisible()) << shown;
  for (const char* hidden :
       {"MnInstrWizardControl", "MnInstrResultsControl", "MnToolsWizardEditor",
        "MnToolsReportEditor", "MnToolsNone", "MnFileTxConvert", "MnInstrAntennaListControl"})
    EXPECT_FALSE(m.item(hidden)->isVisible()) << hidden;

  const std::vector<int> order = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                  12, 37, 13, 14, 43, 18, 19, 20, 21, 22, 38, 23,
                                  24, 28, 29, 30, 31, 32, 33, 34, 35, 36};
  EXPECT_EQ(ShownButtonsLeftToRight(m), order);
  EXPECT_EQ(m.Cm(37)->x(), m.Cm(12)->x() + 24);
  EXPECT_TRUE(m.PbToolbar()->isVisible());

  // Not connected: the instrument commands wait for a connection.
  EXPECT_TRUE(m.ImNoConnect()->isVisible());
  EXPECT_FALSE(m.ImConnect()->isVisible());
  EXPECT_EQ(m.item("MnInstrConnect")->text(), " &Connect...");
  EXPECT_EQ(HlpGetId(m.item("MnInstrConnect")), 10083);
  EXPECT_FALSE(m.item("MnInstrDispSw")->isEnabled());
  EXPECT_TRUE(m.item("MnInstr")->isEnabled());
  EXPECT_FALSE(m.Cm(6)->isEnabled());
  EXPECT_FALSE(m.Cm(2)->isEnabled());  // no document window
  EXPECT_FALSE(m.Cm(31)->isEnabled());
  EXPECT_TRUE(m.Cm(0)->isEnabled());
  EXPECT_TRUE(m.Cm(18)->isEnabled());

  // A connection appears: the next update shows it.
  s.t->nb.scpiGetConnected = [] { return int16_t{0}; };
  s.t->mnu.MnuUpdateState();
  EXPECT_TRUE(m.ImConnect()->isVisible());
  EXPECT_EQ(m.item("MnInstrConnect")->text(), " &Disconnect...");
  EXPECT_TRUE(m.item("MnInstrDispSw")->isEnabled());
  EXPECT_TRUE(m.Cm(6)->isEnabled());

  // While a command runs the menus are disabled, and commands reached by their shortcut keys
  // do not run.
  int opened = 0;
  s.t->nb.commands.add(Cmd::FileCmdOpen, [&](int32_t) { ++opened; });
  {
    CommandBracket command(s.t->sb);
    EXPECT_FALSE(m.item("MnFile")->isEnabled());
    EXPECT_FALSE(m.Cm(0)->isEnabled());
    m.item("MnFileOpen")->trigger();
    m.item("MnViewToolbar")->trigger();
  }
  EXPECT_EQ(opened, 0);
  EXPECT_TRUE(m.PbToolbar()->isVisible());
  EXPECT_TRUE(m.item("MnViewToolbar")->isChecked());
  m.item("MnFileOpen")->trigger();
  EXPECT_EQ(opened, 1);

  // F1 on an open menu finds the highlighted item's help id, or the menu's own.
  QMenu* file = m.menu("MnFile");
  file->popup(m.mapToGlobal(QPoint(10, 10)));
  EXPECT_EQ(s.t->keys.openMenuHelpId(), 10026);
  file->setActiveAction(m.item("MnFileOpen"));
  EXPECT_EQ(s.t->keys.openMenuHelpId(), 10027);
  file->close();
  EXPECT_FALSE(s.t->keys.openMenuHelpId());
}

// The letter of an item's "&" (none for "&&" or no mark).
QChar Mnemonic(const QString& text) {
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    return text[i + 1].toLower();
  }
  return {};
}

// In each menu the shown items have letters of their own: Alt and a letter reach one item.
void ExpectNoMnemonicClash(const QMenu* menu, QStringList& clashes) {
  std::map<QChar, QString> seen;
  for (const QAction* a : menu->actions()) {
    if (a->isSeparator() || !a->isVisible()) continue;
    if (a->menu()) ExpectNoMnemonicClash(a->menu(), clashes);
    const QChar letter = Mnemonic(a->text());
    if (letter.isNull()) continue;
    const auto [it, fresh] = seen.emplace(letter, a->text());
    if (!fresh) clashes << menu->title() + ": " + it->second + " / " + a->text();
  }
}

TEST(MainWindow, MenuItemsHaveLettersOfTheirOwn) {
  Started s;
  ASSERT_TRUE(s.ok);
  QStringList clashes;
  std::map<QChar, QString> bar;
  for (const QAction* a : s.main->menuBar()->actions()) {
    if (!a->isVisible()) continue;
    if (a->menu()) ExpectNoMnemonicClash(a->menu(), clashes);
    const QChar letter = Mnemonic(a->text());
    if (!letter.isNull() && !bar.emplace(letter, a->text()).second)
      clashes << "menu bar: " + bar[letter] + " / " + a->text();
  }
  EXPECT_EQ(clashes, QStringList{});
}

// A stored place no screen holds (a 32,767-pixel window, far off the desktop) is fitted into the
// desktop at the start: the window is no larger than the desktop and starts on it.
TEST(MainWindow, ARestoredPlaceIsFittedIntoTheDesktop) {
  struct Case {
    const char* what;
    const char* left;
    const char* top;
  };
  for (const Case& c :
       {Case{"huge", "0", "0"}, Case{"huge, far left and below", "-3000000", "9000000"},
        Case{"huge, far right and above", "9000000", "-3000000"}}) {
    SCOPED_TRACE(c.what);
    test::TempDir keep;
    const QString file = test::FolderOf(keep) + "huge.ini";
    test::WriteFile(file, QByteArray("[VDK View]\r\nWinState=0\r\nWinLeft=") + c.left +
                              "\r\nWinTop=" + c.top +
                              "\r\nWinWidth=491505\r\nWinHeight=491505\r\n");
    Started s(file);
    ASSERT_TRUE(s.ok);
    const QRect desktop = s.main->screen()->availableVirtualGeometry();
    EXPECT_EQ(s.main->windowState(), kStateNormal);
    const QRect inner = s.main->normalGeometry();
    EXPECT_LE(inner.width(), desktop.width());
    EXPECT_LE(inner.height(), desktop.height());
    // The frame starts on the desktop (its border may reach past the far edges).
    EXPECT_TRUE(desktop.contains(s.main->frameGeometry().topLeft()))
        << s.main->frameGeometry().x() << "," << s.main->frameGeometry().y();
  }
}

TEST(MainWindow, SettingsSurviveARestart) {
  QString saved;
  test::TempDir keep;
  {
    Started s;
    ASSERT_TRUE(s.ok);
    MfMain& m = *s.main;
    m.setWindowState(kStateNormal);
    m.setGeometry(100, 120, 700, 500);
    QTest::qWait(20);
    m.item("MnViewToolbar")->trigger();
    m.item("MnViewStatusBar")->trigger();
    EXPECT_FALSE(m.PbToolbar()->isVisible());
    EXPECT_FALSE(m.statusBar()->isVisible());
    EXPECT_TRUE(m.close());  // the exit query writes the settings
    const QString file = s.t->ini.IniGetFileName();
    const Ini& ini = s.t->ini;
    EXPECT_EQ(ini.IniReadText(file, "Window", "Toolbar", "?"), "0");
    EXPECT_EQ(ini.IniReadText(file, "Window", "Statusbar", "?"), "0");
    EXPECT_EQ(ini.IniReadText(file, "VDK View", "WinState", "?"), "0");
    EXPECT_EQ(ini.IniReadText(file, "VDK View", "WinWidth", "?"), "10500");
    saved = test::FolderOf(keep) + "saved.ini";
    QFile::copy(file, saved);
    s.main.reset();
  }
  Started again(saved);
  ASSERT_TRUE(again.ok);
  MfMain& m = *again.main;
  EXPECT_FALSE(m.PbToolbar()->isVisible());
  EXPECT_FALSE(m.statusBar()->isVisible());
  EXPECT_FALSE(m.item("MnViewToolbar")->isChecked());
  EXPECT_FALSE(m.item("MnViewStatusBar")->isChecked());
  EXPECT_EQ(m.windowState(), kStateNormal);
  EXPECT_EQ(m.normalGeometry().size(), QSize(700, 500));
  EXPECT_EQ(m.normalGeometry().topLeft(), QPoint(100, 120));
  m.item("MnViewToolbar")->trigger();
  EXPECT_TRUE(m.PbToolbar()->isVisible());
  EXPECT_TRUE(m.item("MnViewToolbar")->isChecked());
}

TEST(Arrange, TilesCoverTheAreaWithoutOverlap) {
  const QRect area(0, 0, 901, 600);
  for (bool horizontal : {true, false}) {
    for (int n = 1; n <= 10; ++n) {
      const auto cells = arrange::ArrTile(n, area, horizontal);
      ASSERT_EQ(cells.size(), static_cast<size_t>(n));
      long covered = 0;
      for (size_t i = 0; i < cells.size(); ++i) {
        EXPECT_TRUE(area.contains(cells[i])) << n;
        covered += static_cast<long>(cells[i].width()) * cells[i].height();
        for (size_t j = i + 1; j < cells.size(); ++j)
          EXPECT_FALSE(cells[i].intersects(cells[j])) << n << ": " << i << " " << j;
      }
      EXPECT_EQ(covered, static_cast<long>(area.width()) * area.height()) << n;
    }
  }
  // Two or three windows: one above another, or side by side.
  const auto stacked = arrange::ArrTile(3, area, true);
  EXPECT_EQ(stacked[1], QRect(0, 200, 901, 200));
  const auto beside = arrange::ArrTile(2, area, false);
  EXPECT_EQ(beside[1], QRect(450, 0, 451, 600));
  // Five windows tiled horizontally: two columns of two and three.
  const auto five = arrange::ArrTile(5, area, true);
  EXPECT_EQ(five[0], QRect(0, 0, 450, 300));
  EXPECT_EQ(five[4], QRect(450, 400, 451, 200));

  // Icons line the bottom from the left, further rows above.
  const auto icons = arrange::ArrIcons(5, QRect(0, 0, 330, 400), QSize(160, 30));
  EXPECT_EQ(icons[0], QPoint(0, 370));
  EXPECT_EQ(icons[1], QPoint(160, 370));
  EXPECT_EQ(icons[2], QPoint(0, 340));
  EXPECT_EQ(arrange::ArrTileArea(QRect(0, 0, 330, 400), 5, QSize(160, 30)).height(), 310);
}

TEST(MainWindow, DocumentWindowsAreArrangedAndListed) {
  Started s;
  ASSERT_TRUE(s.ok);
  MfMain& m = *s.main;
  m.setWindowState(kStateNormal);
  m.resize(900, 700);
  std::vector<QMdiSubWindow*> w;
  for (const char* title : {"A", "B & C", "D"}) {
    QMdiSubWindow* sub = m.mdiArea()->addSubWindow(new QWidget);
    sub->setWindowTitle(title);
    sub->show();
    w.push_back(sub);
  }
  QTest::qWait(20);
  const QRect area = m.mdiArea()->viewport()->rect();
  EXPECT_TRUE(s.t->nb.commands.run(Cmd::WinCmdArrange, arrange::kTileHorizontal));
  EXPECT_EQ(w[0]->geometry().width(), area.width());
  EXPECT_EQ(w[1]->y(), w[0]->geometry().bottom() + 1);
  m.arrangeWindows(arrange::kTileVertical);
  EXPECT_EQ(w[0]->geometry().height(), area.height());
  EXPECT_EQ(w[2]->x(), w[1]->geometry().right() + 1);
  w[1]->showMinimized();
  m.arrangeWindows(arrange::kArrangeIcons);
  EXPECT_EQ(w[1]->pos(), QPoint(0, area.height() - w[1]->height()));

  m.mdiArea()->setActiveSubWindow(w[2]);
  // The document window's own Close keys would make Ctrl+W (Display Sweep) ambiguous.
  for (QAction* a : w[2]->systemMenu()->actions())
    EXPECT_TRUE(a->shortcut().isEmpty()) << a->text().toStdString();

  Q_EMIT m.menu("MnWindow")->aboutToShow();
  QStringList listed;
  for (QAction* a : m.menu("MnWindow")->actions())
    if (a->objectName().startsWith("MnWindowList"))
      listed << a->text() + (a->isChecked() ? "*" : "");
  EXPECT_EQ(listed, QStringList({"&1 A", "&2 B && C", "&3 D*"}));
}

TEST(MainWindow, DroppedFilesAndTheConnectionIcons) {
  // Files the program opens are opened in order; the first failure ends the drop.
  const auto openable = [](const QString& f) { return f.endsWith(".set"); };
  QStringList opened;
  const auto open = [&](const QString& f) {
    opened << f;
    return !f.startsWith("bad");
  };
  EXPECT_EQ(drop::DropOpenFiles({"a.set", "b.txt", "c.set"}, openable, open), 2);
  EXPECT_EQ(opened, QStringList({"a.set", "c.set"}));
  opened.clear();
  EXPECT_EQ(drop::DropOpenFiles({"bad.set", "c.set"}, openable, open), 0);
  EXPECT_EQ(opened, QStringList({"bad.set"}));
  EXPECT_FALSE(drop::DropTakesFiles({"x.txt"}, openable));
  EXPECT_TRUE(drop::DropTakesFiles({"x.txt", "y.set"}, openable));

  Started s;
  ASSERT_TRUE(s.ok);
  MfMain& m = *s.main;
  s.t->nb.FileIsOpenable = openable;
  QStringList files;
  bool readyWhileOpening = true;
  s.t->nb.FileOpen = [&](const QString& f, int16_t) {
    files << QFileInfo(f).fileName();
    readyWhileOpening = readyWhileOpening && s.t->sb.SbGetReady();
    return true;
  };
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile("/d/a.set"), QUrl::fromLocalFile("/d/b.txt"),
                QUrl::fromLocalFile("/d/c.set")});
  auto enter = [&] {
    QDragEnterEvent e(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&m, &e);
    return e.isAccepted();
  };
  EXPECT_TRUE(enter());
  test::IdleForm dialog;
  s.t->dlg.DlgFormLoad(dialog, false);
  EXPECT_FALSE(enter());  // refused while a dialog is open
  s.t->dlg.DlgFormUnload(dialog);
  QDropEvent dropped(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&m, &dropped);
  EXPECT_EQ(files, QStringList({"a.set", "c.set"}));
  EXPECT_FALSE(readyWhileOpening);  // each file opens as a user command

  // A left click on a connection icon opens the connection dialog when the program is ready.
  int dialogs = 0;
  s.t->nb.commands.add(Cmd::ShowConnectDialog, [&](int32_t) { ++dialogs; });
  QTest::mouseClick(m.ImNoConnect(), Qt::RightButton);
  EXPECT_EQ(dialogs, 0);
  QTest::mouseClick(m.ImNoConnect(), Qt::LeftButton);
  EXPECT_EQ(dialogs, 1);
  {
    CommandBracket command(s.t->sb);
    QTest::mouseClick(m.ImNoConnect(), Qt::LeftButton);
  }
  EXPECT_EQ(dialogs, 1);
}

TEST(Launcher, SiblingProgramsStartFromTheProgramFolder) {
  test::TestWorkspace t;
  // Missing: the editor's message.
  EXPECT_TRUE(t->nb.commands.run(Cmd::EgStartWizardSetEditor, 0));
  ASSERT_EQ(t.presenter->shown.size(), 1u);
  EXPECT_EQ(t.presenter->shown[0].textId, 10528);
  EXPECT_TRUE(t->sb.SbGetReady());

  // Present: started with its argument as it is, and waited for.
  const QString out = t.folder + "args.txt";
  QFile script(t.folder + "/" + kReportGenerator);
  ASSERT_TRUE(script.open(QIODevice::WriteOnly));
  script.write(QString("#!/bin/sh\nsleep 0.2\nprintf '%s' \"$1\" > '" + out + "'\n").toUtf8());
  script.close();
  script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_TRUE(t->launcher.LnchRunAndWait(kReportGenerator, "a b;$(x)", 10529));
  EXPECT_EQ(test::FileBytes(out), "a b;$(x)");
  EXPECT_EQ(t->launcher.running(), 0);
  EXPECT_EQ(t.presenter->shown.size(), 1u);
}

}  // namespace
}  // namespace vdk

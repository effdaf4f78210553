// Repeated acquisition: the counted run with its waits and counter, the countdown, a stop during
// the wait, and the file of each update (name, never overwritten, a failing save).
#include "modules/instrument/multipleSweep.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "forms/instrument/FmMultipleSweep.h"
#include "forms/shell/tests/workspace_fakes.h"
#include "modules/files/file.h"
#include "modules/instrument/tests/fake_clock.h"
#include "modules/instrument/tests/fake_link.h"
#include "modules/shell/shell.h"
#include "modules/sweep/window.h"
#include "tests/fakes.h"
#include "tests/qt_support.h"

namespace vdk {
namespace {

struct Acq {
  Acq() {
    t->win.WinInitTable();
    t.status.panels.clear();
  }
  test::TableTexts table;
  test::TestWorkspace t{kProgramType, {}, &table};
  test::FakeClock clock;
  test::FakeLink link;
  int16_t linkState = 0;
  Files files{t->msg, t->lang, t->ini, t->win, t->sb, t->prj, link};
  RepeatedAcquisition ms{t->mnu, t->msg,     t->sb, t->dlg, t->prj,
                         t->win, t.regional, files, clock,  [this] { return linkState; }};
  // Runs the loop's part of the acquisition: `updates` updates, each followed by the wait.
  std::vector<QString> run(int maxUpdates) {
    std::vector<QString> counters;
    ms.MsInit(true);
    ms.MsStart();
    for (int i = 0; i < maxUpdates; ++i) {
      const bool more = ms.MsWaitInterval();
      counters.push_back(t.status.panelText(kPanelCounter));
      if (!more) break;
    }
    ms.MsStop();
    return counters;
  }
};

TEST(RepeatedAcquisitionTest, ACountedRunWaitsBetweenUpdatesOnly) {
  Acq a;
  a.ms.MsDialogSettings.acqTimes = 3;
  a.ms.MsDialogSettings.acqInterval = 2;
  EXPECT_EQ(a.run(10), (std::vector<QString>{"1", "2", "3"}));
  // Two waits of two seconds, a countdown tick each second; none after the third update.
  EXPECT_EQ(a.clock.pumps, (std::vector<int32_t>{1000, 1000, 1000, 1000}));
  EXPECT_EQ(a.t.status.panelText(kPanelCountdown), "");  // cleared by the stop

  Acq one;
  one.ms.MsDialogSettings.acqTimes = 1;
  one.ms.MsDialogSettings.acqInterval = 5;
  EXPECT_EQ(one.run(10), (std::vector<QString>{""}));
  EXPECT_TRUE(one.clock.pumps.empty());
}

TEST(RepeatedAcquisitionTest, TheCountdownAndAStopDuringTheWait) {
  Acq a;
  a.ms.MsDialogSettings.acqMode = 1;  // continuous
  a.ms.MsDialogSettings.acqInterval = 3;
  std::vector<QString> countdown;
  a.t.status.panels.clear();
  a.clock.onPump = [&] {
    countdown.push_back(a.t.status.panelText(kPanelCountdown));
    if (a.clock.pumps.size() == 5) a.t->mnu.MnuRunState = kRunStopRequested;  // the Stop button
  };
  EXPECT_EQ(a.run(10), (std::vector<QString>{"1", "2"}));
  EXPECT_EQ(countdown, (std::vector<QString>{"3", "2", "1", "3", "2"}));

  // An interval of one second shows no countdown; the link lost ends the run.
  Acq b;
  b.ms.MsDialogSettings.acqMode = 1;
  b.ms.MsDialogSettings.acqInterval = 1;
  std::vector<QString> shown;
  b.clock.onPump = [&] {
    shown.push_back(b.t.status.panelText(kPanelCountdown));
    b.linkState = 1;
  };
  EXPECT_EQ(b.run(10), (std::vector<QString>{"1"}));
  EXPECT_EQ(shown, std::vector<QString>{""});
}

TEST(RepeatedAcquisitionTest, UpdateFileNames) {
  test::TempDir dir;
  const MsAutoSave save{test::FolderOf(dir), "Sweep", "SWP"};
  EXPECT_EQ(MsResultFileName(save, 3, "21.03.2015", "14:05:33"),
            test::FolderOf(dir) + "Sweep 0003 (21.03.2015 14.05.33).SWP");
  EXPECT_EQ(MsResultFileName(save, 3, "03/21/2015", "2:05:33 PM"),
            test::FolderOf(dir) + "Sweep 0003 (03-21-2015 2.05.33 PM).SWP");
  // Never overwritten.
  test::WriteFile(test::FolderOf(dir) + "Sweep 0001 (a b).SWP", "old");
  test::WriteFile(test::FolderOf(dir) + "Sweep 0001 (a b) (2).SWP", "old");
  EXPECT_EQ(MsResultFileName(save, 1, "a", "b"), test::FolderOf(dir) + "Sweep 0001 (a b) (3).SWP");
}

TEST(RepeatedAcquisitionTest, EachUpdateIsSavedAndAFailingSaveKeepsTheEarlierFiles) {
  Acq a;
  test::TempDir dir;
  a.ms.MsDialogSettings.acqTimes = 3;
  a.ms.MsDialogSettings.autoSave = true;
  a.ms.MsDialogAutoSave = {test::FolderOf(dir), "Run", "SWP"};
  bool keep = false;
  const int16_t winId = a.t->swp.SwGetWinId(3, win::WinPlacement{}, keep, 0, 1);
  int saves = 0;
  a.files.saveSweepFile = [&](const QString& path, int16_t, QString& reason) {
    if (++saves == 2) {
      reason = "disk full";
      return false;
    }
    test::WriteFile(path, "sweep");
    return true;
  };
  a.ms.MsInit(true);
  a.ms.MsStart();
  EXPECT_TRUE(a.ms.MsSaveResultFile(winId));
  EXPECT_TRUE(a.ms.MsWaitInterval());
  EXPECT_FALSE(a.ms.MsSaveResultFile(winId));
  a.ms.MsStop();
  const std::vector<std::string> left = test::FilesIn(dir.path());
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].rfind("Run 0001 (", 0), 0u) << left[0];
}

TEST(RepeatedAcquisitionTest, TheSettingsFileKeysComeAndGo) {
  Acq a;
  Settings& s = a.t->ini.settings();
  s.acqMode = 1;
  s.acqTimes = 7;
  s.acqInterval = 12;
  s.autoSave = true;
  s.autoSaveName = "Night";
  a.ms.MsIniRead(a.t->ini);
  EXPECT_EQ(a.ms.MsDialogSettings.acqTimes, 7);
  EXPECT_EQ(a.ms.MsDialogSettings.acqInterval, 12);
  EXPECT_EQ(a.ms.MsDialogAutoSave.name, "Night");
  a.ms.MsDialogSettings.acqTimes = 9;
  a.ms.MsIniWrite(a.t->ini);
  EXPECT_EQ(s.acqTimes, 9);
  EXPECT_EQ(s.autoSaveName, "Night");
}

TEST(RepeatedAcquisitionTest, TheDialogChecksRestoresAndMakesTheFolder) {
  Acq a;
  MsSettings& s = a.ms.MsDialogSettings;
  s.displayMode = 2;
  FmMultipleSweep dialog(*a.t, a.ms, a.files);
  dialog.showModeless();
  // No sweep window is active: the third option is not offered and falls back.
  EXPECT_FALSE(dialog.OpDispMode(2)->isEnabled());
  EXPECT_EQ(s.displayMode, 0);

  dialog.TbTimes()->setText("0");
  Q_EMIT dialog.TbTimes()->textEdited("0");
  dialog.BtClose()->click();
  dialog.TbTimes()->setText("3");
  Q_EMIT dialog.TbTimes()->textEdited("3");
  s.acqInterval = 10000;
  dialog.BtClose()->click();
  s.acqInterval = 5;
  test::TempDir dir;
  const QString folder = test::FolderOf(dir) + "a/b/c";
  dialog.BtAutoSave()->click();
  dialog.TbDir()->setText(folder);
  dialog.TbName()->setText("bad:name");
  dialog.BtClose()->click();
  EXPECT_EQ(a.t.presenter->shownIds(), (std::vector<int32_t>{10375, 10374, 10378}));
  EXPECT_TRUE(QFileInfo(folder).isDir());  // made level by level
  EXPECT_TRUE(dialog.isVisible());

  // Cancel puts back what the dialog changed.
  dialog.BtCancel()->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(s.acqTimes, 1);
  EXPECT_EQ(s.acqInterval, 0);
  EXPECT_FALSE(s.autoSave);

  // Close keeps valid settings, also in the settings file's values.
  FmMultipleSweep again(*a.t, a.ms, a.files);
  again.showModeless();
  again.TbTimes()->setText("4");
  Q_EMIT again.TbTimes()->textEdited("4");
  again.BtClose()->click();
  EXPECT_FALSE(again.isVisible());
  EXPECT_EQ(a.t->ini.settings().acqTimes, 4);
}

// A sweep window of `sweeps` sweeps whose active sweep has the instrument mode, made active.
int16_t ActiveSweepWindow(SweepShell& shell, int sweeps, int16_t mode) {
  bool keep = false;
  const int16_t id =
      shell.swp.SwGetWinId(0, Windows::WinGetDefaultPlacement(swp::kKindSweep), keep, 0, 1);
  int16_t last = shell.swp.SwGetFirstSweep(id);
  for (int i = 1; i < sweeps; ++i) last = shell.swp.SwAddSweep(id, last, false);
  const int16_t sw = shell.swp.SwGetActiveSweep(id);
  const int16_t rg = shell.swp.SwRgInit(sw);
  shell.swp.plot(sw)->rgId = rg;
  shell.swp.reg(rg)->RgAdminSettings.instrumentMode = mode;
  shell.win.WinSetActiveId(id);
  return id;
}

TEST(RepeatedAcquisitionTest, TheThirdWindowOptionNeedsASweepWindowThatCanTakeTheUpdates) {
  struct Case {
    const char* what;
    int sweeps;
    int16_t mode;
    bool offered;
  };
  for (const Case& c : {Case{"one spectrum sweep", 1, 1, true}, Case{"two sweeps", 2, 1, true},
                        Case{"three sweeps", 3, 1, false}, Case{"a power meter", 1, 5, false},
                        Case{"a receiver", 1, 6, false}}) {
    Acq a;
    ActiveSweepWindow(*a.t, c.sweeps, c.mode);
    ASSERT_EQ(a.t->swp.SwGetNrOfSweeps(a.t->win.WinGetActiveId()), c.sweeps) << c.what;
    a.ms.MsDialogSettings.displayMode = 2;
    FmMultipleSweep dialog(*a.t, a.ms, a.files);
    dialog.showModeless();
    EXPECT_EQ(dialog.OpDispMode(2)->isEnabled(), c.offered) << c.what;
    EXPECT_EQ(a.ms.MsDialogSettings.displayMode, c.offered ? 2 : 0) << c.what;
    EXPECT_EQ(dialog.OpDispMode(c.offered ? 2 : 0)->isChecked(), true) << c.what;
    dialog.BtCancel()->click();
  }

  // A window given its third sweep while the dialog is open: the option falls back at the next
  // change of the controls.
  Acq a;
  const int16_t id = ActiveSweepWindow(*a.t, 2, 1);
  a.ms.MsDialogSettings.displayMode = 2;
  FmMultipleSweep dialog(*a.t, a.ms, a.files);
  dialog.showModeless();
  a.t->swp.SwAddSweep(id, a.t->swp.chainOfWindow(id).back(), false);
  dialog.BtAutoSave()->click();
  EXPECT_EQ(a.ms.MsDialogSettings.displayMode, 0);
  EXPECT_TRUE(dialog.OpDispMode(0)->isChecked());
}

TEST(RepeatedAcquisitionTest, BrowseChoosesTheFolderAndEachOptionHasItsPicture) {
  Acq a;
  a.ms.MsDialogAutoSave.path = "/start/here";
  FmMultipleSweep dialog(*a.t, a.ms, a.files);
  std::vector<std::pair<QString, QString>> asked;
  QString answer = "/chosen/folder";
  dialog.browseFolder = [&](QWidget* owner, const QString& title, const QString& start) {
    EXPECT_EQ(owner, &dialog);
    asked.emplace_back(title, start);
    return answer;
  };
  dialog.showModeless();
  // Browse goes with the other saving controls.
  EXPECT_FALSE(dialog.BtBrowse()->isEnabled());
  dialog.BtAutoSave()->click();
  EXPECT_TRUE(dialog.BtBrowse()->isEnabled());
  dialog.BtBrowse()->click();
  answer.clear();  // cancelled: the folder stays
  dialog.BtBrowse()->click();
  EXPECT_EQ(dialog.TbDir()->text(), "/chosen/folder");
  EXPECT_EQ(asked, (std::vector<std::pair<QString, QString>>{
                       {"Specify Auto Save Folder", "/start/here"},
                       {"Specify Auto Save Folder", "/chosen/folder"}}));
  dialog.BtCancel()->click();
  EXPECT_EQ(a.ms.MsDialogAutoSave.path, "/start/here");

  // Three different pictures beside the three options.
  std::vector<QImage> pictures;
  for (int i = 0; i < 3; ++i) {
    ASSERT_FALSE(dialog.ImResult(i)->pixmap().isNull()) << i;
    pictures.push_back(dialog.ImResult(i)->pixmap().toImage());
  }
  EXPECT_NE(pictures[0], pictures[1]);
  EXPECT_NE(pictures[0], pictures[2]);
  EXPECT_NE(pictures[1], pictures[2]);
}

TEST(RepeatedAcquisitionTest, TheTypeListAndTheStoredType) {
  Acq a;
  test::TempDir dir;
  a.ms.MsDialogAutoSave = {test::FolderOf(dir), "Sweep", "PNG"};
  a.ms.MsDialogSettings.autoSave = true;
  FmMultipleSweep dialog(*a.t, a.ms, a.files);
  dialog.showModeless();
  ASSERT_EQ(dialog.CbType()->count(), 7);
  EXPECT_EQ(dialog.CbType()->currentText(), "Graphics Files (*.PNG)");
  dialog.CbType()->setCurrentIndex(2);
  dialog.BtClose()->click();
  EXPECT_EQ(a.ms.MsDialogAutoSave.type, "TXT");
  EXPECT_EQ(a.t->ini.settings().autoSaveType, "TXT");
}

TEST(RepeatedAcquisitionTest, OpeningInContinuousModeKeepsIt) {
  Acq a;
  a.ms.MsDialogSettings.acqMode = 1;
  FmMultipleSweep dialog(*a.t, a.ms, a.files);
  dialog.showModeless();
  dialog.activateWindow();
  QApplication::processEvents();
  EXPECT_EQ(a.ms.MsDialogSettings.acqMode, 1);
  EXPECT_TRUE(dialog.OpAcqMode(1)->isChecked());
  // Taking the number's focus chooses the counted mode again.
  dialog.TbTimes()->setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
  EXPECT_EQ(a.ms.MsDialogSettings.acqMode, 0);
  EXPECT_TRUE(dialog.OpAcqMode(0)->isChecked());
  EXPECT_EQ(dialog.TbTimes()->selectedText(), "1");
}

TEST(RepeatedAcquisitionTest, LeavingAnUpdateCountOutOfRangeBringsTheFocusBack) {
  Acq a;
  FmMultipleSweep dialog(*a.t, a.ms, a.files);
  dialog.showModeless();
  dialog.activateWindow();
  QApplication::processEvents();
  dialog.TbTimes()->setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(dialog.TbTimes()->hasFocus());
  dialog.TbTimes()->setText("0");
  Q_EMIT dialog.TbTimes()->textEdited("0");
  std::vector<int32_t> shown;
  const auto leave = [&](QWidget* to) {
    to->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    shown = a.t.presenter->shownIds();
    a.t.presenter->shown.clear();
  };
  // To another field: the message, and the focus goes back.
  leave(dialog.TbInterval());
  EXPECT_EQ(shown, std::vector<int32_t>{10375});
  EXPECT_TRUE(dialog.TbTimes()->hasFocus());
  // To Cancel (it drops the edit) or Close (it checks by itself): no message of the field's.
  for (QWidget* to : std::initializer_list<QWidget*>{dialog.BtCancel(), dialog.BtClose()}) {
    dialog.TbTimes()->setFocus(Qt::MouseFocusReason);
    leave(to);
    EXPECT_TRUE(shown.empty()) << to->objectName().toStdString();
  }
  // A valid count passes.
  dialog.TbTimes()->setFocus(Qt::MouseFocusReason);
  dialog.TbTimes()->setText("12");
  Q_EMIT dialog.TbTimes()->textEdited("12");
  leave(dialog.TbInterval());
  EXPECT_TRUE(shown.empty());
  EXPECT_TRUE(dialog.TbInterval()->hasFocus());
}

// The dialog driven by keys and clicks while it is shown as the menu shows it: Tab walks its
// controls in the form's order, typed numbers and clicked options reach the settings, Help asks
// for its topic, and Start stores them and ends the dialog with the answer that runs the updates.
TEST(RepeatedAcquisitionTest, KeysAndClicksReachTheSettingsAndStartRuns) {
  Acq a;
  std::vector<int32_t> help;
  a.t->nb.HlpShowContext = [&](int32_t id) { help.push_back(id); };
  test::TempDir dir;
  a.ms.MsDialogAutoSave = {test::FolderOf(dir), "Night", "SWP"};
  a.ms.MsDialogSettings.autoSave = true;
  const MsSettings& s = a.ms.MsDialogSettings;
  FmMultipleSweep dialog(*a.t, a.ms, a.files);
  const auto type = [](QLineEdit* field, const char* text) {
    field->setFocus(Qt::TabFocusReason);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
  };
  // Options are clicked on their box, left of the text.
  const auto click = [](QAbstractButton* b) {
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
  };
  QTimer::singleShot(0, &dialog, [&] {
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(dialog.BtOk()->hasFocus());
    // The counted option hands the focus on to its number; Help is hidden in this program.
    QStringList order;
    for (int i = 0; i < 10; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      order << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(order, (QStringList{"BtClose", "BtCancel", "TbTimes", "TbInterval", "OpDispMode",
                                  "BtAutoSave", "TbDir", "BtBrowse", "TbName", "CbType"}));

    type(dialog.TbTimes(), "7");
    EXPECT_EQ(s.acqTimes, 7);
    type(dialog.TbInterval(), "12");
    EXPECT_EQ(s.acqInterval, 12);
    click(dialog.OpDispMode(1));
    EXPECT_EQ(s.displayMode, 1);
    click(dialog.OpAcqMode(1));
    EXPECT_EQ(s.acqMode, 1);
    click(dialog.BtAutoSave());
    EXPECT_FALSE(s.autoSave);
    EXPECT_FALSE(dialog.TbDir()->isEnabled());
    click(dialog.BtAutoSave());
    EXPECT_TRUE(dialog.TbDir()->isEnabled());
    auto* helpButton = dialog.findChild<QPushButton*>("BtHelp");
    ASSERT_FALSE(helpButton->isVisible());
    helpButton->click();
    EXPECT_EQ(help, std::vector<int32_t>{10015});
    QTest::mouseClick(dialog.BtOk(), Qt::LeftButton);
  });
  EXPECT_EQ(a.t->dlg.DlgShow(dialog), 2);
  EXPECT_TRUE(a.t.presenter->shownIds().empty());
  const auto& stored = a.t->ini.settings();
  EXPECT_EQ(stored.acqTimes, 7);
  EXPECT_EQ(stored.acqInterval, 12);
  EXPECT_EQ(stored.acqMode, 1);
  EXPECT_EQ(stored.autoSaveName, "Night");
}

}  // namespace
}  // namespace vdk

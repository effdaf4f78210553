// The dataset manager and the transfer dialog offscreen against the simulated instrument.
#include "forms/instrument/FmDatasetControl.h"

#include <gtest/gtest.h>
#include <sim_process.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "forms/instrument/FmTransfer.h"
#include "forms/instrument/tests/dataset_managers.h"
#include "forms/instrument/tests/file_list_sorting.h"
#include "modules/codes/model.h"
#include "modules/files/file.h"
#include "modules/instrument/connect.h"
#include "modules/instrument/controlGeneral.h"
#include "modules/instrument/datasetViewer.h"
#include "modules/instrument/link.h"
#include "modules/instrument/tests/fake_clock.h"
#include "modules/shell/keyhook.h"
#include "modules/shell/shell.h"
#include "tests/fakes.h"
#include "tests/qt_support.h"

namespace vdk {
namespace {

namespace fs = std::filesystem;

TEST(DatasetManagerButtons, TransferButtonsFollowTheSelections) {
  struct Case {
    int instr, pc;
    bool dl, ul, ulActive;
  };
  for (const Case& c : {Case{0, 0, false, false, false}, Case{0, 1, false, true, true},
                        Case{0, 2, false, true, false}, Case{1, 0, true, false, false},
                        Case{3, 1, true, true, true}}) {
    const DsButtonState s = DsComputeButtons(c.instr, c.pc);
    EXPECT_EQ(s.download, c.dl);
    EXPECT_EQ(s.upload, c.ul);
    EXPECT_EQ(s.uploadActive, c.ulActive);
    EXPECT_TRUE(s.downloadActive);
  }
}

struct Manager : test::DatasetManagers {
  explicit Manager(const std::vector<std::string>& simArgs = {}) : DatasetManagers(simArgs) {
    files.setInstrumentFileLock = [this](const QString& n, bool l) {
      tr.TrSetInstrumentFileLock(n, l);
    };
  }
  void select(QTreeWidget* lv, std::initializer_list<const char*> names) {
    lv->clearSelection();
    for (int i = 0; i < lv->topLevelItemCount(); ++i)
      for (const char* n : names)
        if (lv->topLevelItem(i)->text(0) == n) lv->topLevelItem(i)->setSelected(true);
  }
  QStringList rows(QTreeWidget* lv) const {
    QStringList out;
    for (int i = 0; i < lv->topLevelItemCount(); ++i) out << lv->topLevelItem(i)->text(0);
    return out;
  }
  // Shows the manager and waits until its first activation has filled both lists.
  static void open(FmDatasetControl& dialog) {
    dialog.showModeless();
    QElapsedTimer waited;
    waited.start();
    while (!dialog.isReady() && dialog.isVisible() && waited.elapsed() < 30000) QTest::qWait(5);
  }
  // The transfers work on the dataset folders, as the manager sets them when it opens.
  void readyForDatasetTransfers() {
    dc.FcPcFolder = pc;
    int16_t status = 1;
    link.SetCurrentDirectory(status, "\\Public");
    model.ModFileInit(kModelDataset);
  }
};

TEST(DatasetManager, ButtonsListsAndDeletes) {
  Manager m;
  std::ofstream(m.instr("i.set")) << "i";
  test::WriteFile(m.pc + "/a.set", "a");
  test::WriteFile(m.pc + "/b.set", "b");
  FmDatasetControl dialog(*m.t, m.dc, m.tr, m.combos, m.model, m.link, m.con);
  m.open(dialog);
  EXPECT_EQ(m.rows(dialog.LvPc()), (QStringList{"a.set", "b.set"}));
  EXPECT_EQ(m.rows(dialog.LvInstr()), QStringList{"i.set"});
  EXPECT_FALSE(dialog.button("BtDl")->isEnabled());
  EXPECT_TRUE(dialog.button("BtDlA")->isEnabled());
  m.select(dialog.LvPc(), {"a.set"});
  EXPECT_TRUE(dialog.button("BtUl")->isEnabled());
  EXPECT_TRUE(dialog.button("BtUlA")->isEnabled());
  EXPECT_FALSE(dialog.button("BtUlA")->isVisible());
  m.select(dialog.LvPc(), {"a.set", "b.set"});
  EXPECT_FALSE(dialog.button("BtUlA")->isEnabled());

  // Del with nothing selected asks nothing; No keeps everything.
  dialog.LvPc()->clearSelection();
  QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  QApplication::sendEvent(dialog.LvPc(), &del);
  EXPECT_TRUE(m.shownIds().empty());
  m.select(dialog.LvPc(), {"a.set"});
  m.t.presenter->script = {kBtNo};
  dialog.button("BtPcDel")->click();
  EXPECT_EQ(m.shownIds(), std::vector<int32_t>{10405});
  EXPECT_EQ(m.rows(dialog.LvPc()), (QStringList{"a.set", "b.set"}));

  // Upload through the transfer dialog; the instrument list is refilled.
  m.select(dialog.LvPc(), {"b.set"});
  dialog.button("BtUl")->click();
  EXPECT_EQ(m.rows(dialog.LvInstr()), (QStringList{"b.set", "i.set"})) << m.sim.wireLog();

  // A file made meanwhile shows when the window is active again.
  test::WriteFile(m.pc + "/c.set", "c");
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(&dialog, &activate);
  EXPECT_EQ(m.rows(dialog.LvPc()), (QStringList{"a.set", "b.set", "c.set"}));

  // Closing keeps both folders.
  dialog.button("BtClose")->click();
  const QString ini = m.t->ini.IniGetFileName();
  EXPECT_EQ(m.t->ini.IniReadText(ini, "File", "PcPathDs", ""), m.pc);
  EXPECT_EQ(m.t->ini.IniReadText(ini, "File", "InstrPathDs", ""), "\\Public");
}

// The lock icons read the instrument's own names: one it pads with blanks before the extension
// (listed without them) is asked for by that name, and the rows after it are still asked.
TEST(DatasetManager, LockIconsOfNamesTheInstrumentPads) {
  Manager m;
  for (const char* name : {"pad   .set", "plain.set", "free.set"})
    std::ofstream(m.instr(name)) << "x";
  for (const char* name : {"pad   .set", "plain.set"})
    fs::permissions(m.instr(name),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
  FmDatasetControl dialog(*m.t, m.dc, m.tr, m.combos, m.model, m.link, m.con);
  m.open(dialog);
  QStringList locked;
  for (int i = 0; i < dialog.LvInstr()->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* row = dialog.LvInstr()->topLevelItem(i);
    if (row->data(1, Qt::UserRole).toString() == kIconLockedFile) locked << row->text(0);
  }
  locked.sort();
  EXPECT_EQ(m.rows(dialog.LvInstr()).size(), 3);
  EXPECT_EQ(locked, (QStringList{"pad.set", "plain.set"}));
  EXPECT_TRUE(m.shownIds().empty());
}

// Up one level at the PC drive's root and at the instrument's root: 10404 each, and neither
// folder nor list changes.
TEST(DatasetManager, UpOneLevelAtARootChangesNothing) {
  Manager m;
  std::ofstream(m.sim.rootPath("top.set")) << "t";
  const QString ini = m.t->ini.IniGetFileName();
  m.t->ini.IniWriteDatasetPcPath(ini, "/");
  m.t->ini.IniWriteDatasetInstrPath(ini, "\\");
  FmDatasetControl dialog(*m.t, m.dc, m.tr, m.combos, m.model, m.link, m.con);
  m.open(dialog);
  const QStringList pcRows = m.rows(dialog.LvPc()), instrRows = m.rows(dialog.LvInstr());
  ASSERT_TRUE(pcRows.contains("tmp")) << pcRows.join(',').toStdString();
  ASSERT_TRUE(instrRows.contains("top.set")) << instrRows.join(',').toStdString();
  dialog.button("BtPcDirUp")->click();
  dialog.button("BtInstrDirUp")->click();
  EXPECT_EQ(m.shownIds(), (std::vector<int32_t>{10404, 10404}));
  EXPECT_EQ(m.dc.FcPcFolder, "/");
  EXPECT_EQ(m.rows(dialog.LvPc()), pcRows);
  EXPECT_EQ(m.rows(dialog.LvInstr()), instrRows);
  int16_t status = 1;
  EXPECT_EQ(m.link.GetCurrentDirectory(status), "\\");
  dialog.button("BtClose")->click();
}

TEST(DatasetManager, AStoppedInstrumentClosesTheWindowOnUpOneLevel) {
  Manager m;
  FmDatasetControl dialog(*m.t, m.dc, m.tr, m.combos, m.model, m.link, m.con);
  int result = -1;
  QObject::connect(&dialog, &QDialog::finished, [&](int r) { result = r; });
  m.open(dialog);
  m.sim.stop();
  dialog.button("BtInstrDirUp")->click();
  EXPECT_EQ(m.shownIds(), std::vector<int32_t>{10358});
  EXPECT_NE(result, -1);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_NE(m.link.GetConnected(), 0);
}

// A name typed into the PC list's row: the file takes it, and the list is refilled only once the
// row's editor has closed (a refill inside the editor's commit takes the row from under it).
TEST(DatasetManager, ARenameTypedIntoTheListEndsItsEditorFirst) {
  static QStringList warnings;
  warnings.clear();
  const QtMessageHandler before =
      qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtWarningMsg && text.contains("Editor")) warnings << text;
      });
  Manager m;
  test::WriteFile(m.pc + "/a.set", "a");
  test::WriteFile(m.pc + "/b.set", "b");
  FmDatasetControl dialog(*m.t, m.dc, m.tr, m.combos, m.model, m.link, m.con);
  m.open(dialog);
  QApplication::setActiveWindow(&dialog);
  QTreeWidget* lv = dialog.LvPc();
  m.select(lv, {"a.set"});
  lv->setCurrentItem(lv->topLevelItem(0));
  lv->setFocus();
  QTest::keyClick(lv, Qt::Key_F2);
  auto* editor = qobject_cast<QLineEdit*>(lv->indexWidget(lv->currentIndex()));
  ASSERT_NE(editor, nullptr);
  editor->selectAll();
  QTest::keyClicks(editor, "z.set");
  QTest::keyClick(editor, Qt::Key_Return);
  // The rename and the refill follow the editor's close through the event loop; a loaded machine
  // may take more than a few turns of it.
  const QStringList renamed{"b.set", "z.set"};
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return QFile::exists(m.pc + "/z.set") && m.rows(lv) == renamed; }, 5000));
  qInstallMessageHandler(before);
  EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
  EXPECT_TRUE(QFile::exists(m.pc + "/z.set"));
  EXPECT_EQ(m.rows(lv), renamed);
  EXPECT_EQ(lv->indexWidget(lv->currentIndex()), nullptr);
  dialog.button("BtClose")->click();
}

// Every reply of the instrument late: the window shows and turns its event loop while its lists
// are read (a timer keeps time, paints are served), shows that it is busy, and stops reading
// within a second when asked.
TEST(DatasetManager, ASlowInstrumentKeepsTheWindowAliveAndStopsWhenAsked) {
  Manager m({"--delay", "300"});
  for (int i = 0; i < 12; ++i) std::ofstream(m.instr("d" + std::to_string(i) + ".set")) << "d";
  FmDatasetControl dialog(*m.t, m.dc, m.tr, m.combos, m.model, m.link, m.con);
  QWidget* viewport = dialog.LvInstr()->viewport();
  struct PaintCount : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      paints += e->type() == QEvent::Paint;
      return false;
    }
  } painted;
  viewport->installEventFilter(&painted);
  // The fill runs inside the window's event loop: what the user does then, the timer does.
  QElapsedTimer clock;
  clock.start();
  qint64 last = 0, longestGap = 0, rowsAt = 0, stopAt = 0, stoppedAt = 0;
  int paintsAtRows = 0, paintsAtStop = 0;
  bool busySeen = false;
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&] {
    const qint64 now = clock.elapsed();
    longestGap = std::max(longestGap, now - last);
    last = now;
    viewport->update();
    QPushButton* stop = dialog.button("BtInstrStop");
    if (dialog.readingInstrument())
      busySeen = busySeen || (stop->isVisible() && stop->isEnabled() &&
                              dialog.cursor().shape() == Qt::BusyCursor);
    // The rows show before their lock states are read; a while later the user stops.
    if (!rowsAt && dialog.readingInstrument() && dialog.LvInstr()->topLevelItemCount() == 12) {
      rowsAt = now;
      paintsAtRows = painted.paints;
    }
    if (rowsAt && !stopAt && now - rowsAt > 400) {
      stopAt = now;
      paintsAtStop = painted.paints;
      QTest::mouseClick(stop, Qt::LeftButton);
    }
    if (stopAt && !stoppedAt && !dialog.readingInstrument()) stoppedAt = now;
  });
  // The window shows at once, before anything has asked the instrument; the folders are set and
  // the lists read once it shows.
  dialog.showModeless();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_LT(clock.elapsed(), 300) << "the window waited for the instrument before it showed";
  last = clock.elapsed();
  tick.start(20);
  while (!dialog.isReady() && clock.elapsed() < 30000) QTest::qWait(5);
  // The fill returns into this loop: when it did, it had stopped.
  if (stopAt && !stoppedAt) stoppedAt = clock.elapsed();
  tick.stop();
  ASSERT_NE(rowsAt, 0) << "the rows never showed while the list was read";
  ASSERT_NE(stopAt, 0) << "the list was read before the stop";
  ASSERT_NE(stoppedAt, 0);
  EXPECT_LT(stoppedAt - stopAt, 1000);
  EXPECT_GT(paintsAtStop, paintsAtRows) << "no paint was served while the list was read";
  EXPECT_TRUE(busySeen);
  EXPECT_LT(longestGap, 250) << "the event loop stood still";
  EXPECT_FALSE(dialog.button("BtInstrStop")->isVisible());
  EXPECT_EQ(dialog.cursor().shape(), Qt::ArrowCursor);
  EXPECT_EQ(dialog.LvInstr()->topLevelItemCount(), 12);
  // The link is in step: the next command gets its own answer.
  int16_t status = 1;
  EXPECT_EQ(m.link.GetCurrentDirectory(status), "\\Public");
  EXPECT_EQ(status, 0);
  dialog.button("BtClose")->click();
}

// Escape after Stop reading closes the window: typed at once, while the read still ends the
// entry in hand, it closes once the read has stopped; typed later, at once. The focus leaves the
// hidden button for the list.
TEST(DatasetManager, EscapeAfterStopReadingClosesTheWindow) {
  for (const bool atOnce : {true, false}) {
    SCOPED_TRACE(atOnce ? "at once" : "after the read");
    Manager m({"--delay", "300"});
    for (int i = 0; i < 6; ++i) std::ofstream(m.instr("d" + std::to_string(i) + ".set")) << "d";
    KeyHookFilter keys(m.t->keys);
    qApp->installEventFilter(&keys);
    FmDatasetControl dialog(*m.t, m.dc, m.tr, m.combos, m.model, m.link, m.con);
    bool stopped = false;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
      if (stopped || !dialog.readingInstrument() || dialog.LvInstr()->topLevelItemCount() == 0)
        return;
      stopped = true;
      QTest::mouseClick(dialog.button("BtInstrStop"), Qt::LeftButton);
      if (atOnce) QTest::keyClick(dialog.windowHandle(), Qt::Key_Escape);
    });
    tick.start(20);
    dialog.showModeless();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.isReady() || !dialog.isVisible(); }, 30000));
    tick.stop();
    ASSERT_TRUE(stopped) << "the list was read before the stop";
    if (!atOnce) {
      ASSERT_TRUE(dialog.isVisible());
      EXPECT_FALSE(dialog.button("BtInstrStop")->isVisible());
      EXPECT_EQ(QApplication::focusWidget(), dialog.LvInstr());
      QTest::keyClick(dialog.windowHandle(), Qt::Key_Escape);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, 2000));
    qApp->removeEventFilter(&keys);
  }
}

// The transfer dialog while it shows, else null.
FmTransfer* ShownTransfer() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->objectName() == "FmTransfer") return static_cast<FmTransfer*>(w);
  return nullptr;
}

// Clicks `button` from the event loop (a timer's slot that clicked would hold that timer up
// until the command it starts has ended).
void ClickSoon(QPushButton* button) {
  QTimer::singleShot(0, button, [button] { QTest::mouseClick(button, Qt::LeftButton); });
}

// An upload asked for while the lock states are read runs after the reading has stopped: the
// reader asks nothing between the transfer's commands, and the window thread is never held.
TEST(DatasetManager, AnUploadDuringTheLockReadingWaitsForTheReadingToStop) {
  Manager m({"--delay", "300"});
  for (int i = 0; i < 12; ++i) std::ofstream(m.instr("d" + std::to_string(i) + ".set")) << "d";
  test::WriteFile(m.pc + "/up.set", "new dataset");
  FmDatasetControl dialog(*m.t, m.dc, m.tr, m.combos, m.model, m.link, m.con);
  QElapsedTimer clock;
  clock.start();
  qint64 last = 0, longestGap = 0, clickedAt = 0;
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&] {
    const qint64 now = clock.elapsed();
    longestGap = std::max(longestGap, now - last);
    last = now;
    if (!clickedAt && dialog.readingInstrument() && dialog.LvInstr()->topLevelItemCount() == 12) {
      clickedAt = now;
      m.select(dialog.LvPc(), {"up.set"});
      ClickSoon(dialog.button("BtUl"));
    }
  });
  dialog.showModeless();
  last = clock.elapsed();
  tick.start(20);
  const auto uploaded = [&] { return fs::exists(m.instr("up.set")); };
  while ((!uploaded() || !dialog.isReady()) && clock.elapsed() < 60000) QTest::qWait(5);
  tick.stop();
  ASSERT_NE(clickedAt, 0) << "the rows never showed while the locks were read";
  ASSERT_TRUE(uploaded()) << m.sim.wireLog();
  EXPECT_LT(longestGap, 250) << "the window thread was held";
  // Between the reader's last lock query before the upload and the upload's block, the upload's
  // own folder query: nothing of the reader's stands between the transfer's commands.
  const std::string wire = m.sim.wireLog();
  const size_t put = wire.find("MMEM:FILE \"up.set\"");
  ASSERT_NE(put, std::string::npos) << wire;
  const size_t reader = wire.rfind("SYST:SET:LOCK? \"d", put);
  ASSERT_NE(reader, std::string::npos) << wire;
  EXPECT_NE(wire.substr(reader, put - reader).find("MMEM:CDIR?"), std::string::npos) << wire;
  EXPECT_TRUE(m.rows(dialog.LvInstr()).contains("up.set"));
  dialog.button("BtClose")->click();
}

// Cancel of an upload to a slow instrument closes the transfer dialog at once; the list refills
// behind it in the manager's own reading, which its Stop ends.
TEST(DatasetManager, ACancelledUploadClosesItsDialogAtOnce) {
  // The row in hand ends within the second; the refill (twenty lock states) takes longer.
  Manager m({"--delay", "150"});
  for (int i = 0; i < 20; ++i) std::ofstream(m.instr("d" + std::to_string(i) + ".set")) << "d";
  for (const char* name : {"u1.set", "u2.set", "u3.set"})
    test::WriteFile(m.pc + "/" + name, "new dataset");
  FmDatasetControl dialog(*m.t, m.dc, m.tr, m.combos, m.model, m.link, m.con);
  Manager::open(dialog);
  ASSERT_TRUE(dialog.isReady());
  m.select(dialog.LvPc(), {"u1.set", "u2.set", "u3.set"});
  QElapsedTimer clock;
  clock.start();
  qint64 seenAt = 0, cancelAt = 0, goneAt = 0;
  bool stopSeen = false;
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&] {
    const qint64 now = clock.elapsed();
    FmTransfer* transfer = ShownTransfer();
    if (transfer && !seenAt) seenAt = now;
    if (transfer && seenAt && !cancelAt && now - seenAt > 400) {
      cancelAt = now;
      ClickSoon(transfer->BtCancel());
    }
    if (cancelAt && !goneAt && !transfer) goneAt = now;
    if (goneAt && dialog.readingInstrument() && dialog.button("BtInstrStop")->isVisible())
      stopSeen = true;
  });
  tick.start(20);
  ClickSoon(dialog.button("BtUl"));
  while ((!goneAt || !dialog.isReady()) && clock.elapsed() < 60000) QTest::qWait(5);
  tick.stop();
  ASSERT_NE(seenAt, 0) << "the transfer dialog never showed";
  ASSERT_NE(cancelAt, 0);
  ASSERT_NE(goneAt, 0);
  EXPECT_LT(goneAt - cancelAt, 1000) << "the dialog stayed at \"Canceling\"";
  EXPECT_TRUE(stopSeen) << "the list was not refilled in the manager's own reading";
  EXPECT_FALSE(fs::exists(m.instr("u3.set")));
  dialog.button("BtClose")->click();
}

// The drop-downs list the drives and the whole folder chains before any Up or Open; Escape on
// an open drop-down closes the list and leaves the window open.
TEST(DatasetManager, DropDownsShowTheWholeChainsAndEscapeClosesOnlyTheList) {
  Manager m;
  QDir().mkpath(m.pc + "/a/b");
  fs::create_directories(m.sim.rootPath("Public/x/y"));
  const QString ini = m.t->ini.IniGetFileName();
  m.t->ini.IniWriteDatasetPcPath(ini, m.pc + "/a/b");
  m.t->ini.IniWriteDatasetInstrPath(ini, "\\Public\\x\\y");
  m.combos.drives = [] { return std::vector<PcDrive>{{"/", "Root", true}}; };
  KeyHookFilter keys(m.t->keys);
  qApp->installEventFilter(&keys);
  FmDatasetControl dialog(*m.t, m.dc, m.tr, m.combos, m.model, m.link, m.con);
  m.open(dialog);
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  const auto keys_ = [](QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i) out << c->itemData(i).toString();
    return out;
  };
  EXPECT_EQ(dialog.CmbInstr()->count(), 1);
  dialog.CmbInstr()->showPopup();
  EXPECT_EQ(keys_(dialog.CmbInstr()),
            (QStringList{"\\", "\\Public", "\\Public\\x", "\\Public\\x\\y"}));
  EXPECT_EQ(dialog.CmbInstr()->currentIndex(), 3);
  ASSERT_NE(QApplication::activePopupWidget(), nullptr);
  QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_TRUE(dialog.isVisible());

  QStringList pcChain{"/"};
  for (QString p = m.pc + "/a/b"; p != "/"; p = QFileInfo(p).path()) pcChain.insert(1, p);
  dialog.CmbPc()->showPopup();
  EXPECT_EQ(keys_(dialog.CmbPc()), pcChain);
  EXPECT_EQ(dialog.CmbPc()->currentIndex(), pcChain.size() - 1);
  ASSERT_NE(QApplication::activePopupWidget(), nullptr);
  QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
  EXPECT_TRUE(dialog.isVisible());
  // Choosing a level of the chain goes there.
  dialog.CmbInstr()->showPopup();
  QTest::keyClick(dialog.CmbInstr()->view(), Qt::Key_Up);
  QTest::keyClick(dialog.CmbInstr()->view(), Qt::Key_Return);
  int16_t status = 1;
  EXPECT_EQ(m.link.GetCurrentDirectory(status), "\\Public\\x");
  // Without a list open, Escape closes the window.
  QTest::keyClick(dialog.LvPc(), Qt::Key_Escape);
  EXPECT_FALSE(dialog.isVisible());
  qApp->removeEventFilter(&keys);
}

// Both lists sort by the header clicked; the first click reverses the order they open in.
TEST(DatasetManager, HeaderClicksSortBothLists) {
  Manager m;
  test::WriteSortingFixture(m.pc, "set");
  test::WriteSortingFixture(QString::fromStdString(m.instr("")), "set");
  FmDatasetControl dialog(*m.t, m.dc, m.tr, m.combos, m.model, m.link, m.con);
  m.open(dialog);
  for (QTreeWidget* lv : {dialog.LvPc(), dialog.LvInstr()}) {
    SCOPED_TRACE(lv->objectName().toStdString());
    test::ExpectHeaderClicksSort(lv, "set", Qt::DescendingOrder);
  }
  dialog.button("BtClose")->click();
}

// A link lost while the window is open shows at once: no instrument rows or folder, and no
// command that needs the instrument.
TEST(DatasetManager, ALostLinkShowsAtOnce) {
  Manager m;
  std::ofstream(m.instr("i.set")) << "i";
  test::WriteFile(m.pc + "/a.set", "a");
  FmDatasetControl dialog(*m.t, m.dc, m.tr, m.combos, m.model, m.link, m.con);
  m.open(dialog);
  ASSERT_EQ(m.rows(dialog.LvInstr()), QStringList{"i.set"});
  m.select(dialog.LvPc(), {"a.set"});
  EXPECT_TRUE(dialog.button("BtUl")->isEnabled());
  m.sim.stop();
  dialog.button("BtInstrRef")->click();
  EXPECT_NE(m.link.GetConnected(), 0);
  EXPECT_EQ(dialog.LvInstr()->topLevelItemCount(), 0);
  EXPECT_EQ(dialog.CmbInstr()->count(), 0);
  EXPECT_FALSE(dialog.LvInstr()->isEnabled());
  EXPECT_FALSE(dialog.button("BtInstrRef")->isEnabled());
  for (const char* name : {"BtDl", "BtUl", "BtDlA"})
    EXPECT_FALSE(dialog.button(name)->isEnabled()) << name;
  EXPECT_TRUE(dialog.findChild<QGroupBox*>("FrInstr")->title().contains("not connected"));
  // The PC side still works, and the window closes as ever.
  EXPECT_TRUE(dialog.LvPc()->isEnabled());
  EXPECT_TRUE(dialog.button("BtPcRef")->isEnabled());
  dialog.button("BtClose")->click();
  EXPECT_FALSE(dialog.isVisible());
}

// Each pane and middle-column command clicked in the window, judged from the files, the lists or
// the program's hooks: a button left unconnected leaves its row's state as it was.
TEST(DatasetManager, EveryButtonDoesItsCommand) {
  Manager m;
  for (const char* name : {"i.set", "j.set"}) std::ofstream(m.instr(name)) << name;
  std::ofstream(m.sim.rootPath(".system/active.set")) << "active";
  test::WriteFile(m.pc + "/a.set", "a");
  QDir(m.pc).mkdir("sub");
  test::WriteFile(m.pc + "/sub/s.set", "s");
  std::vector<int32_t> help;
  int whatsThis = 0, viewed = 0;
  m.t->nb.HlpShowContext = [&](int32_t id) { help.push_back(id); };
  m.t->nb.WhatsThisMode = [&] { ++whatsThis; };
  FmDatasetControl dialog(*m.t, m.dc, m.tr, m.combos, m.model, m.link, m.con);
  dialog.viewDataset = [&](FileList&) { ++viewed; };
  m.open(dialog);
  QApplication::setActiveWindow(&dialog);
  QTreeWidget* pc = dialog.LvPc();
  QTreeWidget* instr = dialog.LvInstr();
  const auto current = [&](QTreeWidget* lv, const char* name) {
    for (int i = 0; i < lv->topLevelItemCount(); ++i)
      if (lv->topLevelItem(i)->text(0) == name) lv->setCurrentItem(lv->topLevelItem(i));
    m.select(lv, {name});
  };
  // A name's editor is open in the list's current row; Escape ends it unchanged.
  const auto editing = [](QTreeWidget* lv) {
    QWidget* editor = lv->indexWidget(lv->currentIndex());
    if (editor) QTest::keyClick(editor, Qt::Key_Escape);
    return editor != nullptr && lv->indexWidget(lv->currentIndex()) == nullptr;
  };
  const auto locked = [](const std::string& path) {
    return (fs::status(path).permissions() & fs::perms::owner_write) == fs::perms::none;
  };
  const auto folders = [](const std::string& path) {
    return std::count_if(fs::directory_iterator(path), fs::directory_iterator{},
                         [](const fs::directory_entry& e) { return e.is_directory(); });
  };
  const std::string pcA = (m.pc + "/a.set").toStdString();
  struct Step {
    const char* button;
    std::function<void()> before;
    std::function<bool()> done;
  };
  const Step steps[] = {
      {"BtPcSel", [&] { pc->clearSelection(); },
       [&] { return pc->selectedItems().size() == pc->topLevelItemCount(); }},
      {"BtInstrSel", [&] { instr->clearSelection(); },
       [&] { return instr->selectedItems().size() == instr->topLevelItemCount(); }},
      {"BtPcLock", [&] { current(pc, "a.set"); }, [&] { return locked(pcA); }},
      {"BtPcUnlock", {}, [&] { return !locked(pcA); }},
      {"BtInstrLock", [&] { current(instr, "i.set"); }, [&] { return locked(m.instr("i.set")); }},
      {"BtInstrUnlock", {}, [&] { return !locked(m.instr("i.set")); }},
      {"BtPcRen", [&] { current(pc, "a.set"); }, [&] { return editing(pc); }},
      {"BtInstrRen", [&] { current(instr, "j.set"); }, [&] { return editing(instr); }},
      {"BtPcRef", [&] { test::WriteFile(m.pc + "/b.set", "b"); },
       [&] { return m.rows(pc).contains("b.set"); }},
      {"BtInstrRef", [&] { std::ofstream(m.instr("k.set")) << "k"; },
       [&] { return m.rows(instr).contains("k.set"); }},
      {"BtPcVw", [&] { current(pc, "a.set"); }, [&] { return viewed == 1; }},
      {"BtDlA", {}, [&] { return m.rows(pc).contains("Active000.set"); }},
      {"BtPcDirNew", {}, [&] { return editing(pc) && folders(m.pc.toStdString()) == 2; }},
      {"BtInstrDirNew", {}, [&] { return editing(instr) && folders(m.instr("")) == 1; }},
      {"BtPcDirOpen", [&] { current(pc, "sub"); },
       [&] { return m.rows(pc) == QStringList{"s.set"}; }},
      {"BtHlp", {}, [&] { return help == std::vector<int32_t>{10145}; }},
      {"BtWhatsThis", {}, [&] { return whatsThis == 1; }},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.button);
    if (s.before) s.before();
    QPushButton* b = dialog.button(s.button);
    ASSERT_TRUE(b->isEnabled());
    // Help is hidden in this kind of program: the click goes to the button itself.
    if (b->isVisible())
      QTest::mouseClick(b, Qt::LeftButton);
    else
      b->click();
    EXPECT_TRUE(s.done());
  }
  EXPECT_TRUE(m.shownIds().empty()) << m.sim.wireLog();
  dialog.button("BtClose")->click();
  EXPECT_FALSE(dialog.isVisible());
}

TEST(TransferDialog, CaptionFirstLabelAndTheCloseBoxCancels) {
  Manager m;
  for (const char* n : {"a.set", "b.set", "c.set", "d.set", "e.set"})
    test::WriteFile(m.pc + "/" + n, n);
  m.readyForDatasetTransfers();
  FileList pcList;
  FileList instrList;
  m.tr.TrFillPcList(pcList, m.model.CgModelMask);
  TrSelectAll(pcList);
  m.tr.TransferType = kTrUploadDatasets;
  EXPECT_EQ(FmTransfer::CaptionId(kTrDeletePcDatasets), 12615);
  EXPECT_EQ(FmTransfer::CaptionId(kTrUploadTables), 12616);
  int refills = 0;
  FmTransfer dialog(*m.t, m.tr, pcList, instrList, [&] { ++refills; });
  QString firstLabel;
  // The close box during the second item stops the run after it (the bar counts hundredths of
  // an item).
  int items = 0;
  QObject::connect(dialog.ProgressBar(), &QProgressBar::valueChanged, [&](int v) {
    if (v == 200 && items++ == 0) dialog.close();
  });
  QTimer::singleShot(0, [&] { firstLabel = dialog.LbItem()->text(); });
  dialog.showModal();
  EXPECT_EQ(dialog.windowTitle(), "Dataset Transfer");
  EXPECT_EQ(refills, 1);
  EXPECT_EQ(dialog.LbItem()->text(), "Canceling");
  EXPECT_EQ(firstLabel, "Uploading  ...");
  FileList onInstrument;
  m.tr.TrFillInstrumentList(onInstrument, m.model.CgModelMask);
  EXPECT_EQ(onInstrument.rows.size(), 2u);
}

// A file arriving slowly: the dialog shows its progress, answers within 100 ms and stops it on
// Cancel, leaving the old PC file as it was and nothing else.
TEST(TransferDialog, ASlowFileShowsProgressAnswersAndCancels) {
  Manager m({"--fault-on", "MMEM:FILE?", "--slow-block", "65536,200"});
  const std::string contents(3 * 1024 * 1024, 'n');  // about ten seconds at this pace
  std::ofstream(m.instr("big.set"), std::ios::binary) << contents;
  test::WriteFile(m.pc + "/big.set", "old contents");
  m.readyForDatasetTransfers();
  FileList pcList;
  FileList instrList;
  m.tr.TrFillInstrumentList(instrList, m.model.CgModelMask);
  TrSelectAll(instrList);
  m.t.presenter->script = {kBtYes};
  m.tr.TransferType = kTrDownloadDatasets;
  FmTransfer dialog(*m.t, m.tr, pcList, instrList, [] {});

  // Queued events from another thread, each timed from its posting to its run.
  std::atomic<bool> posting{true};
  std::atomic<int64_t> worstUs{0};
  std::atomic<int> ran{0};
  std::thread poster([&] {
    while (posting) {
      const auto sent = std::chrono::steady_clock::now();
      QMetaObject::invokeMethod(
          &dialog,
          [&, sent] {
            const auto us = std::chrono::duration_cast<std::chrono::microseconds>(
                                std::chrono::steady_clock::now() - sent)
                                .count();
            if (us > worstUs) worstUs = us;
            ++ran;
          },
          Qt::QueuedConnection);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
  int firstValue = -1;
  QString labelAfterCancel;
  QObject::connect(dialog.ProgressBar(), &QProgressBar::valueChanged, [&](int v) {
    if (v <= 0 || firstValue >= 0) return;
    firstValue = v;
    // Let the file run a little further, then press Cancel.
    QTimer::singleShot(600, &dialog, [&] {
      QTest::mouseClick(dialog.BtCancel(), Qt::LeftButton);
      labelAfterCancel = dialog.LbItem()->text();
    });
  });
  const auto start = std::chrono::steady_clock::now();
  dialog.showModal();
  const auto took = std::chrono::steady_clock::now() - start;
  posting = false;
  poster.join();
  QCoreApplication::processEvents();

  EXPECT_GT(firstValue, 0);
  EXPECT_LT(firstValue, 100);  // within the one file
  EXPECT_EQ(labelAfterCancel, "Canceling");
  EXPECT_LT(took, std::chrono::seconds(5));
  EXPECT_GT(ran.load(), 20);
  EXPECT_LT(worstUs.load(), 100'000);
  ::testing::Test::RecordProperty("worst_queued_event_us", std::to_string(worstUs.load()));
  EXPECT_EQ(test::FileBytes(m.pc + "/big.set"), "old contents");
  EXPECT_EQ(QDir(m.pc).entryList(QDir::Files | QDir::Hidden, QDir::Name), QStringList{"big.set"});
  // Only the overwrite question: a stop is no failure, and the link stays.
  EXPECT_EQ(m.shownIds(), std::vector<int32_t>{10407});
  EXPECT_EQ(m.link.GetConnected(), 0);
  int16_t status = 1;
  EXPECT_EQ(m.link.GetCurrentDirectory(status), "\\Public");
}

TEST(TableFileManager, EachKindShowsItsOwnWindow) {
  Manager m;
  for (const char* n :
       {"a.CBLMOD", "b.abslim", "C.RellIm",   "d.png",    "e.jpg",    "f.set",      "g.csv",
        "h.CHPSTD", "i.mdf",    "j.pritrd",   "k.SECTRD", "l.IsoTrd", "m.CHNTAB",   "n.semstd",
        "o.DVBSTD", "p.isdstd", "q.DVBT2STD", "r.DVBLIM", "s.ISDLIM", "t.dvbt2lim", "u.TVSEM",
        "v.OBWSTD", "w.TDMSTD", "x.CTNSTD",   "y.txt"})
    test::WriteFile(m.pc + "/" + n, "x");
  QDir(m.pc).mkdir("sub");
  struct Case {
    int16_t kind;
    const char* caption;
    int editElement;  // 13: no Edit button
    bool neu;
    const char* iconKey;
    QStringList files;
  };
  const Case cases[] = {
      {0, "Cable Model Control", 0, true, "MDI_CABLE_C", {"a.CBLMOD"}},
      {1, "Limit line Control", 1, true, "MDI_LIMIT_C", {"C.RellIm", "b.abslim"}},
      {3, "Transducer factor Control", 2, true, "MDI_TRD_C", {"j.pritrd", "k.SECTRD", "l.IsoTrd"}},
      {6, "Channel Table Control", 3, true, "MDI_CT_C", {"m.CHNTAB"}},
      {7,
       "Standard Control",
       4,
       true,
       "MDI_ST_C",
       {"h.CHPSTD", "n.semstd", "v.OBWSTD", "w.TDMSTD", "x.CTNSTD"}},
      {11, "Profile Control", 10, true, "MDI_PROFILE_C", {"o.DVBSTD", "p.isdstd", "q.DVBT2STD"}},
      {13, "Limit Table Control", 5, true, "MDI_LT_C", {"r.DVBLIM", "s.ISDLIM", "t.dvbt2lim"}},
      {19, "Screen Shot Control", 13, false, "MDI_SCREEN_SHOT_C", {"d.png", "e.jpg"}},
      {20, "Emission mask Control", 12, true, "MDI_DVBSEM_C", {"u.TVSEM"}},
      {21, "Wizard Set Control", 11, true, "", {"i.mdf"}},
      {25, "Wizard Result Control", 13, true, "", {"d.png", "e.jpg", "f.set"}},
      {28, "Data Logging Control", 13, false, "MDI_SL_C", {"g.csv"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    m.model.ModFileInit(c.kind);
    m.model.CgPcPath[static_cast<size_t>(c.kind)] = m.pc;
    FmControlGeneral dialog(*m.t, m.dc, m.tr, m.combos, m.model, m.link, m.con, m.tables);
    m.open(dialog);
    EXPECT_EQ(dialog.windowTitle(), c.caption);
    EXPECT_EQ(GetBtPcEditNumber(c.kind), c.editElement);
    EXPECT_EQ(dialog.button("BtPcEdit")->isVisible(), c.editElement != 13);
    EXPECT_EQ(dialog.button("BtNew")->isVisible(), c.neu);
    EXPECT_EQ(dialog.property("iconKey").toString(), c.iconKey);
    EXPECT_FALSE(dialog.button("BtDlA")->isVisible());
    EXPECT_EQ(m.rows(dialog.LvPc()), QStringList{"sub"} + c.files);
    dialog.button("BtClose")->click();
  }

  // Edit on a folder row, then on a file with no editor built yet.
  m.model.ModFileInit(0);
  FmControlGeneral dialog(*m.t, m.dc, m.tr, m.combos, m.model, m.link, m.con, m.tables);
  m.open(dialog);
  m.select(dialog.LvPc(), {"sub"});
  dialog.LvPc()->setCurrentItem(dialog.LvPc()->topLevelItem(0), 0, QItemSelectionModel::NoUpdate);
  dialog.button("BtPcEdit")->click();
  ASSERT_EQ(m.shownIds(), std::vector<int32_t>{10394});
  EXPECT_EQ(m.t.presenter->shown[0].text.count("cable model"), 2);
  m.select(dialog.LvPc(), {"a.CBLMOD"});
  dialog.LvPc()->setCurrentItem(dialog.LvPc()->topLevelItem(1), 0, QItemSelectionModel::NoUpdate);
  dialog.button("BtPcEdit")->click();
  EXPECT_EQ(m.t.presenter->shown.back().text, "This command is not available yet.");
  QString opened = "-";
  m.tables.openModelEditor = [&](const QString& path) { opened = path; };
  dialog.button("BtNew")->click();
  EXPECT_EQ(opened, "");

  // The folders of the kind are kept for its whole group when the window closes.
  dialog.button("BtClose")->click();
  EXPECT_EQ(m.model.CgInstrPath[0], "\\Public");
  EXPECT_EQ(QDir(m.model.CgPcPath[0]), QDir(m.pc));
}

// Double-clicks by kind: a screenshot opens the viewer at its row, a data log only refreshes the
// list. The window never gets smaller than it opened.
TEST(TableFileManager, DoubleClicksByKindAndTheSmallestSize) {
  Manager m;
  for (const char* n : {"d.png", "e.jpg", "g.csv"}) test::WriteFile(m.pc + "/" + n, "x");
  QStringList viewed;
  int viewedRow = -1;
  int edited = 0;
  m.tables.openModelEditor = [&](const QString&) { ++edited; };
  const auto doubleClick = [&](FmControlGeneral& dialog, const QString& name) {
    QTreeWidget* lv = dialog.LvPc();
    for (int i = 0; i < lv->topLevelItemCount(); ++i)
      if (lv->topLevelItem(i)->text(0) == name) {
        lv->setCurrentItem(lv->topLevelItem(i));
        lv->itemDoubleClicked(lv->topLevelItem(i), 0);
        return;
      }
    ADD_FAILURE() << name.toStdString();
  };

  m.model.ModFileInit(kModelScreenPng);
  m.model.CgPcPath[kModelScreenPng] = m.pc;
  {
    FmControlGeneral dialog(*m.t, m.dc, m.tr, m.combos, m.model, m.link, m.con, m.tables);
    dialog.showScreenShot = [&](const QString& path) {
      viewed << QFileInfo(path).fileName();
      viewedRow = dialog.pcList.current;
    };
    m.open(dialog);
    const QSize opened = dialog.size();
    dialog.resize(opened.width() - 200, opened.height() - 150);
    EXPECT_EQ(dialog.size(), opened);
    doubleClick(dialog, "e.jpg");
    EXPECT_EQ(viewed, QStringList{"e.jpg"});
    EXPECT_EQ(viewedRow, 1);
    dialog.button("BtClose")->click();
  }

  m.model.ModFileInit(kModelDataLog);
  m.model.CgPcPath[kModelDataLog] = m.pc;
  FmControlGeneral dialog(*m.t, m.dc, m.tr, m.combos, m.model, m.link, m.con, m.tables);
  dialog.showScreenShot = [&](const QString& path) { viewed << path; };
  m.open(dialog);
  test::WriteFile(m.pc + "/later.csv", "x");
  doubleClick(dialog, "g.csv");
  EXPECT_EQ(viewed.size(), 1);
  EXPECT_EQ(edited, 0);
  EXPECT_TRUE(m.shownIds().empty());
  EXPECT_EQ(m.rows(dialog.LvPc()), (QStringList{"g.csv", "later.csv"}));
  dialog.button("BtClose")->click();
}

// Limit-line files move both ways through the manager's transfer buttons.
TEST(TableFileManager, LimitLinesGoBothWays) {
  Manager m;
  test::WriteFile(m.pc + "/up.ABSLIM", "pc limit line");
  std::ofstream(m.instr("down.rellim")) << "instrument limit line";
  m.model.ModFileInit(kModelAbsLimitLine);
  m.model.CgPcPath[kModelAbsLimitLine] = m.pc;
  FmControlGeneral dialog(*m.t, m.dc, m.tr, m.combos, m.model, m.link, m.con, m.tables);
  m.open(dialog);
  m.select(dialog.LvPc(), {"up.ABSLIM"});
  dialog.button("BtUl")->click();
  m.select(dialog.LvInstr(), {"down.rellim"});
  dialog.button("BtDl")->click();
  const std::string wire = m.sim.wireLog();
  EXPECT_NE(wire.find("up.ABSLIM"), std::string::npos) << wire;
  EXPECT_NE(wire.find("down.rellim"), std::string::npos) << wire;
  std::ifstream up(m.instr("up.ABSLIM"));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(up), {}), "pc limit line");
  QFile down(m.pc + "/down.rellim");
  ASSERT_TRUE(down.open(QIODevice::ReadOnly));
  EXPECT_EQ(down.readAll(), "instrument limit line");
  EXPECT_EQ(m.rows(dialog.LvPc()), (QStringList{"down.rellim", "up.ABSLIM"}));
  EXPECT_EQ(m.rows(dialog.LvInstr()), (QStringList{"down.rellim", "up.ABSLIM"}));
  EXPECT_TRUE(m.shownIds().empty());
  dialog.button("BtClose")->click();
}

TEST(TableFileManager, HeaderClicksSortBothLists) {
  Manager m;
  test::WriteSortingFixture(m.pc, "abslim");
  test::WriteSortingFixture(QString::fromStdString(m.instr("")), "abslim");
  m.model.ModFileInit(kModelAbsLimitLine);
  m.model.CgPcPath[kModelAbsLimitLine] = m.pc;
  FmControlGeneral dialog(*m.t, m.dc, m.tr, m.combos, m.model, m.link, m.con, m.tables);
  m.open(dialog);
  for (QTreeWidget* lv : {dialog.LvPc(), dialog.LvInstr()}) {
    SCOPED_TRACE(lv->objectName().toStdString());
    test::ExpectHeaderClicksSort(lv, "abslim", Qt::DescendingOrder);
  }
  dialog.button("BtClose")->click();
}

// Ctrl+A selects every row of a list and the buttons follow; a delete on the instrument shows
// its list without the deleted table.
TEST(TableFileManager, CtrlASelectsEveryRowAndAnInstrumentDeleteRefillsItsList) {
  Manager m;
  for (const char* n : {"a.rellim", "b.abslim", "c.rellim"}) std::ofstream(m.instr(n)) << n;
  m.model.ModFileInit(kModelAbsLimitLine);
  m.model.CgPcPath[kModelAbsLimitLine] = m.pc;
  FmControlGeneral dialog(*m.t, m.dc, m.tr, m.combos, m.model, m.link, m.con, m.tables);
  m.open(dialog);
  ASSERT_EQ(m.rows(dialog.LvInstr()), (QStringList{"a.rellim", "b.abslim", "c.rellim"}));
  m.select(dialog.LvInstr(), {});
  ASSERT_FALSE(dialog.button("BtDl")->isEnabled());
  QTest::keyClick(dialog.LvInstr(), Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(dialog.LvInstr()->selectedItems().size(), 3);
  EXPECT_TRUE(dialog.button("BtDl")->isEnabled());

  m.select(dialog.LvInstr(), {"b.abslim"});
  m.t.presenter->script = {kBtYes};
  dialog.button("BtInstrDel")->click();
  EXPECT_FALSE(std::filesystem::exists(m.instr("b.abslim")));
  EXPECT_EQ(m.rows(dialog.LvInstr()), (QStringList{"a.rellim", "c.rellim"})) << m.sim.wireLog();
  dialog.button("BtClose")->click();
}

}  // namespace
}  // namespace vdk

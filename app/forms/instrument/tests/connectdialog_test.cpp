// The connection dialog: its first page, its buttons by link state and list size, its rows, and
// what it writes when it closes; the state as plain data and the form offscreen.
#include "modules/instrument/connectDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "forms/instrument/FmConnect.h"
#include "forms/instrument/FmConnecting.h"
#include "forms/instrument/FmConnection.h"
#include "forms/shell/tests/workspace_fakes.h"
#include "modules/instrument/connect.h"
#include "modules/instrument/datasetControl.h"
#include "modules/instrument/datasetViewer.h"
#include "modules/instrument/interval.h"
#include "modules/instrument/tests/fake_clock.h"
#include "modules/instrument/tests/fake_link.h"
#include "modules/shell/shell.h"
#include "tests/fakes.h"
#include "tests/qt_support.h"

namespace vdk {
namespace {

// The members are built top down and refer to earlier ones: the workspace holds the address of the
// text table, and the connection uses the link, the language and the interval. Keep that order
// when adding one.
struct DialogFixture : ::testing::Test {
  DialogFixture() {
    // Slot 0 keeps what Connection puts there, slot 1 is a valid entry and slot 2 has no address,
    // so the row tests meet both a good and a bad slot.
    con.conLanEntry[1] = "Lab:10.0.0.2:5555";
    con.conLanEntry[2] = "bad entry";
  }
  test::TableTexts table;
  test::TestWorkspace t{kProgramType, {}, &table};
  test::FakeClock clock;
  Interval interval{clock};
  test::FakeLink link;
  Connection con{link, t->lang, interval, 3};
  MedaxDatasetLibrary medax{t->libs};
  DatasetViewer viewer{t->swp, t->win, t->msg, t->prj, t->lang, medax};
  DatasetControl datasets{t->ini, t->lang, link, t->libs, t->win, viewer};
};

// The page depends on the link, on an earlier connection and on the chosen entry together. The
// idle case has a LAN entry chosen and still starts on the dataset page, because no connection was
// ever made.
TEST_F(DialogFixture, TheFirstPage) {
  struct Case {
    const char* name;
    bool connected;
    bool wasConnected;
    QString selected;
    int page;
  };
  for (const Case& c :
       {Case{"idle", false, false, "Lab:10.0.0.2:5555", kPageDataset},
        Case{"was connected to a LAN entry", false, true, "Lab:10.0.0.2:5555", kPageLan},
        Case{"was connected to the USB entry", false, true, kDefaultUsbEntry, kPageUsb},
        Case{"connected to a LAN entry", true, false, kDefaultLanEntry, kPageLan},
        Case{"connected, nothing chosen", true, false, "", kPageUsb}}) {
    con.conWasConnected = c.wasConnected;
    con.conSelectedEntry = c.selected;
    // The case name is printed on a failure, as the loop would otherwise not tell which row broke.
    EXPECT_EQ(ConInitialPage(con, c.connected), c.page) << c.name;
  }
}

TEST_F(DialogFixture, RowsShowTheValidEntriesAndTheConnectedOne) {
  con.conSelectedEntry = "Lab:10.0.0.2:5555";
  ConnectDialogState s = ConComputeDialog(con, true, kPageLan);
  // Slots 0 and 1 give the rows, so row 1 is the chosen entry in the checks below.
  ASSERT_EQ(s.rows.size(), 2u);  // the invalid slot gives no row
  EXPECT_EQ(s.rows[0].icon, "LanNotConnected");
  EXPECT_FALSE(s.rows[0].selected);
  EXPECT_EQ(s.rows[1].icon, "LanConnected");
  EXPECT_TRUE(s.rows[1].selected);
  EXPECT_EQ(s.captionId, 10083);
  // Without a link the chosen entry stays selected and only its icon changes: selection follows
  // the entry, the icon follows the link.
  s = ConComputeDialog(con, false, kPageLan);
  EXPECT_EQ(s.rows[1].icon, "LanNotConnected");
  EXPECT_TRUE(s.rows[1].selected);
  s = ConComputeDialog(con, false, kPageUsb);
  ASSERT_EQ(s.rows.size(), 1u);
  EXPECT_EQ(s.rows[0].icon, "UsbNotConnected");
  EXPECT_FALSE(s.lanButtonsVisible);
  s = ConComputeDialog(con, false, kPageDataset);
  EXPECT_TRUE(s.rows.empty());
  EXPECT_TRUE(s.openVisible);
  EXPECT_FALSE(s.connectButtonsVisible);
}

TEST_F(DialogFixture, TheFormOffscreen) {
  // Nine entries: Add is disabled on the LAN page; Remove enables it again.
  for (int i = 2; i < kLanEntries; ++i)
    con.conLanEntry[static_cast<size_t>(i)] = QString("E%1:10.0.0.%1:5555").arg(i);
  con.conWasConnected = true;
  con.conSelectedEntry = "Lab:10.0.0.2:5555";
  {
    FmConnect dialog(*t, con, datasets, link);
    dialog.showModeless();
    EXPECT_EQ(dialog.TcConnect()->currentIndex(), kPageLan);
    EXPECT_EQ(dialog.windowTitle(), "Instrument Connect");
    EXPECT_EQ(dialog.LvIpAddress()->topLevelItemCount(), 9);
    EXPECT_FALSE(dialog.BtAdd()->isEnabled());
    // Row 3 holds E3. Removing it leaves rows 0 to 2 in place, which the connecting step below
    // relies on.
    dialog.LvIpAddress()->setCurrentItem(dialog.LvIpAddress()->topLevelItem(3));
    dialog.BtRemove()->click();
    EXPECT_EQ(dialog.LvIpAddress()->topLevelItemCount(), 8);
    EXPECT_TRUE(dialog.BtAdd()->isEnabled());

    // Connecting: the chosen row's entry goes to the connect sequence.
    int shown = 0;
    // Takes the place of the connecting window. The entry is checked inside the call, which shows
    // that the dialog stored it before it started to connect. The link it sets stays up for the
    // second dialog.
    con.showConnecting = [&] {
      ++shown;
      EXPECT_EQ(con.conSelectedEntry, "E2:10.0.0.2:5555");
      link.connected = true;
    };
    dialog.LvIpAddress()->setCurrentItem(dialog.LvIpAddress()->topLevelItem(2));
    dialog.BtCon()->click();
    // Without this count the test would pass even if the callback, and the check in it, never ran.
    EXPECT_EQ(shown, 1);
  }
  // While connected only Disconnect, Cancel and Help act; the page cannot change.
  datasets.FcPcFolder.clear();
  FmConnect dialog(*t, con, datasets, link);
  dialog.showModeless();
  EXPECT_EQ(dialog.windowTitle(), "Instrument Disconnect");
  for (QPushButton* b : {dialog.BtCon(), dialog.BtAdd(), dialog.BtEdit(), dialog.BtRemove()})
    EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
  for (QPushButton* b : {dialog.BtDisc(), dialog.BtCancel(), dialog.BtHelp()})
    EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
  EXPECT_FALSE(dialog.TcConnect()->isEnabled());
  // The fake link drops at once, and the same dialog has to enable Connect again without being
  // reopened.
  dialog.BtDisc()->click();
  EXPECT_FALSE(link.connected);
  EXPECT_TRUE(dialog.BtCon()->isEnabled());

  // Closing writes the PC folder.
  const QString pcFolder = datasets.FcPcFolder;
  EXPECT_FALSE(pcFolder.isEmpty());
  dialog.BtCancel()->click();
  const QString ini = t->ini.IniGetFileName();
  // Read back from the settings file, not from memory, to prove that closing wrote it.
  EXPECT_EQ(t->ini.IniReadText(ini, "File", "PcPathDs", ""), pcFolder);
  EXPECT_FALSE(t->dlg.DlgIsOpen());
}

// The list has the keys when the dialog opens: the arrows choose a row and Enter connects to it.
TEST_F(DialogFixture, EnterInTheListConnectsToTheChosenRow) {
  // Replaces the invalid entry, so that there is a row below the chosen one for the Down key to
  // reach.
  con.conLanEntry[2] = "Bench:10.0.0.3:5555";
  con.conWasConnected = true;
  con.conSelectedEntry = "Lab:10.0.0.2:5555";
  FmConnect dialog(*t, con, datasets, link);
  dialog.showModeless();
  dialog.activateWindow();
  // Qt reports a focus widget only in an active window, so the focus check has to wait for
  // activation.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  ASSERT_EQ(dialog.TcConnect()->currentIndex(), kPageLan);
  EXPECT_EQ(QApplication::focusWidget(), dialog.LvIpAddress());
  QStringList chosen;
  con.showConnecting = [&] {
    chosen << con.conSelectedEntry;
    link.connected = true;
  };
  // The list opens on Lab, the chosen entry, so one step down lands on Bench.
  QTest::keyClick(dialog.LvIpAddress(), Qt::Key_Down);
  QTest::keyClick(dialog.LvIpAddress(), Qt::Key_Return);
  // Comparing the whole list also proves that Enter started a single connection.
  EXPECT_EQ(chosen, QStringList{"Bench:10.0.0.3:5555"});
  EXPECT_FALSE(dialog.isVisible());  // connected: the dialog has closed
}

TEST_F(DialogFixture, TheConnectingWindowRefusesToCloseWhileItRuns) {
  con.conSelectedEntry = "Lab:10.0.0.2:5555";
  FmConnecting window(*t, con);
  bool stayedOpen = false;
  // Runs in the middle of the connection attempt, when both ways of closing the window are tried.
  // The outcome is kept in a variable because the window has closed by the time it can be checked.
  link.onConnect = [&] {
    window.close();
    window.reject();
    stayedOpen = window.isVisible() && window.busy();
  };
  // The call returns once the attempt has ended and the window has closed by itself; 0 stands for
  // a connection made.
  EXPECT_EQ(t->dlg.DlgShowModal(window), 0);
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(window.TbStatus()->text(), "Successfully connected");
  EXPECT_FALSE(window.isVisible());
  EXPECT_FALSE(con.conConnecting);

  // Cancel pressed while it runs: result 1, the link closed.
  FmConnecting cancelled(*t, con);
  // Cancel is pressed from inside the attempt, so the link may still come up afterwards; the last
  // check makes sure that it does not stay open.
  link.onConnect = [&] { cancelled.BtCancel()->click(); };
  EXPECT_EQ(t->dlg.DlgShowModal(cancelled), 1);
  EXPECT_EQ(cancelled.TbStatus()->text(), "Canceling connection.");
  EXPECT_FALSE(link.connected);
}

// The port box is hidden in this build: an edit of the name (typed in the entry dialog that Edit
// opens) keeps the port the entry holds.
TEST_F(DialogFixture, EditingAnEntrysNameKeepsItsPort) {
  // The port differs from the 5555 that new entries get, so a port reset to that value would be
  // noticed.
  con.conLanEntry[2] = "Bench:10.0.0.3:5025";
  con.conWasConnected = true;
  con.conSelectedEntry = "Lab:10.0.0.2:5555";
  FmConnect dialog(*t, con, datasets, link);
  dialog.showModeless();
  ASSERT_EQ(dialog.TcConnect()->currentIndex(), kPageLan);
  const QList<QTreeWidgetItem*> rows =
      dialog.LvIpAddress()->findItems("Bench", Qt::MatchExactly, 0);
  ASSERT_EQ(rows.size(), 1);
  dialog.LvIpAddress()->setCurrentItem(rows[0]);
  QString portShown;
  // Queued before the click, because Edit blocks in the entry dialog until it closes. The timer
  // then fires inside the dialog's own event loop.
  QTimer::singleShot(0, [&] {
    auto* entry = qobject_cast<FmConnection*>(QApplication::activeModalWidget());
    if (!entry) {
      ADD_FAILURE() << "Edit opened no entry dialog";
      // Closes whatever modal window came up instead, as the click below would otherwise never
      // return.
      if (QWidget* other = QApplication::activeModalWidget()) other->close();
      return;
    }
    portShown = entry->TbIpPort()->text();
    // Moves the caret behind the name, so the typed text extends Bench to Bench 2 instead of
    // replacing or splitting it.
    QTest::keyClick(entry->TbConnectionName(), Qt::Key_End);
    QTest::keyClicks(entry->TbConnectionName(), " 2");
    QTest::keyClick(entry->TbConnectionName(), Qt::Key_Return);
  });
  dialog.BtEdit()->click();
  EXPECT_EQ(portShown, "5025");
  // Exactly one entry with the new name and the old port; the next check finds it once in the list
  // too.
  EXPECT_EQ(std::count(con.conLanEntry.begin(), con.conLanEntry.end(), "Bench 2:10.0.0.3:5025"), 1)
      << con.conSelectedEntry.toStdString();
  EXPECT_EQ(dialog.LvIpAddress()->findItems("Bench 2", Qt::MatchExactly, 0).size(), 1);
  // No message was shown, so the changed name passed the entry dialog's checks.
  EXPECT_TRUE(t.presenter->shown.empty());
}

// A double click on a LAN entry opens it for editing, as Edit does.
TEST_F(DialogFixture, ADoubleClickOnAnEntryOpensItForEditing) {
  con.conLanEntry[2] = "Bench:10.0.0.3:5025";
  con.conWasConnected = true;
  con.conSelectedEntry = "Lab:10.0.0.2:5555";
  FmConnect dialog(*t, con, datasets, link);
  dialog.showModeless();
  ASSERT_EQ(dialog.TcConnect()->currentIndex(), kPageLan);
  QTreeWidget* list = dialog.LvIpAddress();
  const QList<QTreeWidgetItem*> rows = list->findItems("Bench", Qt::MatchExactly, 0);
  ASSERT_EQ(rows.size(), 1);
  QStringList opened;
  // Replaces the modal entry dialog with a recorder, so the test does not block and can see which
  // entry was chosen at that moment.
  dialog.showEntryDialog = [&] { opened << con.conSelectedEntry; };
  const QPoint at = list->visualItemRect(rows[0]).center();
  // Events go to the viewport, since that is the widget of an item view that receives the mouse.
  // The single click first selects the row, as it does for a user.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
  // One element: the pair of clicks opens the entry once.
  EXPECT_EQ(opened, QStringList{"Bench:10.0.0.3:5025"});
}

TEST_F(DialogFixture, TheEntryDialogRefusesATakenNameAndAnInvalidAddress) {
  con.conSelectedEntry.clear();
  FmConnection entry(*t, con);
  entry.showModeless();
  EXPECT_EQ(entry.TbIpPort()->text(), "5555");  // this family's one port, not shown
  EXPECT_FALSE(entry.TbIpPort()->isVisibleTo(&entry));
  // Lab is the name in slot 1. The address is valid, so the name alone can cause the refusal.
  entry.TbConnectionName()->setText("Lab");
  entry.TbIpAddress()->setText("10.0.0.9");
  entry.BtOk()->click();
  entry.TbConnectionName()->setText("New");
  // The last part exceeds 255, the most an address byte can hold, while the name is now free.
  entry.TbIpAddress()->setText("10.0.0.300");
  entry.BtOk()->click();
  // One message for each refused OK, in the order of the clicks, and the dialog stays open for
  // another try.
  ASSERT_EQ(t.presenter->shown.size(), 2u);
  EXPECT_EQ(t.presenter->shown[0].text, "The name of the Connection must be unique!");
  EXPECT_EQ(t.presenter->shown[1].text, "Invalid IP Address.");
  EXPECT_TRUE(entry.isVisible());
  entry.BtDefault()->click();
  EXPECT_EQ(entry.TbConnectionName()->text(), "Default");
  // Only the name is changed after Default, so the stored entry shows the address that the button
  // filled in.
  entry.TbConnectionName()->setText("New");
  entry.BtOk()->click();
  EXPECT_FALSE(entry.isVisible());
  EXPECT_EQ(con.conSelectedEntry, "New:" + kDefaultLanAddress + ":5555");
}

// A new entry takes the one port of the instrument families (program types 2 to 4) and hides its
// box; another type leaves the port for the user to type.
TEST(ConnectionEntry, ANewEntryTakesItsFamilysPort) {
  struct Case {
    int16_t type;
    QString port;
    bool boxShown;
  };
  // Types 1 and 5 lie just outside the range 2 to 4, so both of its ends are tested.
  for (const Case& c : {Case{1, "", true}, Case{2, "5555", false}, Case{3, "5555", false},
                        Case{4, "5555", false}, Case{5, "", true}}) {
    SCOPED_TRACE(c.type);
    test::TableTexts table;
    // The type goes to the workspace and to the connection alike; each round builds its own set so
    // that nothing carries over from the type before.
    test::TestWorkspace t{c.type, {}, &table};
    test::FakeClock clock;
    Interval interval{clock};
    test::FakeLink link;
    Connection con{link, t->lang, interval, c.type};
    con.conSelectedEntry.clear();
    FmConnection entry(*t, con);
    entry.showModeless();
    EXPECT_EQ(entry.TbIpPort()->text(), c.port);
    // Asks whether the box is shown within the dialog, which tells a box hidden on purpose from
    // one whose window is not on screen.
    EXPECT_EQ(entry.TbIpPort()->isVisibleTo(&entry), c.boxShown);
    entry.close();
  }
}

}  // namespace
}  // namespace vdk

// The connection dialog: its first page, its buttons by link state and list size, its rows, and
// what it writes when it closes; the state as plain data and the form offscreen.
#include "modules/instrument/connectDialog.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>

#include "forms/instrument/FmConnect.h"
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

// The constructor body runs after all members are built, so it may use con although con is
// declared further down. Slot 0 keeps its default entry, which together with slot 1 makes two
// valid LAN entries; slot 2 is there to be skipped.
struct DialogFixture : ::testing::Test {
  DialogFixture() {
    con.conLanEntry[1] = "Lab:10.0.0.2:5555";
    con.conLanEntry[2] = "bad entry";
  }
  test::TableTexts table;
  test::TestShell t{kProgramType, {}, &table};
  test::FakeClock clock;
  Interval interval{clock};
  test::FakeLink link;
  Connection con{link, t->lang, interval, 3};
  MedaxDatasetLibrary medax{t->libs};
  DatasetViewer viewer{t->swp, t->win, t->msg, t->prj, t->lang, medax};
  DatasetControl datasets{t->ini, t->lang, link, t->libs, t->win, viewer};
};

// A live link or a remembered one opens the page that holds the selected entry, otherwise the
// dataset page comes first even with an entry selected. An empty selection on a live link counts
// as USB.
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
    EXPECT_EQ(ConInitialPage(con, c.connected), c.page) << c.name;
  }
}

TEST_F(DialogFixture, RowsShowTheValidEntriesAndTheConnectedOne) {
  con.conSelectedEntry = "Lab:10.0.0.2:5555";
  // The connected icon needs both the selected entry and a live link. With the link down the same
  // row stays selected and only its icon changes.
  ConnectDialogState s = ConComputeDialog(con, true, kPageLan);
  ASSERT_EQ(s.rows.size(), 2u);  // the invalid slot gives no row
  EXPECT_EQ(s.rows[0].icon, "LanNotConnected");
  EXPECT_FALSE(s.rows[0].selected);
  EXPECT_EQ(s.rows[1].icon, "LanConnected");
  EXPECT_TRUE(s.rows[1].selected);
  EXPECT_EQ(s.captionId, 10083);
  s = ConComputeDialog(con, false, kPageLan);
  EXPECT_EQ(s.rows[1].icon, "LanNotConnected");
  EXPECT_TRUE(s.rows[1].selected);
  s = ConComputeDialog(con, false, kPageUsb);
  ASSERT_EQ(s.rows.size(), 1u);
  EXPECT_EQ(s.rows[0].icon, "UsbNotConnected");
  EXPECT_FALSE(s.lanButtonsVisible);
  // The dataset page lists no connections, so it trades the connect buttons for Open.
  s = ConComputeDialog(con, false, kPageDataset);
  EXPECT_TRUE(s.rows.empty());
  EXPECT_TRUE(s.openVisible);
  EXPECT_FALSE(s.connectButtonsVisible);
}

TEST_F(DialogFixture, TheFormOffscreen) {
  // Nine entries: Add is disabled on the LAN page; Remove enables it again.
  for (int i = 2; i < kLanEntries; ++i)
    con.conLanEntry[static_cast<size_t>(i)] = QString("E%1:10.0.0.%1:5555").arg(i);
  // A remembered connection and a LAN selection make the dialog open on the LAN page, which the
  // row counts and the Add button below rely on.
  con.conWasConnected = true;
  con.conSelectedEntry = "Lab:10.0.0.2:5555";
  {
    FmConnect dialog(*t, con, datasets, link);
    dialog.showModeless();
    EXPECT_EQ(dialog.TcConnect()->currentIndex(), kPageLan);
    EXPECT_EQ(dialog.windowTitle(), "Instrument Connect");
    EXPECT_EQ(dialog.LvIpAddress()->topLevelItemCount(), 9);
    EXPECT_FALSE(dialog.BtAdd()->isEnabled());
    // Row 3 is E3. Removing it leaves rows 0 to 2 in place, so row 2 is still E2 when it is chosen
    // for the connect further down.
    dialog.LvIpAddress()->setCurrentItem(dialog.LvIpAddress()->topLevelItem(3));
    dialog.BtRemove()->click();
    EXPECT_EQ(dialog.LvIpAddress()->topLevelItemCount(), 8);
    EXPECT_TRUE(dialog.BtAdd()->isEnabled());

    // Connecting: the chosen row's entry goes to the connect sequence.
    int shown = 0;
    // The selection must be stored before the connecting window opens, because the sequence reads
    // its target from there; the check therefore sits inside the callback. Setting the flag plays
    // the successful connect and carries over to the second dialog.
    con.showConnecting = [&] {
      ++shown;
      EXPECT_EQ(con.conSelectedEntry, "E2:10.0.0.2:5555");
      link.connected = true;
    };
    dialog.LvIpAddress()->setCurrentItem(dialog.LvIpAddress()->topLevelItem(2));
    dialog.BtCon()->click();
    EXPECT_EQ(shown, 1);
  }
  // While connected only Disconnect, Cancel and Help act; the page cannot change.
  datasets.FcPcFolder.clear();
  // The first dialog is destroyed at the end of its block, so this one is built anew and takes its
  // caption and buttons from the link that is now up.
  FmConnect dialog(*t, con, datasets, link);
  dialog.showModeless();
  EXPECT_EQ(dialog.windowTitle(), "Instrument Disconnect");
  for (QPushButton* b : {dialog.BtCon(), dialog.BtAdd(), dialog.BtEdit(), dialog.BtRemove()})
    EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
  for (QPushButton* b : {dialog.BtDisc(), dialog.BtCancel(), dialog.BtHelp()})
    EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
  EXPECT_FALSE(dialog.TcConnect()->isEnabled());
  // The buttons follow the link while the dialog stays open: Connect comes back without reopening
  // it.
  dialog.BtDisc()->click();
  EXPECT_FALSE(link.connected);
  EXPECT_TRUE(dialog.BtCon()->isEnabled());

  // Closing writes the PC folder.
  const QString pcFolder = datasets.FcPcFolder;
  EXPECT_FALSE(pcFolder.isEmpty());
  // Cancel writes the folder as well; it does not discard it.
  dialog.BtCancel()->click();
  const QString ini = t->ini.IniGetFileName();
  EXPECT_EQ(t->ini.IniReadText(ini, "File", "PcPathDs", ""), pcFolder);
  EXPECT_FALSE(t->dlg.DlgIsOpen());
}

}  // namespace
}  // namespace vdk

// The connection list (validation, slots, settings) and the connect sequence, on a link stand-in
// and against the simulated instrument.
#include "modules/instrument/connect.h"

#include <gtest/gtest.h>
#include <sim_process.h>
#include <testsupport/locale.h>

#include <stdexcept>

#include "modules/instrument/interval.h"
#include "modules/instrument/tests/fake_clock.h"
#include "modules/instrument/tests/fake_link.h"
#include "modules/shell/shell.h"
#include "tests/fakes.h"
#include "tests/qt_support.h"

namespace vdk {
namespace {

// The connecting window's fields; Cancel is pressed when the sequence first pumps events after
// `cancelAtPump` pumps.
class RecordingView : public ConnectingView {
 public:
  void setStatus(const QString& text) override { status << text; }
  void setDebug(const QString& text) override { debug << text; }
  void pump() override {
    // The count is raised before the comparison, so 1 means the first pump, and the default of -1
    // matches no pump.
    if (++pumps == cancelAtPump) cancel = true;
  }
  bool cancelled() const override { return cancel; }
  QStringList status;
  QStringList debug;
  int pumps = 0;
  int cancelAtPump = -1;
  bool cancel = false;
};

// An entry is name, address and port parted by colons. The name may be empty and blanks before the
// address or port are accepted, but a colon in the name gives a fourth part and fails. Both ports
// of five characters are refused, 05555 too although its value is 5555, while 0 passes.
TEST(ConnectionList, ValidationOfEntries) {
  struct Case {
    const char* entry;
    bool valid;
  };
  for (const Case& c : {Case{"Lab:192.168.0.20:5555", true}, Case{"Lab:192.168.0.256:5555", false},
                        Case{"Lab:192.168.0:5555", false}, Case{"Lab:192.168.0.20:10000", false},
                        Case{"Lab:192.168.0.20:05555", false}, Case{"Lab:192.168.0.20", false},
                        Case{":192.168.0.20:5555", true}, Case{"Lab:192.168.0.20:0", true},
                        Case{"Lab: 10.0.0.1: 555", true}, Case{"Lab:10.0.0.x:5555", false},
                        Case{"Lab:10.0.0.-1:5555", false}, Case{"Lab:10.0.0.99999:5555", false},
                        Case{"a:b:10.0.0.1:5555", false}, Case{"", false}})
    EXPECT_EQ(IsValidConnectionEntry(c.entry), c.valid) << c.entry;
}

// Members are built in the order they are declared, and con takes the link, the texts and the
// interval in its constructor, so it must stay below them. The file name likewise needs the shell
// first.
struct ListFixture : ::testing::Test {
  test::TableTexts table;
  test::TestShell t{kProgramType, {}, &table};
  test::FakeClock clock;
  Interval interval{clock};
  test::FakeLink link;
  Connection con{link, t->lang, interval, 3};
  QString ini = t->ini.IniGetFileName();
  void write(const QString& key, const QString& value) {
    // A failing ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(t->ini.IniWriteEntry(ini, "connection", key, value));
  }
};

TEST_F(ListFixture, LoadingCompactsTheSlotsAndMendsTheUsbEntry) {
  write("ipAddressLan0", "broken");
  write("ipAddressLan2", "Two:10.0.0.2:5555");
  write("ipAddressLan5", "Five:10.0.0.5:5555");
  write("ipAddressUsb0", "Bench:10.1.1.1:5025");
  write("Connected", "1");
  // Slot 0 is invalid and falls out, so the entries of slots 2 and 5 move to 0 and 1. The USB
  // entry keeps its name and port and gets only its address replaced.
  con.LoadConnectionSettings(t->ini, ini);
  EXPECT_EQ(con.conLanEntry[0], "Two:10.0.0.2:5555");
  EXPECT_EQ(con.conLanEntry[1], "Five:10.0.0.5:5555");
  EXPECT_EQ(con.conLanEntry[2], "");
  EXPECT_EQ(con.conUsbEntry, "Bench:" + kDefaultUsbAddress + ":5025");
  EXPECT_TRUE(con.conWasConnected);

  write("ipAddressUsb0", "Bench:10.1.1.1");
  con.LoadConnectionSettings(t->ini, ini);
  // Without a port the USB entry cannot be mended part by part, so even the name Bench is lost to
  // the default.
  EXPECT_EQ(con.conUsbEntry, kDefaultUsbEntry);

  // A fresh settings file: the default LAN entry.
  test::TestShell fresh;
  Connection other{link, fresh->lang, interval, 3};
  other.LoadConnectionSettings(fresh->ini, fresh->ini.IniGetFileName());
  EXPECT_EQ(other.conLanEntry[0], kDefaultLanEntry);
  EXPECT_EQ(other.conUsbEntry, kDefaultUsbEntry);
  EXPECT_FALSE(other.conWasConnected);
}

TEST_F(ListFixture, AddingRenamingAndRemoving) {
  for (int i = 1; i < kLanEntries; ++i) {
    // An empty selection means add, a filled one means edit that entry, hence the clearing in each
    // pass. A new list already holds the default in slot 0, so the eight passes put E1 to E8 into
    // slots 1 to 8 and fill all nine.
    con.conSelectedEntry.clear();
    EXPECT_EQ(con.ConnectionDialogOk(QString("E%1").arg(i), "10.0.0.1", "5555"), 0);
  }
  EXPECT_EQ(con.ValidLanEntries(), 9);
  const auto before = con.conLanEntry;
  con.conSelectedEntry.clear();
  EXPECT_EQ(con.ConnectionDialogOk("Tenth", "10.0.0.10", "5555"), 10109);  // list full
  EXPECT_EQ(con.conLanEntry, before);
  // The list is still full here, yet the answer is 10119 and not 10109: the name is tested before
  // the room in the list.
  EXPECT_EQ(con.ConnectionDialogOk("E3", "10.0.0.10", "5555"), 10119);  // name taken

  // Editing without renaming skips the name test; a rename to another entry's name is refused.
  con.conSelectedEntry = "E2:10.0.0.1:5555";
  EXPECT_EQ(con.ConnectionDialogOk("E2", "10.0.0.2", "5555"), 0);
  // The selection follows the edited entry; with the old text it would no longer match a slot and
  // the next edit would find nothing to replace.
  EXPECT_EQ(con.conSelectedEntry, "E2:10.0.0.2:5555");
  EXPECT_EQ(con.ConnectionDialogOk("E3", "10.0.0.2", "5555"), 10119);
  EXPECT_EQ(con.ConnectionDialogOk("E2", "10.0.0.300", "5555"), 10109);
  // The USB entry is never replaced.
  con.conSelectedEntry = con.conUsbEntry;
  EXPECT_EQ(con.ConnectionDialogOk("Mine", "10.0.0.9", "5555"), 10109);

  // Removing a name two slots hold empties both and closes the gap.
  con.conLanEntry[4] = "E2:10.0.0.7:5555";
  // Slots 2 and 4 now both hold E2. Nine entries less two leave seven, and E3 moves up from slot 3
  // to slot 2.
  con.RemoveConnectionEntry("E2");
  EXPECT_EQ(con.ValidLanEntries(), 7);
  EXPECT_EQ(con.conLanEntry[2], "E3:10.0.0.1:5555");
  EXPECT_TRUE(con.IsConnectionNameFree("E2"));
}

TEST_F(ListFixture, SavingRecordsWhetherTheSelectedEntryIsConnected) {
  con.conSelectedEntry = kDefaultLanEntry;
  link.connected = true;
  con.SaveConnectionSettings(t->ini, ini);
  EXPECT_EQ(t->ini.IniReadText(ini, "connection", "Connected", ""), "1");
  EXPECT_EQ(t->ini.IniReadText(ini, "connection", "ipAddressSelected", ""), kDefaultLanEntry);
  link.connected = false;
  con.SaveConnectionSettings(t->ini, ini);
  EXPECT_EQ(t->ini.IniReadText(ini, "connection", "Connected", ""), "0");
  // The fallback "x" would come back for a missing key, so the empty text shows that unused slots
  // are written as well. This clears entries an earlier save left there.
  EXPECT_EQ(t->ini.IniReadText(ini, "connection", "ipAddressLan8", "x"), "");
}

// The result of RunConnecting tells only a cancel (1) from everything else (0). A failed connect
// returns 0 too, so success has to be read from the link or the last status.
TEST_F(ListFixture, TheSequenceOnALinkStandIn) {
  RecordingView view;
  // An empty selection sends nothing.
  EXPECT_EQ(con.RunConnecting(view), 0);
  EXPECT_TRUE(link.log.isEmpty());
  EXPECT_EQ(view.status, QStringList{"Connection error"});
  EXPECT_EQ(clock.pumps, std::vector<int32_t>{2000});

  // The pauses run on the clock: 800 ms before the connect, the outcome for 2000 ms.
  clock.pumps.clear();
  con.conSelectedEntry = "Lab:10.0.0.1:5555";
  RecordingView ok;
  EXPECT_EQ(con.RunConnecting(ok), 0);
  EXPECT_EQ(clock.pumps, (std::vector<int32_t>{800, 2000}));
  EXPECT_EQ(link.log, QStringList{"connect 1 10.0.0.1:5555 5000"});
  EXPECT_EQ(ok.status, (QStringList{"Start connecting to Lab", "Successfully connected"}));
  // GetConnected answers 0 for a live link and 1 for none, the reverse of the connected flag.
  EXPECT_EQ(link.GetConnected(), 0);
  EXPECT_FALSE(con.conConnecting);

  // Nothing connects over a live link: it is closed first.
  link.log.clear();
  // The link is still up from the run before, which is what puts the disconnect in front of the
  // connect.
  RecordingView again;
  EXPECT_EQ(con.RunConnecting(again), 0);
  EXPECT_EQ(link.log, (QStringList{"disconnect", "connect 1 10.0.0.1:5555 5000"}));

  // Cancel during the connect: the connect runs to its end, then the link is closed.
  link.log.clear();
  clock.pumps.clear();
  // Taken down by hand so that the log starts with the connect and its only disconnect is the one
  // the cancel causes.
  link.connected = false;
  RecordingView cancel;
  // The hook runs inside the connect call, so the cancel arrives when the sequence cannot react
  // until the call returns. The closing message then stays for 1000 ms instead of 2000.
  link.onConnect = [&] { cancel.cancel = true; };
  EXPECT_EQ(con.RunConnecting(cancel), 1);
  EXPECT_EQ(cancel.status.back(), "Canceling connection.");
  EXPECT_EQ(link.log, (QStringList{"connect 1 10.0.0.1:5555 5000", "disconnect"}));
  EXPECT_EQ(clock.pumps, (std::vector<int32_t>{800, 1000}));
  EXPECT_EQ(link.GetConnected(), 1);

  // A broken port takes the error exit without sending.
  link.log.clear();
  link.onConnect = nullptr;
  // A TCP port ends at 65535. Setting the selection directly passes by the check of
  // ConnectionDialogOk, so the sequence itself must catch the bad port.
  con.conSelectedEntry = "Lab:10.0.0.1:70000";
  RecordingView broken;
  EXPECT_EQ(con.RunConnecting(broken), 0);
  EXPECT_EQ(broken.status.back(), "Connection error");
  EXPECT_TRUE(link.log.isEmpty());
}

// AutoConnect(false) goes straight to the dialog, while AutoConnect(true) first tries to connect
// and shows the dialog only if the link is down afterwards. The callback makes no connection, so
// the flag of the link is set by hand before the second call.
TEST_F(ListFixture, AutoConnectShowsTheDialogUnlessTheLinkIsUp) {
  int connecting = 0, dialogs = 0;
  con.showConnecting = [&] {
    ++connecting;
    EXPECT_TRUE(con.conConnecting);
    // Without the conConnecting guard this call would enter the callback again without end; the
    // count of 1 below proves that it returns at once.
    con.StartConnecting();  // a second one while the window is open does nothing
  };
  con.showConnectDialog = [&] { ++dialogs; };
  con.AutoConnect(false);
  EXPECT_EQ(connecting, 0);
  EXPECT_EQ(dialogs, 1);
  link.connected = true;
  con.AutoConnect(true);
  EXPECT_EQ(connecting, 1);
  EXPECT_EQ(dialogs, 1);
  EXPECT_FALSE(con.conConnecting);
}

TEST(ConnectFirmware, ReadsAPointOrACommaInAnyLocale) {
  test::CommaDecimalLocale locale;
  // Without a comma locale in force the cases would pass without testing anything, so the test
  // stops here.
  ASSERT_TRUE(locale.active());
  struct Case {
    const char* field;
    double value;
  };
  // The number at the start of the field counts and the text behind it is dropped: "1.20 beta"
  // gives 1.2. A field that starts with no number gives 0.
  for (const Case& c : {Case{"1.20", 1.2}, Case{"1,20", 1.2}, Case{" 2.5 ", 2.5}, Case{"A1", 0},
                        Case{"", 0}, Case{"+3", 3}, Case{"1.20 beta", 1.2}})
    EXPECT_DOUBLE_EQ(Connection::FirmwareNumber(c.field), c.value) << c.field;
}

// ---- against the simulated instrument ---------------------------------------------------------

struct SimCase {
  // The idn text is what the instrument answers; the members after it are what the sequence must
  // make of that answer.
  const char* name;
  const char* idn;
  const char* status;
  bool linkUp;
  int16_t family;
  const char* serial;
  double firmware;
};

// Work run aside or waited for that fails: its failure reaches the caller, and the link is idle
// again (a remote client is told the program is ready).
TEST(LinkWaits, AFailedJobLeavesTheLinkIdle) {
  test::TableTexts table;
  test::TestShell t{kProgramType, VDK_BIN_DIR, &table};
  KxscpiLink link(t->libs);
  const auto fail = [] { throw std::runtime_error("the job failed"); };
  EXPECT_THROW(link.RunAside(fail), std::runtime_error);
  EXPECT_FALSE(link.Busy());
  EXPECT_THROW(link.RunWaiting(fail), std::runtime_error);
  EXPECT_FALSE(link.Busy());
  bool ran = false;
  // A job after both failures runs to its end, so a failure leaves nothing behind that blocks the
  // next one.
  EXPECT_TRUE(link.RunWaiting([&] { ran = true; }));
  EXPECT_TRUE(ran);
}

TEST(ConnectSequence, IdentificationAgainstTheSimulatedInstrument) {
  test::CommaDecimalLocale locale;
  ASSERT_TRUE(locale.active());
  test::TableTexts table;
  test::TestShell t{kProgramType, VDK_BIN_DIR, &table};
  ASSERT_TRUE(t->libs.LibCheckLibraries({kLibKxgen, kLibKxscpi}));
  KxscpiLink link(t->libs);
  test::FakeClock clock;
  Interval interval(clock);
  // Blanks around the model are ignored, but one before the maker makes the instrument a foreign
  // one. Three fields are too few to identify anything. A firmware of "1,20" splits into two
  // fields and still reads as 1.2, while "1.5,extra" gives 1.5, so a fifth field does no harm.
  const SimCase cases[] = {
      {"accepted", "NORVALIS,VDK8,101234,1.20", "Successfully connected", true, 3, "101234", 1.2},
      {"blanks around the model", "NORVALIS, VDK8 ,101234,1,20", "Successfully connected", true, 3,
       "101234", 1.2},
      {"blank before the maker", " NORVALIS,VDK8,101234,1.20",
       "Could not connect to  NORVALIS VDK8", false, 0, "", 0},
      {"another family", "NORVALIS,PLX4,55,2.00", "Could not connect to NORVALIS PLX4", false, 2,
       "55", 2.0},
      {"three fields", "NORVALIS,VDK8,101234", "Could not connect to unknown instrument", false, 0,
       "", 0},
      {"five fields", "NORVALIS,VDK,7,1.5,extra", "Successfully connected", true, 3, "7", 1.5},
      {"firmware not a number", "NORVALIS,VDK4,9,A1", "Successfully connected", true, 3, "9", 0},
  };
  for (const SimCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The answer is fixed when the simulator starts, so each case needs its own, and the entry
    // takes the port of that one.
    kxscpi::testing::Sim sim({"--idn", c.idn});
    ASSERT_TRUE(sim.running());
    // A new Connection per case keeps family, serial number and firmware from carrying over. A
    // refused family 2 still leaves its serial number and firmware recorded, whereas an answer
    // refused earlier leaves them empty and 0.
    Connection con(link, t->lang, interval, 3);
    con.conSelectedEntry = QString("Sim:127.0.0.1:%1").arg(sim.port());
    RecordingView view;
    EXPECT_EQ(con.RunConnecting(view), 0);
    EXPECT_EQ(view.status.back(), c.status) << view.debug.join("|").toStdString();
    EXPECT_EQ(link.GetConnected() == 0, c.linkUp);
    EXPECT_EQ(con.conFamily, c.family);
    EXPECT_EQ(con.conSerialNumber, c.serial);
    EXPECT_DOUBLE_EQ(con.conFirmwareVersion, c.firmware);
    // The query must reach the wire in the refused cases too, since the refusal rests on its
    // answer.
    EXPECT_NE(sim.wireLog().find("*IDN?"), std::string::npos);
    // The link is shared by all cases and this simulator ends with the pass, so the next case
    // would otherwise begin on a link to a program that is gone.
    link.Disconnect();
  }

  // Nobody listening: "Connection error", no link.
  uint16_t freePort = 0;
  {
    // The simulator is started only to learn a usable port; at the end of the block it is gone and
    // nobody listens there.
    kxscpi::testing::Sim gone;
    freePort = gone.port();
  }
  Connection con(link, t->lang, interval, 3);
  con.conSelectedEntry = QString("Sim:127.0.0.1:%1").arg(freePort);
  RecordingView view;
  EXPECT_EQ(con.RunConnecting(view), 0);
  EXPECT_EQ(view.status.back(), "Connection error");
  EXPECT_EQ(view.debug.back(), "SCPI connect not successful.");
  EXPECT_EQ(link.GetConnected(), 1);

  // Cancel while connecting to an instrument that would be accepted: closed, result 1.
  kxscpi::testing::Sim sim({"--idn", "NORVALIS,VDK8,101234,1.20"});
  con.conSelectedEntry = QString("Sim:127.0.0.1:%1").arg(sim.port());
  RecordingView cancel;
  cancel.cancelAtPump = 4;  // the pump after the sequence
  EXPECT_EQ(con.RunConnecting(cancel), 1);
  EXPECT_EQ(cancel.status.back(), "Canceling connection.");
  EXPECT_EQ(link.GetConnected(), 1);

  // An empty selection sends nothing.
  kxscpi::testing::Sim quiet;
  con.conSelectedEntry.clear();
  RecordingView empty;
  EXPECT_EQ(con.RunConnecting(empty), 0);
  EXPECT_EQ(quiet.wireLog(), "");
}

}  // namespace
}  // namespace vdk

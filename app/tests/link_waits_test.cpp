// The composed program against a simulated instrument whose every reply comes 4.5 s late: the
// windows keep turning while a command waits for it, the wait shows, and Cancel ends it at once.
#include <gtest/gtest.h>
#include <sim_process.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <fstream>
#include <functional>
#include <string>

#include "forms/instrument/FmDatasetControl.h"
#include "modules/instrument/tests/dataset_fakes.h"
#include "modules/shell/commands.h"
#include "modules/shell/message.h"
#include "tests/composed_program.h"
#include "tests/qt_support.h"

namespace vdk {
namespace {

struct SlowInstrument : test::ComposedProgram {
  SlowInstrument() : sim(test::SimArgs({"--delay", "4500"})) {
    program.instrument.con.conSelectedEntry = QStringLiteral("Sim:127.0.0.1:%1").arg(sim.port());
  }
  ~SlowInstrument() { program.instrument.link.Disconnect(); }
  void connect() {
    int16_t status = 1;
    program.instrument.link.Connect(status, 1, "127.0.0.1", static_cast<int16_t>(sim.port()),
                                    10000);
    ASSERT_EQ(status, 0);
  }
  kxscpi::testing::Sim sim;
};

// What a command's wait looked like from a 50 ms timer.
struct Observed {
  qint64 longestGap = 0;
  qint64 busyAt = -1, cancelAt = -1, endedAt = -1;
  bool boxShown = false;
  bool downAfter = false;
  bool commandEnded = false;
};

// Starts `command` from the event loop, cancels its wait once it has lasted 600 ms, and closes
// a dialog the command opens after it.
Observed RunAndCancel(Program& program, const std::function<void()>& command, bool byEscape) {
  Observed o;
  QElapsedTimer clock;
  clock.start();
  qint64 last = 0;
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&] {
    const qint64 now = clock.elapsed();
    o.longestGap = std::max(o.longestGap, now - last);
    last = now;
    const QCursor* cursor = QApplication::overrideCursor();
    const bool busy = cursor && cursor->shape() == Qt::BusyCursor;
    if (busy && o.busyAt < 0) o.busyAt = now;
    if (o.busyAt >= 0 && o.cancelAt < 0 && now - o.busyAt >= 600) {
      QWidget* owner = program.instrument.waitBox.box();
      o.boxShown = owner != nullptr;
      if (!owner) owner = QApplication::activeModalWidget();
      QPushButton* cancel = owner ? owner->findChild<QPushButton*>("BtCancel") : nullptr;
      if (cancel) {
        o.cancelAt = now;
        if (byEscape && o.boxShown)
          QTest::keyClick(cancel, Qt::Key_Escape);
        else
          QTest::mouseClick(cancel, Qt::LeftButton);
      }
    }
    if (o.cancelAt >= 0 && o.endedAt < 0 && !busy) {
      o.endedAt = now;
      o.downAfter = program.instrument.link.GetConnected() != 0;
    }
    if (o.endedAt >= 0)
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
        if (dialog->objectName() == "FmConnect") dialog->reject();
  });
  tick.start(50);
  QTimer::singleShot(0, [&] {
    command();
    o.commandEnded = true;
    // A cancelled command may end before the timer looks again.
    if (o.cancelAt >= 0 && o.endedAt < 0 && !QApplication::overrideCursor()) {
      o.endedAt = clock.elapsed();
      o.downAfter = program.instrument.link.GetConnected() != 0;
    }
  });
  while (!o.commandEnded && clock.elapsed() < 30000) QTest::qWait(5);
  tick.stop();
  return o;
}

TEST(InstrumentWaits, EachCommandKeepsTheLoopTurningShowsItsWaitAndCancels) {
  struct Case {
    const char* name;
    bool connected;  // the link is up before the command
    std::function<void(test::ComposedProgram&)> command;
    bool byEscape = false;  // Escape in the wait's box in place of a click on its Cancel
  } cases[] = {
      {"Connect", false,
       [](test::ComposedProgram& c) { c.program.instrument.con.StartConnecting(); }},
      {"Display Sweep (Ctrl+W), Escape", true,
       [](test::ComposedProgram& c) {
         QTest::keyClick(&c.program.main, Qt::Key_W, Qt::ControlModifier);
       },
       true},
      {"Display Sweep (Ctrl+W)", true,
       [](test::ComposedProgram& c) {
         QTest::keyClick(&c.program.main, Qt::Key_W, Qt::ControlModifier);
       }},
      {"Display Screen (Ctrl+I)", true,
       [](test::ComposedProgram& c) {
         QTest::keyClick(&c.program.main, Qt::Key_I, Qt::ControlModifier);
       }},
      {"Instrument > Connect/Disconnect", true,
       [](test::ComposedProgram& c) {
         c.program.shell.mnu.MnuRunCommand(Cmd::ShowConnectDialog, 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SlowInstrument s;
    ASSERT_TRUE(s.started);
    ASSERT_TRUE(s.sim.running());
    s.program.main.show();
    s.program.main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s.program.main));
    if (c.connected) {
      s.connect();
      if (::testing::Test::HasFatalFailure()) return;
      s.program.shell.mnu.MnuUpdateState();
    }
    const Observed o = RunAndCancel(
        s.program, [&] { c.command(s); }, c.byEscape);
    EXPECT_TRUE(o.commandEnded);
    ASSERT_GE(o.busyAt, 0) << "no busy state showed";
    ASSERT_GE(o.cancelAt, 0) << "no Cancel could be reached";
    EXPECT_TRUE(o.boxShown || std::string(c.name) == "Connect");
    ASSERT_GE(o.endedAt, 0);
    EXPECT_LT(o.endedAt - o.cancelAt, 500) << "Cancel did not end the wait";
    EXPECT_TRUE(o.downAfter) << "the cancelled link still shows up";
    EXPECT_LE(o.longestGap, 100) << "the event loop stood still";
  }
}

// The message boxes of the program as a user meets them: the first stays open for `openMs` with
// events running (the user reads it), the others are closed at once. Counts the boxes open at one
// time and when the first closed.
class HoldingPresenter : public MessagePresenter {
 public:
  explicit HoldingPresenter(int openMs) : openMs_(openMs) {}
  void present() override {
    if (msg) texts << QString::number(msg->MsgTextId()) + ' ' + msg->MsgText();
    ++open;
    deepest = std::max(deepest, open);
    if (++shown == 1) {
      QElapsedTimer t;
      t.start();
      if (onFirstOpen) onFirstOpen();
      while (t.elapsed() < openMs_) QTest::qWait(10);
      firstClosed.start();
    }
    --open;
  }
  void systemBox(const QString&, const QString& text, bool) override {
    ++shown;
    texts << text;
  }

  int open = 0, deepest = 0, shown = 0;
  QStringList texts;
  std::function<void()> onFirstOpen;
  QElapsedTimer firstClosed;
  const Messages* msg = nullptr;

 private:
  int openMs_;
};

// A remote-control client on the program's socket, in this thread's event loop.
struct RemoteClient {
  explicit RemoteClient(const QString& path) { socket.connectToServer(path); }
  void execute(const QString& command) {
    socket.write("EXECUTE " + command.toUtf8() + '\n');
    socket.flush();
  }
  bool answered() { return socket.canReadLine(); }
  QLocalSocket socket;
};

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// A remote command that arrives while a user command's box is open runs once the command has
// ended: never inside the box, never a second fetch on the first.
TEST(RemoteDuringUserCommand, WaitsForTheOpenBoxThenRuns) {
  test::TempDir files{"vdkview-remote"};
  const QString notPng = test::FolderOf(files) + "screen.png";
  test::WriteFile(notPng, "not a picture");
  kxscpi::testing::Sim sim(test::SimArgs({"--screen", notPng}));
  test::ComposedProgram c;
  ASSERT_TRUE(c.started);
  Program& program = c.program;
  ASSERT_TRUE(program.remote.listen(test::FolderOf(files) + "link"));
  int16_t status = 1;
  program.instrument.link.Connect(status, 1, "127.0.0.1", static_cast<int16_t>(sim.port()), 5000);
  ASSERT_EQ(status, 0);
  program.shell.mnu.MnuUpdateState();
  program.main.show();
  program.main.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&program.main));

  HoldingPresenter boxes(1500);
  program.shell.presenter = &boxes;
  RemoteClient client(test::FolderOf(files) + "link");
  ASSERT_TRUE(client.socket.waitForConnected(2000));
  bool answeredInBox = false;
  int fetchesInBox = 0;
  boxes.onFirstOpen = [&] {
    client.execute("ListDatasets");
    // The box is open for a while; the remote command meanwhile waits.
    QTest::qWait(1000);
    answeredInBox = client.answered();
    fetchesInBox = Count(sim.wireLog(), "DISP:WIND:FETC?");
  };
  QTest::keyClick(&program.main, Qt::Key_I, Qt::ControlModifier);  // Display Screen
  ASSERT_TRUE(boxes.firstClosed.isValid()) << "no box of the fetch: " << sim.wireLog();
  EXPECT_FALSE(answeredInBox) << "the remote command ran inside the box";
  EXPECT_EQ(fetchesInBox, 1) << sim.wireLog();
  EXPECT_EQ(boxes.deepest, 1) << "a box was opened over the box";
  while (!client.answered() && boxes.firstClosed.elapsed() < 5000) QTest::qWait(5);
  ASSERT_TRUE(client.answered());
  EXPECT_LT(boxes.firstClosed.elapsed(), 1000);
  EXPECT_EQ(Count(sim.wireLog(), "DISP:WIND:FETC?"), 1);
  program.shell.presenter = &program.presenter;
  program.instrument.link.Disconnect();
}

// A remote command during a download (a screen copied to the clipboard) waits for the transfer
// and then runs: no box, nothing sent inside the transfer, and its answer follows the transfer.
TEST(RemoteDuringUserCommand, WaitsForATransferThenRuns) {
  test::TempDir pc{"vdkview-pc"};
  test::TempDir run{"vdkview-remote"};
  kxscpi::testing::Sim sim(test::SimArgs({"--slow-block", "4096,50"}));
  {
    std::ofstream big(sim.rootPath("Public/big.set"), std::ios::binary);
    big << std::string(200000, 'd');
  }
  test::ComposedProgram c;
  ASSERT_TRUE(c.started);
  Program& program = c.program;
  const QString ini = program.shell.ini.IniGetFileName();
  program.shell.ini.IniWriteDatasetPcPath(ini, test::FolderOf(pc));
  program.shell.ini.IniWriteDatasetInstrPath(ini, "\\Public");
  ASSERT_TRUE(program.remote.listen(test::FolderOf(run) + "link"));
  int16_t status = 1;
  program.instrument.link.Connect(status, 1, "127.0.0.1", static_cast<int16_t>(sim.port()), 5000);
  ASSERT_EQ(status, 0);
  program.shell.mnu.MnuUpdateState();
  HoldingPresenter boxes(0);
  boxes.msg = &program.shell.msg;
  program.shell.presenter = &boxes;
  RemoteClient client(test::FolderOf(run) + "link");
  ASSERT_TRUE(client.socket.waitForConnected(2000));

  QElapsedTimer clock;
  clock.start();
  qint64 transferSeen = -1, sentAt = -1, transferEnded = -1, answeredAt = -1;
  bool clicked = false, closed = false;
  int boxesBefore = 0;
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&] {
    const qint64 now = clock.elapsed();
    FmDatasetControl* manager = nullptr;
    QWidget* transfer = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!w->isVisible()) continue;
      if (w->objectName() == "FmDatasetControl") manager = qobject_cast<FmDatasetControl*>(w);
      if (w->objectName() == "FmTransfer") transfer = w;
    }
    if (manager && manager->isReady() && !clicked) {
      QTreeWidget* list = manager->LvInstr();
      for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0).startsWith("big")) {
          list->setCurrentItem(list->topLevelItem(i));
          list->topLevelItem(i)->setSelected(true);
        }
      if (manager->button("BtDl")->isEnabled()) {
        clicked = true;
        // From the loop, not from this timer, which does not fire again while it runs.
        QPushButton* download = manager->button("BtDl");
        QTimer::singleShot(0, download,
                           [download] { QTest::mouseClick(download, Qt::LeftButton); });
      }
    }
    if (transfer && transferSeen < 0) {
      transferSeen = now;
      boxesBefore = boxes.shown;
    }
    if (transferSeen >= 0 && sentAt < 0 && now - transferSeen > 500) {
      sentAt = now;
      client.execute("ScreenColor");
    }
    if (sentAt >= 0 && !transfer && transferEnded < 0) transferEnded = now;
    if (sentAt >= 0 && answeredAt < 0 && client.answered()) answeredAt = now;
    if (manager && manager->isReady() && !closed &&
        ((answeredAt >= 0 && transferEnded >= 0) || now > 25000)) {
      closed = true;
      QPushButton* close = manager->button("BtClose");
      QTimer::singleShot(0, close, [close] { close->click(); });
    }
  });
  tick.start(20);
  program.shell.mnu.MnuRunCommand(Cmd::ShowDatasetControl, 0);
  while ((answeredAt < 0 || !closed) && clock.elapsed() < 30000) QTest::qWait(10);
  tick.stop();
  ASSERT_TRUE(clicked) << "the list never showed the file: " << sim.wireLog();
  ASSERT_GE(transferSeen, 0) << "the download never started: " << sim.wireLog();
  ASSERT_GE(sentAt, 0);
  ASSERT_GE(transferEnded, 0);
  ASSERT_GE(answeredAt, 0) << "no answer";
  EXPECT_GE(answeredAt, transferEnded - 100) << "the remote command ran inside the transfer";
  // Within a second of the transfer's end, besides the fetch's own pause for the instrument to
  // draw its screen.
  EXPECT_LT(answeredAt - transferEnded, 1000 + 2000);
  const std::string wire = sim.wireLog();
  const size_t block = wire.find("MMEM:FILE? "), fetch = wire.find("DISP:WIND:FETC?");
  ASSERT_NE(fetch, std::string::npos) << "the remote command sent nothing: " << wire;
  EXPECT_LT(block, fetch);
  EXPECT_EQ(boxes.shown, boxesBefore)
      << "a message box was shown: " << boxes.texts.join('|').toStdString();
  EXPECT_TRUE(QFile::exists(QDir(test::FolderOf(pc)).filePath("big.set")));
  program.shell.presenter = &program.presenter;
  program.instrument.link.Disconnect();
}

}  // namespace
}  // namespace vdk

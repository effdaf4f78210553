// The remote-control commands over recording stand-ins of what they act on.
#include "modules/shell/dde.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "qt_support.h"

namespace vdk {
namespace {

// What the commands did, in order, with the colour mode each step saw.
struct World {
  bool connected = false;
  bool connectsOnAuto = false;
  bool server = true;
  int16_t screenWindow = 7;
  int16_t recallCode = 0;
  QStringList log;
  bool color = true;
  bool busy = false;
  QString clipboard;
  bool clipboardTakes = true;

  DdeServices services() {
    DdeServices s;
    s.linkConnected = [this] { return connected; };
    s.autoConnect = [this] {
      log << "auto";
      connected = connected || connectsOnAuto;
    };
    s.clearRecallFlag = [this] { log << "clearRecall"; };
    s.fetchScreen = [this] {
      // The mode is written down at the moment of the call, because the colour is back on by the
      // time a command returns and could not be checked then.
      log << QString("screen:%1").arg(color ? "colour" : "bw");
      return screenWindow;
    };
    s.copyWindowPicture = [this](int16_t id) {
      log << QString("copy:%1").arg(id);
      return clipboardTakes;
    };
    s.closeWindow = [this](int16_t id) { log << QString("close:%1").arg(id); };
    s.listDatasets = [this] {
      log << "list";
      return clipboardTakes;
    };
    // Builds one recording recall per source. The returned function keeps its own copy of the
    // `what` pointer, which stays valid because string literals are passed in.
    const auto recall = [this](const char* what) {
      return [this, what] {
        log << QString("%1:%2").arg(what, color ? "colour" : "bw");
        return recallCode;
      };
    };
    s.recallFromInstrument = recall("instr");
    s.recallDatasetFromPc = recall("pcDataset");
    s.recallSweepFromPc = recall("pcSweep");
    s.closeViewer = [this] { log << "closeViewer"; };
    s.serverMode = [this] { return server; };
    s.exitQuery = [this] { log << "exitQuery"; };
    s.shutdown = [this] { log << "shutdown"; };
    s.setClipboardText = [this](const QString& t) {
      if (clipboardTakes) clipboard = t;
      return clipboardTakes;
    };
    s.colorChanged = [this](bool c) { color = c; };
    // Busy starts as false and each call must flip it, so a command that sets it twice, or clears
    // it without having set it, fails here.
    s.setBusy = [this](bool b) {
      EXPECT_NE(b, busy) << "busy set twice";
      busy = b;
    };
    // Both %2 places take the separator: id 401 with a tab gives "Sweep 401", tab, "Span", tab.
    s.statusText = [](int16_t swId, const QString& sep) {
      return QString("Sweep %1%2Span%2").arg(swId).arg(sep);
    };
    return s;
  }
};

// Runs each command on a fresh World and Dde, so no row depends on an earlier one. A row checks
// the status text, the exact order of the calls made, and that colour and busy are restored.
TEST(Dde, CommandCodesAndActions) {
  struct Case {
    const char* command;
    bool connected;
    bool fromInstr;
    const char* status;  // nullptr: left as it was
    QStringList log;
  } cases[] = {
      {"Connect", true, false, " 0", {"clearRecall"}},
      {"Connect", false, false, " 27", {"auto"}},
      {"ScreenColor", true, false, " 0", {"screen:colour", "copy:7", "close:7"}},
      {"ScreenBW", true, false, " 0", {"screen:bw", "copy:7", "close:7"}},
      {"ScreenColor", false, false, " 27", {"auto"}},
      {"ListDatasets", true, false, " 0", {"clearRecall", "list"}},
      {"ListDatasets", false, false, " 27", {"clearRecall", "auto"}},
      // From the PC nothing asks for the link.
      {"RecallDatasetColor", false, false, " 0", {"pcDataset:colour"}},
      {"RecallDatasetBW", false, false, " 0", {"pcDataset:bw"}},
      {"RecallSweepColor", false, false, " 0", {"pcSweep:colour"}},
      {"RecallSweepBW", false, false, " 0", {"pcSweep:bw"}},
      {"RecallDatasetBW", true, true, " 0", {"instr:bw"}},
      {"RecallSweepColor", true, true, " 0", {"instr:colour"}},
      {"RecallDatasetColor", false, true, " 27", {"auto"}},
      {"CloseDataset", false, false, " 0", {"closeViewer"}},
      {"CloseSweep", true, true, " 0", {"closeViewer"}},
      {"CloseSweep", false, true, " 27", {"auto"}},
      {"FromInstr", false, false, nullptr, {}},
      {"FromPC", false, true, nullptr, {}},
      {"Error42", false, false, " 0", {}},
      {"Error", false, false, " 0", {}},
      {"Erro", false, false, " 25", {}},
      {"exit", false, false, " 25", {}},
      {"", false, false, " 25", {}},
      {"Exit ", false, false, " 25", {}},
      {"Exit\r", false, false, " 25", {}},
      {"connect", true, false, " 25", {}},
  };
  for (const Case& c : cases) {
    World w;
    w.connected = c.connected;
    Dde dde(w.services());
    // No row expects 12, so reading " 12" afterwards proves that the command left the status
    // alone.
    dde.DdeSetStatus(12);
    // The source is state kept inside Dde, so it has to be set by a command of its own before the
    // one under test; that command adds nothing to the log.
    if (c.fromInstr) std::ignore = dde.DdeExecuteCommand("FromInstr");
    EXPECT_FALSE(dde.DdeExecuteCommand(c.command)) << c.command;
    EXPECT_EQ(dde.DDEStatus(), c.status ? QString(c.status) : QString(" 12")) << c.command;
    EXPECT_EQ(w.log, c.log) << c.command;
    // Colour again after every command, and never left busy.
    EXPECT_TRUE(dde.DdeColor()) << c.command;
    EXPECT_TRUE(w.color) << c.command;
    EXPECT_FALSE(w.busy) << c.command;
  }
}

// The recall source outlives other commands: Connect does not reset it, and only FromPC switches
// it back. The link is up throughout, so the second recall goes to the PC because of the flag and
// not for lack of a link.
TEST(Dde, SourceFlagStaysBetweenCommands) {
  World w;
  w.connected = true;
  Dde dde(w.services());
  EXPECT_FALSE(dde.DdeFromInstr());
  std::ignore = dde.DdeExecuteCommand("FromInstr");
  std::ignore = dde.DdeExecuteCommand("Connect");
  EXPECT_TRUE(dde.DdeFromInstr());
  std::ignore = dde.DdeExecuteCommand("RecallDatasetColor");
  std::ignore = dde.DdeExecuteCommand("FromPC");
  std::ignore = dde.DdeExecuteCommand("RecallDatasetColor");
  EXPECT_EQ(w.log, QStringList({"clearRecall", "instr:colour", "pcDataset:colour"}));
}

// The link is down at first, and a connect that succeeds lets the same command carry on to its end
// instead of stopping with " 27".
TEST(Dde, AutomaticConnectThatSucceeds) {
  World w;
  w.connectsOnAuto = true;
  Dde dde(w.services());
  std::ignore = dde.DdeExecuteCommand("ScreenBW");
  EXPECT_EQ(dde.DDEStatus(), " 0");
  EXPECT_EQ(w.log, QStringList({"auto", "screen:bw", "copy:7", "close:7"}));
}

TEST(Dde, ExitEndsOnlyInServerMode) {
  World w;
  Dde dde(w.services());
  // The returned true is what tells the caller to end the program; outside server mode the result
  // is false with status " 28", and neither exitQuery nor shutdown is called.
  EXPECT_TRUE(dde.DdeExecuteCommand("Exit"));
  EXPECT_EQ(dde.DDEStatus(), " 0");
  EXPECT_EQ(w.log, QStringList({"exitQuery", "shutdown", "clearRecall"}));

  World normal;
  normal.server = false;
  Dde stays(normal.services());
  EXPECT_FALSE(stays.DdeExecuteCommand("Exit"));
  EXPECT_EQ(stays.DDEStatus(), " 28");
  EXPECT_EQ(normal.log, QStringList({"clearRecall"}));
}

TEST(Dde, SettingsTextOnTheClipboard) {
  World w;
  Dde dde(w.services());
  std::ignore = dde.DdeExecuteCommand("Settings");
  // No status text has been set yet, so there is nothing to copy and the command answers " 29".
  EXPECT_EQ(dde.DDEStatus(), " 29");
  EXPECT_EQ(w.clipboard, "");
  dde.DdeSetStatusText(401);
  EXPECT_EQ(dde.DDESettings(), "Sweep 401\tSpan\t");
  std::ignore = dde.DdeExecuteCommand("Settings");
  EXPECT_EQ(dde.DDEStatus(), " 0");
  EXPECT_EQ(w.clipboard, "Sweep 401\tSpan\t");
}

// A clipboard that takes nothing: the commands whose answer is on it say so.
TEST(Dde, AClipboardThatRefusesIsNoSuccess) {
  for (const char* command : {"ScreenColor", "ListDatasets", "Settings"}) {
    World w;
    w.connected = true;
    w.clipboardTakes = false;
    Dde dde(w.services());
    // Without a text, Settings would stop at " 29" and never reach the refusing clipboard.
    dde.DdeSetStatusText(1);
    std::ignore = dde.DdeExecuteCommand(command);
    EXPECT_EQ(dde.DDEStatus(), " 99") << command;
  }
}

TEST(Dde, FailedOrMissingServicesNeverAnswerSuccess) {
  // A screen fetch that made no window: nothing copied, and no success.
  World w;
  w.connected = true;
  // Window id 0 stands for no window, so neither copy nor close may follow the fetch in the log.
  w.screenWindow = 0;
  Dde dde(w.services());
  std::ignore = dde.DdeExecuteCommand("ScreenColor");
  EXPECT_EQ(dde.DDEStatus(), " 99");
  EXPECT_EQ(w.log, QStringList({"screen:colour"}));

  // Nothing wired at all: no link, recalls fail.
  Dde bare;
  // A missing link query counts as not connected, and with no automatic connect to help, these end
  // at " 27".
  for (const char* c : {"Connect", "ScreenColor", "ListDatasets"}) {
    std::ignore = bare.DdeExecuteCommand(c);
    EXPECT_EQ(bare.DDEStatus(), " 27") << c;
  }
  // The source is still the PC, which needs no link, so these get past the link check and fail
  // with " 99" at the missing recall itself.
  for (const char* c : {"RecallDatasetColor", "RecallSweepBW"}) {
    std::ignore = bare.DdeExecuteCommand(c);
    EXPECT_EQ(bare.DDEStatus(), " 99") << c;
  }
  // A missing server mode query counts as not being in server mode.
  EXPECT_FALSE(bare.DdeExecuteCommand("Exit"));
  EXPECT_EQ(bare.DDEStatus(), " 28");
}

// Opening a link resets an old status such as 25 to 0 but keeps 26, while closing one clears even
// 99.
TEST(Dde, LinkEventsAndStatusText) {
  Dde dde;
  dde.DdeSetStatus(26);
  dde.DdeLinkOpened();
  EXPECT_EQ(dde.DDEStatus(), " 26");  // still starting
  dde.DdeSetStatus(25);
  dde.DdeLinkOpened();
  EXPECT_EQ(dde.DDEStatus(), " 0");
  dde.DdeSetStatus(99);
  dde.DdeLinkClosed();
  EXPECT_EQ(dde.DDEStatus(), " 0");
  // The sign takes the place of the leading space that non-negative codes carry, as in " 0".
  EXPECT_EQ(DdeStatusText(-1), "-1");
}

}  // namespace
}  // namespace vdk

// Remote control: the two items other programs read (the status of the last command and the
// settings text of the last screen shot) and the commands they send. The processor works over
// injected services, so it runs without windows, an instrument or a clipboard.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

namespace vdk {

// Result codes written into DDEStatus.
enum DdeCode : int16_t {
  kDdeOk = 0,
  kDdeUnknownCommand = 25,
  kDdeStarting = 26,
  kDdeNotConnected = 27,
  kDdeExitRefused = 28,
  kDdeNoSettings = 29,
  kDdeRecallFailed = 99,
};

// A code as DDEStatus holds it: a leading blank for non-negative numbers (" 0", " 25").
QString DdeStatusText(int16_t code);

// What the commands act on. An empty entry is a service whose area is not there: the command
// answers as if it failed (not connected, or 99 for a screen or recall), never success.
struct DdeServices {
  // The instrument link is up.
  std::function<bool()> linkConnected;
  // The automatic connect: the connect sequence when the settings say the link was up at the
  // last close, then the connection dialog when still not connected.
  std::function<void()> autoConnect;
  // Clears the remote-recall mark (dialogs show modeless while it is set).
  std::function<void()> clearRecallFlag;
  // Fetches the instrument's screen into a new screen window; its window id, 0 when none.
  std::function<int16_t()> fetchScreen;
  // Copies a window's picture to the clipboard; false when the clipboard did not take it.
  std::function<bool(int16_t winId)> copyWindowPicture;
  // Clears a window's modified flag and closes it without a question.
  std::function<void(int16_t winId)> closeWindow;
  // The instrument's dataset list to the clipboard; false when the clipboard did not take it.
  std::function<bool()> listDatasets;
  // The recalls; each answers its result code (0, or 99 when the picture did not replace the
  // request on the clipboard).
  std::function<int16_t()> recallFromInstrument;
  std::function<int16_t()> recallDatasetFromPc;
  std::function<int16_t()> recallSweepFromPc;
  // Closes the dataset viewer a recall opened.
  std::function<void()> closeViewer;
  // Server mode ("-s").
  std::function<bool()> serverMode;
  // The exit query without asking (it writes the settings), then the shut-down.
  std::function<void()> exitQuery;
  std::function<void()> shutdown;
  // Puts a text on the clipboard in place of what is there; false when it did not take it.
  std::function<bool(const QString&)> setClipboardText;
  // The colour mode a command shows windows in (true: colour): new windows and screen windows.
  std::function<void(bool color)> colorChanged;
  // PrjDdeBusy.
  std::function<void(bool busy)> setBusy;
  // The status text of a sweep with a separator (the settings lines of the items).
  std::function<QString(int16_t swId, const QString& separator)> statusText;
};

class Dde {
 public:
  explicit Dde(DdeServices services = {}) : services_(std::move(services)) {}

  DdeServices& services() { return services_; }

  // Runs one command; true when the program must end.
  bool DdeExecuteCommand(const QString& command);
  void DdeSetStatus(int16_t code);
  // The settings text of a sweep (401: the fetched screen) with TABs between the items.
  void DdeSetStatusText(int16_t swIndex);
  // False when the clipboard did not take the settings.
  bool DdeSettingsToClipboard();

  // Link events: a client connects (0 unless still starting) or disconnects (0).
  void DdeLinkOpened();
  void DdeLinkClosed();

  const QString& DDEStatus() const { return status_; }
  const QString& DDESettings() const { return settings_; }
  bool DdeColor() const { return color_; }
  bool DdeFromInstr() const { return fromInstr_; }

 private:
  bool connectionCheck();
  void setColor(bool color);
  int16_t screenToClipboard(bool color);
  int16_t recall(bool color, bool sweep);

  DdeServices services_;
  QString status_;
  QString settings_;
  bool color_ = true;
  bool fromInstr_ = false;
};

}  // namespace vdk

/*
 * Turns a command string into calls on the injected services and records the outcome as a status
 * text. DdeExecuteCommand picks the branch, the private helpers check the link and set the colour
 * mode, and the resulting code is written at the end. The FromInstr and FromPC commands only
 * switch a flag that later recall and close commands read. Settings text has to be stored by
 * DdeSetStatusText before the Settings command can deliver it.
 */
#include "modules/shell/dde.h"

#include <optional>

namespace vdk {

QString DdeStatusText(int16_t code) {
  const QString number = QString::number(code);
  return code >= 0 ? ' ' + number : number;
}

void Dde::DdeSetStatus(int16_t code) {
  status_ = DdeStatusText(code);
}

void Dde::DdeSetStatusText(int16_t swIndex) {
  settings_ =
      services_.statusText ? services_.statusText(swIndex, QStringLiteral("\t")) : QString();
}

bool Dde::DdeSettingsToClipboard() {
  return services_.setClipboardText && services_.setClipboardText(settings_);
}

void Dde::DdeLinkOpened() {
  // The starting code survives a client connecting, so that client can still read " 26"; any other
  // status is reset to " 0".
  if (status_ != DdeStatusText(kDdeStarting)) DdeSetStatus(kDdeOk);
}

void Dde::DdeLinkClosed() {
  DdeSetStatus(kDdeOk);
}

void Dde::setColor(bool color) {
  color_ = color;
  if (services_.colorChanged) services_.colorChanged(color);
}

bool Dde::connectionCheck() {
  const auto connected = [this] { return services_.linkConnected && services_.linkConnected(); };
  if (connected()) return true;
  // The automatic connect reports nothing back, so the link is asked again afterwards.
  if (services_.autoConnect) services_.autoConnect();
  return connected();
}

int16_t Dde::screenToClipboard(bool color) {
  // Colour is off while connectionCheck may run the automatic connect; the requested mode applies
  // only once the link is up. DdeExecuteCommand sets colour back on afterwards, whatever the
  // result.
  setColor(false);
  if (!connectionCheck()) return kDdeNotConnected;
  setColor(color);
  const int16_t winId = services_.fetchScreen ? services_.fetchScreen() : int16_t{0};
  // No window means no picture: the client must not read an old clipboard as the screen.
  if (winId <= 0 || !services_.copyWindowPicture) {
    // A window that was fetched but cannot be copied is still closed, so it does not stay open.
    if (winId > 0 && services_.closeWindow) services_.closeWindow(winId);
    return kDdeRecallFailed;
  }
  const bool copied = services_.copyWindowPicture(winId);
  if (services_.closeWindow) services_.closeWindow(winId);
  // A picture the clipboard did not take is no answer: the client would read an old one.
  return copied ? kDdeOk : kDdeRecallFailed;
}

int16_t Dde::recall(bool color, bool sweep) {
  setColor(color);
  const auto run = [](const std::function<int16_t()>& f) {
    return f ? f() : int16_t{kDdeRecallFailed};
  };
  // Recalls from the PC skip the link check and so never start the automatic connect.
  if (!fromInstr_) return run(sweep ? services_.recallSweepFromPc : services_.recallDatasetFromPc);
  if (!connectionCheck()) return kDdeNotConnected;
  return run(services_.recallFromInstrument);
}

bool Dde::DdeExecuteCommand(const QString& command) {
  struct Busy {
    explicit Busy(const DdeServices& s) : s_(s) {
      if (s_.setBusy) s_.setBusy(true);
    }
    // Runs on every way out, including an exception from a service, and on a normal return only
    // after the status has been written.
    ~Busy() {
      if (s_.setBusy) s_.setBusy(false);
    }
    const DdeServices& s_;
  } busy(services_);
  const auto clearRecall = [this] {
    if (services_.clearRecallFlag) services_.clearRecallFlag();
  };

  // Stays empty for FromInstr, FromPC and an accepted Exit, which leaves the status text as it is
  // at the end.
  std::optional<int16_t> code;
  bool end = false;
  if (command == QLatin1String("Connect")) {
    code = connectionCheck() ? kDdeOk : kDdeNotConnected;
    if (*code == kDdeOk) clearRecall();
  } else if (command == QLatin1String("ScreenColor") || command == QLatin1String("ScreenBW")) {
    code = screenToClipboard(command == QLatin1String("ScreenColor"));
    setColor(true);
  } else if (command == QLatin1String("Settings")) {
    if (settings_.isEmpty()) {
      // An empty text answers 29 and leaves the clipboard alone.
      code = kDdeNoSettings;
    } else {
      code = DdeSettingsToClipboard() ? kDdeOk : kDdeRecallFailed;
    }
  } else if (command == QLatin1String("Exit")) {
    if (services_.serverMode && services_.serverMode()) {
      // The status is written before the exit services run, as this path sets no code.
      DdeSetStatus(kDdeOk);
      if (services_.exitQuery) services_.exitQuery();
      if (services_.shutdown) services_.shutdown();
      end = true;
    } else {
      code = kDdeExitRefused;
    }
    clearRecall();
    setColor(true);
  } else if (command == QLatin1String("ListDatasets")) {
    clearRecall();
    if (connectionCheck()) {
      // A list the clipboard did not take is reported: the client would read an old text.
      code = !services_.listDatasets || services_.listDatasets() ? kDdeOk : kDdeRecallFailed;
    } else {
      code = kDdeNotConnected;
    }
  } else if (command == QLatin1String("RecallDatasetColor") ||
             command == QLatin1String("RecallDatasetBW")) {
    code = recall(command.endsWith(QLatin1String("Color")), false);
    setColor(true);
  } else if (command == QLatin1String("RecallSweepColor") ||
             command == QLatin1String("RecallSweepBW")) {
    code = recall(command.endsWith(QLatin1String("Color")), true);
    setColor(true);
  } else if (command == QLatin1String("CloseDataset") || command == QLatin1String("CloseSweep")) {
    // The link matters only when the instrument is the source; with FromPC the viewer is closed
    // without any connection attempt.
    if (fromInstr_ && !connectionCheck()) {
      code = kDdeNotConnected;
    } else {
      if (services_.closeViewer) services_.closeViewer();
      code = kDdeOk;
    }
    setColor(true);
  } else if (command == QLatin1String("FromInstr")) {
    fromInstr_ = true;
  } else if (command == QLatin1String("FromPC")) {
    fromInstr_ = false;
  } else if (command.startsWith(QLatin1String("Error"))) {
    code = kDdeOk;
  } else {
    // The comparisons are case-sensitive, so "connect" ends here with 25.
    code = kDdeUnknownCommand;
  }
  if (code) DdeSetStatus(*code);
  return end;
}

}  // namespace vdk

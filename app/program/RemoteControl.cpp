/*
 * Connects the remote-control commands to the running program. A client's request reaches the
 * server, whose handlers pass it to shell.dde; the list and recall commands come back from there
 * into recall, which works on the instrument, the windows and the clipboard through services of
 * its own. The constructor fills both service tables. Their lambdas keep references to the shell,
 * the instrument area and this object, so all three must stay alive while commands can arrive.
 * Listening is a separate step, taken by listen().
 */
#include "program/RemoteControl.h"

#include <platform/autostr.h>
#include <platform/text.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <iostream>

#include "forms/instrument/InstrumentArea.h"
#include "forms/shell/Workspace.h"
#include "modules/shell/clip.h"
#include "modules/shell/ddeWire.h"

namespace vdk {

namespace {

// The link library's catalog of the instrument's current folder; nothing when it cannot start.
std::optional<std::vector<CatalogEntry>> Catalog(Libraries& libs) {
  try {
    auto& api = libs.kxscpi().api();
    int16_t status = 1, listStatus = 1;
    double used = 0, free = 0;
    // Both statuses start at 1 and zero means success, so a call that leaves them untouched counts
    // as a failure.
    api.scpiStartFindAllFiles(&status, &listStatus, &used, &free);
    if (status != 0 || listStatus != 0) return std::nullopt;
    std::vector<CatalogEntry> entries;
    // A catalog that never says "last" still ends.
    for (int n = 0; n < 100000; ++n) {
      CatalogEntry e;
      int16_t folder = 0, last = 0;
      const platform::AutoStr name(api.scpiGetNextFile(&status, &folder, &last, &e.year, &e.month,
                                                       &e.day, &e.hour, &e.minute, &e.second));
      // An error in mid-list ends the loop but keeps the entries read so far; nullopt is returned
      // only when the start fails or a BindError is thrown.
      if (status != 0) break;
      e.name = QString::fromStdU16String(name.utf16());
      e.folder = folder != 0;
      entries.push_back(std::move(e));
      // Tested after the entry is stored, because the call that reports the last entry also
      // delivers it.
      if (last != 0) break;
    }
    return entries;
  } catch (const platform::BindError&) {
    return std::nullopt;
  }
}

// Returns the library's status, 0 for success, or 1 when the remote name cannot be written in
// cp1252 or the call throws BindError. The local path is passed in the file system's encoding
// instead.
int16_t GetFile(Libraries& libs, const QString& remote, const QString& local) {
  const auto r = platform::text::Utf16ToCp1252(remote.toStdU16String());
  const std::string l = QFile::encodeName(local).toStdString();
  if (!r) return 1;
  int16_t status = 1;
  // The call takes the addresses of these pointers, so r and l must keep their buffers until it
  // returns.
  const char* rp = r->c_str();
  const char* lp = l.c_str();
  try {
    libs.kxscpi().api().scpiGetFile(&status, &rp, &lp, 8000);
  } catch (const platform::BindError&) {
    return 1;
  }
  return status;
}

}  // namespace

QString QtDdeClipboard::text() const {
  const QClipboard* clip = QGuiApplication::clipboard();
  return clip ? clip->text() : QString();
}

bool QtDdeClipboard::setText(const QString& text) {
  return clip::ClipPutText(text);
}

RemoteControl::RemoteControl(Workspace& shell, InstrumentArea& instrument)
    : recall(RecallServices{}),
      server(DdeLinkHandler{
          [&shell](const QString& command) { return shell.dde.DdeExecuteCommand(command); },
          [&shell](const QString& item) {
            // Any item name other than DDEStatus is answered with the settings.
            return item == QLatin1String("DDEStatus") ? shell.dde.DDEStatus()
                                                      : shell.dde.DDESettings();
          },
          [&shell] { shell.dde.DdeLinkOpened(); }, [&shell] { shell.dde.DdeLinkClosed(); },
          // An execute never runs inside a command of the user's: it waits until the wait for
          // the instrument, the transfer or list reading, or the message box in hand has ended.
          [&shell, &instrument] {
            return shell.prj.PrjStarted != 0 && !instrument.link.Busy() && !shell.msg.MsgShowing();
          },
          [&shell] {
            // The settings are written; the instrument link closes with the program.
            CallIf(shell.nb.scpiDisconnect);
            // Makes the event loop in main() return 0; the main window is not closed first, so the
            // disconnect has to come before this.
            QCoreApplication::exit(0);
          }}),
      shell_(shell) {
  RecallServices& r = recall.services();
  r.clipboard = &clipboard;
  // A live link is reported as 0, hence the comparison.
  r.linkUp = [&instrument] { return instrument.link.GetConnected() == 0; };
  r.catalog = [&shell] { return Catalog(shell.libs); };
  r.getFile = [&shell](const QString& remote, const QString& local) {
    return GetFile(shell.libs, remote, local);
  };
  r.openDataset = [&instrument](const QString& path) {
    return instrument.datasets.OpenDatasetFile(path);
  };
  r.activeWindow = [&shell] { return shell.win.WinGetActiveId(); };
  r.copyWindowPicture = [&shell](int16_t id) { return shell.win.WinCopyGraphics(id); };
  r.clipboardFailed = [&shell] { shell.msg.MsgShow(10363); };  // "Insufficient Memory."
  r.closeWindow = [&shell](int16_t id) {
    // The modified mark is cleared first, so that the window closes as one without unsaved
    // changes.
    shell.win.WinSetModified(false, id);
    shell.win.WinClose(id);
  };
  r.sweepFileLoad = [&shell](const QString& file) {
    // With no loader set in the hook, the sweep file counts as not loaded.
    return CallOr<bool>(shell.nb.SweepFileLoad, false, file);
  };
  r.setRecallMark = [&shell](bool on) { shell.GnlDdeRecall = on; };
  r.command = [&shell](bool begin) {
    if (begin)
      shell.sb.SbCommandBegin();
    else
      shell.sb.SbCommandEnd();
  };
  r.isDatasetName = [&instrument](const QString& name) {
    return instrument.datasets.FcIsValidDatasetName(name);
  };
  r.imageLibraryPresent = [&shell] { return shell.libs.LibCheckLoad(kLibKximg); };
  r.stopAcquisition = [&instrument] { instrument.ms.MsStop(); };
  // Read once, here, while the services above ask the shell or the instrument at each call.
  r.tempFolder = shell.prj.PrjTempFolder();

  DdeServices& d = shell.dde.services();
  d.listDatasets = [this] { return recall.DlListDatasets(); };
  d.recallFromInstrument = [this] { return recall.DlRecallFromInstrument(); };
  d.recallDatasetFromPc = [this] { return recall.DlRecallDatasetFromPc(); };
  d.recallSweepFromPc = [this] { return recall.DlRecallSweepFromPc(); };
  d.setClipboardText = [this](const QString& text) { return clipboard.setText(text); };
  // The window a recall opened is closed by the recall itself; nothing stays to close.
  d.closeViewer = [] {};
  // Nobody answers a dialog of a minimised server: there the connection check runs only the
  // connect sequence (as the settings say), never the connection dialog.
  d.autoConnect = [&shell, &instrument] {
    // In server mode with conWasConnected unset, neither branch runs and no connection is started.
    if (!shell.prj.PrjIsServerMode())
      CallIf(shell.nb.AutoConnect);
    else if (instrument.con.conWasConnected)
      instrument.con.StartConnecting();
  };
}

bool RemoteControl::listen(const QString& path) {
  QString why;
  switch (server.listen(path, &why)) {
    case DdeServer::Listen::Listening:
      return true;
    case DdeServer::Listen::InUse:
      std::cerr << "vdkview: " << why.toStdString() << "; running without remote control\n";
      return false;
    case DdeServer::Listen::Failed:
      std::cerr << "vdkview: remote control unavailable: " << why.toStdString() << '\n';
      return false;
  }
  // Reached only with a value outside the enumeration; each listed case returns above.
  return false;
}

QString RemoteControl::DefaultSocketPath() {
  const QString path = ddewire::SocketPath(qEnvironmentVariable("VDKVIEW_DDE_SOCKET"),
                                           qEnvironmentVariable("XDG_RUNTIME_DIR"));
  // An environment path wins. Without one, a private folder /tmp/x would give /tmp/x/ followed by
  // kSocketName, and no private folder gives an empty path.
  if (!path.isEmpty()) return path;
  const QString folder = DdePrivateFolder(QDir::tempPath());
  return folder.isEmpty() ? QString() : folder + '/' + QLatin1String(ddewire::kSocketName);
}

}  // namespace vdk

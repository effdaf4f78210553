// Remote control as the program composes it: the commands' services over the windows, the
// instrument area and the system clipboard, and the local socket other programs connect to.
#pragma once

#include <QString>

#include "modules/shell/ddeRecall.h"
#include "modules/shell/ddeServer.h"

namespace vdk {

class InstrumentArea;
class Workspace;

// The system clipboard.
class QtDdeClipboard : public DdeClipboard {
 public:
  QString text() const override;
  bool setText(const QString& text) override;
};

class RemoteControl {
 public:
  RemoteControl(Workspace& shell, InstrumentArea& instrument);
  RemoteControl(const RemoteControl&) = delete;
  RemoteControl& operator=(const RemoteControl&) = delete;

  // Listens on the socket; when another instance answers there, or the socket cannot be made,
  // this instance runs without remote control and says so on stderr.
  bool listen(const QString& path);
  // The start-up has ended: the executes that waited run.
  void startupEnded() { server.runPending(); }

  // The socket from the environment: VDKVIEW_DDE_SOCKET, else the user's runtime folder, else a
  // private folder under the temporary folder.
  static QString DefaultSocketPath();

  QtDdeClipboard clipboard;
  DatasetRecall recall;
  DdeServer server;

 private:
  Workspace& shell_;
};

}  // namespace vdk

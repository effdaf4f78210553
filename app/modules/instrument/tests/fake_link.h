// An instrument link for tests: a scripted identification answer and connect status, the link
// state, and a log of every call.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "modules/instrument/link.h"

namespace vdk::test {

// Stands in for the instrument by writing the commands it gets to a text log and answering from
// plain fields, so a test sets the fields first and compares the log afterwards.
class FakeLink : public InstrumentLink {
 public:
  QString Connect(int16_t& status, int16_t mode, const QString& address, int16_t port,
                  int32_t timeoutMs) override {
    log << QString("connect %1 %2:%3 %4").arg(mode).arg(address).arg(port).arg(timeoutMs);
    // Runs before connectStatus is read, so a handler can still change how this connect ends.
    if (onConnect) onConnect();
    status = connectStatus;
    connected = status == 0;
    return status == 0 ? idn : QString();
  }
  void Disconnect() override {
    log << "disconnect";
    connected = false;
  }
  // Answers like a status: 0 while connected, 1 otherwise.
  int16_t GetConnected() override { return connected ? 0 : 1; }
  void Send(int16_t& status, const QString& command) override {
    log << "send " + command;
    status = connected ? 0 : 1;
  }
  void SetCurrentDirectory(int16_t& status, const QString& folder) override {
    log << "cd " + folder;
    // A listed folder fails even while connected; without a connection every folder fails.
    status = refusedFolders.contains(folder) || !connected ? 1 : 0;
  }

  QStringList log;
  QString idn = QStringLiteral("NORVALIS,VDK8,101234,1.20");
  int16_t connectStatus = 0;
  bool connected = false;
  QStringList refusedFolders;
  std::function<void()> onConnect;
};

}  // namespace vdk::test

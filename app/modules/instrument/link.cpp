#include "modules/instrument/link.h"

#include <platform/autostr.h>
#include <platform/text.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <exception>
#include <initializer_list>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "modules/shell/lib.h"

namespace vdk {

namespace {

// True while a file transfer holds the (process-wide) link library on a worker thread.
std::atomic<bool> g_transferring{false};

// Runs a call into the link library; a library that is not bound (the start-up check failed)
// acts as no link, and so does a link that a transfer holds (the call would wait for it).
template <class F>
void Call(F&& f) {
  if (g_transferring) return;
  try {
    f();
  } catch (const platform::BindError&) {
  }
}

// An instrument-side text (name, folder, command) in the instrument's code page.
std::optional<std::string> Bytes(const QString& text) {
  return platform::text::Utf16ToCp1252(text.toStdU16String());
}

// A local path as the system's own bytes.
std::optional<std::string> Local(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

}  // namespace

QString KxscpiLink::Connect(int16_t& status, int16_t mode, const QString& address, int16_t port,
                            int32_t timeoutMs) {
  status = 1;
  const auto host = Bytes(address);
  if (!host) return {};
  QString answer;
  Call([&] {
    const platform::AutoStr r(
        libs_.kxscpi().api().scpiConnect(&status, mode, host->c_str(), port, timeoutMs));
    answer = QString::fromStdU16String(r.utf16());
  });
  return answer;
}

void KxscpiLink::Disconnect() {
  Call([&] { libs_.kxscpi().api().scpiDisconnect(); });
  if (onClosed) onClosed();
}

int16_t KxscpiLink::GetConnected() {
  if (g_transferring) return 0;  // a transfer in hand holds the link
  int16_t connected = 1;
  Call([&] { connected = libs_.kxscpi().api().scpiGetConnected(); });
  return connected;
}

void KxscpiLink::Send(int16_t& status, const QString& command) {
  status = 1;
  const auto cmd = Bytes(command);
  if (!cmd) return;
  const char* text = cmd->c_str();
  Call([&] { libs_.kxscpi().api().scpiSend(&status, &text); });
}

void KxscpiLink::SetCurrentDirectory(int16_t& status, const QString& folder) {
  status = 1;
  const auto dir = Bytes(folder);
  if (!dir) return;
  const char* text = dir->c_str();
  Call([&] { libs_.kxscpi().api().scpiSetCurrentDirectory(&status, &text); });
}

// ---- the file work through kxscpi --------------------------------------------------------------

namespace {

// Calls `f` with the texts in the forms the library takes (`Bytes` or `Local`); a text the code
// page cannot hold sends nothing (status 1).
template <class F>
void WithArgs(int16_t& status, std::initializer_list<std::optional<std::string>> texts, F&& f) {
  status = 1;
  std::vector<std::string> bytes;
  for (const auto& t : texts) {
    if (!t) return;
    bytes.push_back(*t);
  }
  std::vector<const char*> ptrs;
  for (const std::string& b : bytes) ptrs.push_back(b.c_str());
  Call([&] { f(ptrs); });
}

QString Take(char16_t* s) {
  const platform::AutoStr r(s);
  return QString::fromStdU16String(r.utf16());
}

}  // namespace

void KxscpiLink::transferring(const std::function<void()>& call) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!fileWork || !app || QThread::currentThread() != app->thread()) {
    call();
    return;
  }
  const auto& api = libs_.kxscpi().api();
  g_transferring = true;
  QEventLoop loop;
  QTimer poll;
  const auto look = [&] {
    if (fileWork->cancelled && fileWork->cancelled()) api.scpiCancelTransfer();
    int16_t st = 1;
    int32_t percent = 0;
    api.scpiGetPutFileProgress(&st, &percent);
    if (st == 0 && fileWork->progress) fileWork->progress(percent);
  };
  QObject::connect(&poll, &QTimer::timeout, &loop, look);
  poll.start(50);
  std::thread worker([&] {
    try {
      call();
    } catch (const platform::BindError&) {
    }
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  loop.exec();
  worker.join();
  g_transferring = false;
}

void KxscpiLink::RunAside(const std::function<void()>& work) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || QThread::currentThread() != app->thread() || g_transferring) {
    work();
    return;
  }
  QEventLoop loop;
  std::exception_ptr failure;
  std::thread worker([&] {
    try {
      work();
    } catch (...) {
      // Whatever the call threw is thrown again on the caller's thread, below.
      failure = std::current_exception();
    }
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  loop.exec();
  worker.join();
  if (failure) std::rethrow_exception(failure);
}

QString KxscpiLink::GetCurrentDirectory(int16_t& status) {
  status = 1;
  QString out;
  Call([&] { out = Take(libs_.kxscpi().api().scpiGetCurrentDirectory(&status)); });
  return out;
}

bool KxscpiLink::FindFile(int16_t& status, const QString& name, bool& folder) {
  folder = false;
  int16_t found = 0;
  int16_t dir = 0;
  WithArgs(status, {Bytes(name)}, [&](const std::vector<const char*>& p) {
    found = libs_.kxscpi().api().scpiFindFile(&status, &p[0], &dir);
  });
  folder = dir != 0;
  return found != 0;
}

void KxscpiLink::CreateDirectory(int16_t& status, const QString& name) {
  WithArgs(status, {Bytes(name)}, [&](const std::vector<const char*>& p) {
    libs_.kxscpi().api().scpiCreateDirectory(&status, &p[0]);
  });
}

void KxscpiLink::RemoveDirectory(int16_t& status, const QString& name) {
  WithArgs(status, {Bytes(name)}, [&](const std::vector<const char*>& p) {
    libs_.kxscpi().api().scpiRemoveDirectory(&status, &p[0]);
  });
}

void KxscpiLink::RemoveFile(int16_t& status, const QString& name) {
  WithArgs(status, {Bytes(name)}, [&](const std::vector<const char*>& p) {
    libs_.kxscpi().api().scpiRemoveFile(&status, &p[0]);
  });
}

void KxscpiLink::Rename(int16_t& status, const QString& oldName, const QString& newName) {
  WithArgs(status, {Bytes(oldName), Bytes(newName)}, [&](const std::vector<const char*>& p) {
    libs_.kxscpi().api().scpiRename(&status, &p[0], &p[1]);
  });
}

void KxscpiLink::PutFile(int16_t& status, const QString& localFile, const QString& name,
                         int32_t timeoutMs) {
  WithArgs(status, {Local(localFile), Bytes(name)}, [&](const std::vector<const char*>& p) {
    transferring([&] { libs_.kxscpi().api().scpiPutFile(&status, &p[0], &p[1], timeoutMs); });
  });
}

void KxscpiLink::GetFile(int16_t& status, const QString& instrumentFile, const QString& localFile,
                         int32_t timeoutMs) {
  WithArgs(
      status, {Bytes(instrumentFile), Local(localFile)}, [&](const std::vector<const char*>& p) {
        transferring([&] { libs_.kxscpi().api().scpiGetFile(&status, &p[0], &p[1], timeoutMs); });
      });
}

void KxscpiLink::StartFindAllFiles(int16_t& status, int16_t& listStatus) {
  status = listStatus = 1;
  double used = 0;
  double free = 0;
  Call([&] { libs_.kxscpi().api().scpiStartFindAllFiles(&status, &listStatus, &used, &free); });
}

void KxscpiLink::GetFolder(int16_t& status, const QString& parent, const QString& folder,
                           int32_t timeoutMs, int16_t& listStatus) {
  listStatus = 1;
  int16_t count = 0;
  WithArgs(status, {Bytes(parent), Bytes(folder)}, [&](const std::vector<const char*>& p) {
    libs_.kxscpi().api().scpiGetFolder(&status, &p[0], &p[1], timeoutMs, &listStatus, &count);
  });
}

InstrumentLink::CatalogEntry KxscpiLink::GetNextFile(int16_t& status) {
  status = 1;
  CatalogEntry e;
  int16_t dir = 0;
  int16_t last = 1;
  Call([&] {
    e.name = Take(libs_.kxscpi().api().scpiGetNextFile(&status, &dir, &last, &e.year, &e.month,
                                                       &e.day, &e.hour, &e.minute, &e.second));
  });
  e.folder = dir != 0;
  e.last = last != 0;
  return e;
}

void KxscpiLink::PutActiveDatasetFile(int16_t& status, const QString& localFile,
                                      int32_t timeoutMs) {
  WithArgs(status, {Local(localFile)}, [&](const std::vector<const char*>& p) {
    transferring([&] { libs_.kxscpi().api().scpiPutActiveDatasetFile(&status, &p[0], timeoutMs); });
  });
}

void KxscpiLink::GetActiveDatasetFile(int16_t& status, const QString& localFile,
                                      int32_t timeoutMs) {
  WithArgs(status, {Local(localFile)}, [&](const std::vector<const char*>& p) {
    transferring([&] { libs_.kxscpi().api().scpiGetActiveDatasetFile(&status, &p[0], timeoutMs); });
  });
}

void KxscpiLink::GetFileFromStream(int16_t& status, const QString& localFile, int32_t timeoutMs) {
  WithArgs(status, {Local(localFile)}, [&](const std::vector<const char*>& p) {
    libs_.kxscpi().api().scpiGetFileFromStream(&status, &p[0], timeoutMs);
  });
}

int16_t KxscpiLink::CheckConnection() {
  int16_t r = 1;
  Call([&] { r = libs_.kxscpi().api().scpiCheckConnection(); });
  return r;
}

QString KxscpiLink::SendRecvCommand(int16_t& status, const QString& command, int32_t timeoutMs) {
  QString out;
  WithArgs(status, {Bytes(command)}, [&](const std::vector<const char*>& p) {
    out = Take(libs_.kxscpi().api().scpiSendRecvCommand(&status, &p[0], timeoutMs));
  });
  return out;
}

}  // namespace vdk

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

// Runs a call into the link library; a library that is not bound (the start-up check failed)
// acts as no link. Off the link's worker, a link that a worker holds acts as no link too: the
// call would wait for the worker's call in hand.
template <class F>
void Call(F&& f) {
  if (!LinkWorker::OnAnyWorker() && LinkWorker::AnyBusy()) return;
  try {
    f();
  } catch (const platform::BindError&) {
  }
}

bool OnWindowThread() {
  const QCoreApplication* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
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
  if (!LinkWorker::OnAnyWorker() && LinkWorker::AnyBusy()) {
    // The link is closed behind the call in hand; it counts as down at once.
    closeBehind();
  } else {
    Call([&] { libs_.kxscpi().api().scpiDisconnect(); });
  }
  if (onClosed) onClosed();
}

void KxscpiLink::closeBehind() {
  ++closing_;
  worker_.post([this] {
    try {
      libs_.kxscpi().api().scpiDisconnect();
    } catch (const platform::BindError&) {
    }
    --closing_;
  });
}

int16_t KxscpiLink::GetConnected() {
  if (closing_ > 0) return 1;
  // The library answers at once, also while a worker's call holds the link.
  int16_t connected = 1;
  try {
    connected = libs_.kxscpi().api().scpiGetConnected();
  } catch (const platform::BindError&) {
  }
  return connected;
}

bool KxscpiLink::Busy() const {
  return held > 0 || waiting_ > 0 || closing_ > 0 || LinkWorker::AnyBusy();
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

namespace {

// What the window thread waits for: the job's end, told by a queued call into its event loop.
struct WaitState {
  bool done = false;
  QEventLoop* loop = nullptr;  // touched on the window thread only
  std::exception_ptr failure;
};

}  // namespace

void KxscpiLink::runOnWorker(const std::function<void()>& job, const std::function<bool()>& stop,
                             const std::function<void()>& tick, bool& stopped) {
  stopped = false;
  auto state = std::make_shared<WaitState>();
  QCoreApplication* app = QCoreApplication::instance();
  // The job is copied: after a stop it ends on the worker with nobody waiting.
  auto failure = std::make_shared<std::exception_ptr>();
  worker_.post(
      [job, failure] {
        try {
          job();
        } catch (const platform::BindError&) {
        } catch (...) {
          // Whatever the job threw is thrown again on the waiting thread.
          *failure = std::current_exception();
        }
      },
      // Told once the worker no longer counts as busy: the calls that follow go through.
      [state, failure, app] {
        QMetaObject::invokeMethod(
            app,
            [state, failure] {
              state->done = true;
              state->failure = *failure;
              if (state->loop) state->loop->quit();
            },
            Qt::QueuedConnection);
      });
  QEventLoop loop;
  state->loop = &loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (tick) tick();
    if (stop && stop()) {
      stopped = true;
      loop.quit();
    }
  });
  poll.start(20);
  if (!state->done) loop.exec();
  state->loop = nullptr;
  if (!stopped && state->failure) std::rethrow_exception(state->failure);
}

void KxscpiLink::transferring(const std::function<void()>& call) {
  if (!fileWork || !OnWindowThread()) {
    call();
    return;
  }
  const auto& api = libs_.kxscpi().api();
  const auto look = [&] {
    if (fileWork->cancelled && fileWork->cancelled()) api.scpiCancelTransfer();
    int16_t st = 1;
    int32_t percent = 0;
    api.scpiGetPutFileProgress(&st, &percent);
    if (st == 0 && fileWork->progress) fileWork->progress(percent);
  };
  // The transfer's own cancel stops it after its current piece: it is waited for to its end.
  bool stopped = false;
  const Waiting waiting(waiting_);
  runOnWorker(call, {}, look, stopped);
}

void KxscpiLink::RunAside(const std::function<void()>& work) {
  if (!OnWindowThread() || LinkWorker::OnAnyWorker()) {
    work();
    return;
  }
  bool stopped = false;
  const Waiting waiting(waiting_);
  runOnWorker(work, {}, {}, stopped);
}

bool KxscpiLink::RunWaiting(const std::function<void()>& job,
                            const std::function<bool()>& cancelled, bool callerCancels) {
  if (!OnWindowThread() || LinkWorker::OnAnyWorker()) {
    job();
    return true;
  }
  // One wait at a time: a wait asked for from inside another (a timer's) is refused, and the
  // link stays as it is.
  if (waitingBusy_) return false;
  LinkWaitView* view = waitView;
  bool stopped = false;
  {
    // The wait's state, ended however the job ends (a failure it threw goes on to the caller).
    struct Shown {
      KxscpiLink& link;
      LinkWaitView* view;
      Shown(KxscpiLink& l, LinkWaitView* v, bool callerCancels) : link(l), view(v) {
        link.waitingBusy_ = true;
        if (view) view->begin(callerCancels);
      }
      ~Shown() {
        if (view) view->end();
        link.waitingBusy_ = false;
      }
    };
    const Waiting waiting(waiting_);
    const Shown shown(*this, view, callerCancels);
    const auto stop = [&] { return (cancelled && cancelled()) || (view && view->cancelled()); };
    runOnWorker(job, stop, {}, stopped);
  }
  if (!stopped) return true;
  // A block in hand stops after its piece; the link closes behind the abandoned call.
  try {
    libs_.kxscpi().api().scpiCancelTransfer();
  } catch (const platform::BindError&) {
  }
  closeBehind();
  if (onClosed) onClosed();
  return false;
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

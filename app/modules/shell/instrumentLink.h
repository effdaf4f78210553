// The instrument link as the program's areas call it: an interface that the instrument area
// answers with the link library and tests replace.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace vdk {

// What a running file transfer reports and how it is asked to stop: the percentage of the file in
// hand, and a question the transfer asks while it waits ("stop now?").
struct FileWork {
  std::function<void(int32_t percent)> progress;
  std::function<bool()> cancelled;
};

// How a wait for the instrument shows while the window thread keeps turning its event loop: a busy
// state, and the one place that takes input meanwhile (a Cancel of its own, or the caller's window
// when the caller has a Cancel of its own).
class LinkWaitView {
 public:
  virtual ~LinkWaitView() = default;
  // `ownCancel`: the caller's window offers the Cancel; else the view shows one.
  virtual void begin(bool ownCancel) = 0;
  virtual void end() = 0;
  virtual bool cancelled() const = 0;
};

class InstrumentLink {
 public:
  virtual ~InstrumentLink() = default;

  // Told when the link is closed (the connection icon follows it).
  std::function<void()> onClosed;
  // Set during a transfer: the file calls below report to it and stop when it asks, and the
  // caller's event loop keeps running meanwhile.
  FileWork* fileWork = nullptr;

  // Opens the link (mode 1: files over the command link) and answers "*IDN?"; status 0 only when
  // the link is up and the query was answered.
  virtual QString Connect(int16_t& status, int16_t mode, const QString& address, int16_t port,
                          int32_t timeoutMs) = 0;
  virtual void Disconnect() = 0;
  // 0 while connected.
  virtual int16_t GetConnected() = 0;
  // One command line, no answer read.
  virtual void Send(int16_t& status, const QString& command) = 0;
  virtual void SetCurrentDirectory(int16_t& status, const QString& folder) = 0;

  // The file work of the managers. Each writes `status` (0 success, 1 failure or no link, 2 the
  // instrument refused); the defaults answer as without a link.
  struct CatalogEntry {
    QString name;
    bool folder = false;
    bool last = true;
    int16_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  };
  virtual QString GetCurrentDirectory(int16_t& status);
  // True when the current folder holds the name; `folder` tells what it is.
  virtual bool FindFile(int16_t& status, const QString& name, bool& folder);
  virtual void CreateDirectory(int16_t& status, const QString& name);
  virtual void RemoveDirectory(int16_t& status, const QString& name);
  virtual void RemoveFile(int16_t& status, const QString& name);
  virtual void Rename(int16_t& status, const QString& oldName, const QString& newName);
  virtual void PutFile(int16_t& status, const QString& localFile, const QString& name,
                       int32_t timeoutMs);
  virtual void GetFile(int16_t& status, const QString& instrumentFile, const QString& localFile,
                       int32_t timeoutMs);
  // The catalog of the current folder (StartFindAllFiles) or of a folder tree (GetFolder, names
  // relative to `parent`), read entry by entry with GetNextFile.
  virtual void StartFindAllFiles(int16_t& status, int16_t& listStatus);
  virtual void GetFolder(int16_t& status, const QString& parent, const QString& folder,
                         int32_t timeoutMs, int16_t& listStatus);
  virtual CatalogEntry GetNextFile(int16_t& status);
  virtual void PutActiveDatasetFile(int16_t& status, const QString& localFile, int32_t timeoutMs);
  virtual void GetActiveDatasetFile(int16_t& status, const QString& localFile, int32_t timeoutMs);
  // Receives the answer of a command sent before (one block) into the local file.
  virtual void GetFileFromStream(int16_t& status, const QString& localFile, int32_t timeoutMs);
  // 0 when the instrument still answers.
  virtual int16_t CheckConnection();
  // Runs `work` (calls of this link) where it does not hold up the calling thread's event loop,
  // which runs until the work has ended. The default runs it at once.
  virtual void RunAside(const std::function<void()>& work) { work(); }
  // Runs `job` (calls of this link) on the link's own thread while the calling window thread turns
  // its event loop with the busy state of `waitView` shown: the windows repaint, input other than
  // the Cancel is held back, and the wait ends at once when the user cancels or `cancelled` says
  // so (`callerCancels`: the calling window offers the Cancel and keeps its input, the view shows
  // none of its own). True when the job ran to its end. False after a cancel: the link is then
  // closed, and the job ends unseen on the link's thread, so it must own what it writes (see
  // LinkAwait). The default runs the job at once.
  virtual bool RunWaiting(const std::function<void()>& job,
                          const std::function<bool()>& /*cancelled*/ = {},
                          bool /*callerCancels*/ = false) {
    job();
    return true;
  }
  // True while a wait, a transfer or an operation of the user's (LinkHold) holds the link: a
  // remote command then waits its turn.
  virtual bool Busy() const { return held > 0; }
  // Operations of the user's in hand that must not be interleaved (see LinkHold).
  int held = 0;
  // Shows the waits of RunWaiting; none: they show nothing and only `cancelled` ends them.
  LinkWaitView* waitView = nullptr;
  // The command with the error-code query; the reply before the code.
  virtual QString SendRecvCommand(int16_t& status, const QString& command, int32_t timeoutMs);
};

// Marks an operation of the user's on the link (a transfer, the reading of a list) for as long as
// it lives, also between its calls: a remote command waits until it has ended.
class LinkHold {
 public:
  explicit LinkHold(InstrumentLink& link) : link_(link) { ++link_.held; }
  ~LinkHold() { --link_.held; }
  LinkHold(const LinkHold&) = delete;
  LinkHold& operator=(const LinkHold&) = delete;

 private:
  InstrumentLink& link_;
};

// RunWaiting for a job that answers a value: the value, or nothing after a cancel. The job's
// result lives in a shared record, so a job left behind by a cancel writes nowhere that has gone.
template <class Job>
auto LinkAwait(InstrumentLink& link, Job job, const std::function<bool()>& cancelled = {},
               bool callerCancels = false) -> std::optional<decltype(job())> {
  using R = decltype(job());
  auto out = std::make_shared<std::optional<R>>();
  const bool done = link.RunWaiting([out, job = std::move(job)]() mutable { *out = job(); },
                                    cancelled, callerCancels);
  if (!done) return std::nullopt;
  return std::move(*out);
}

}  // namespace vdk

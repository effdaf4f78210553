// The instrument link over the link library's exports, in the program's texts.
#pragma once

#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>

#include "modules/instrument/linkWorker.h"
#include "modules/shell/instrumentLink.h"

namespace vdk {

class Libraries;

// The link library kxscpi. A text that the 8-bit code page cannot hold is not sent (status 1);
// local file paths go to it as the system's own bytes. The work that waits for the instrument
// (RunAside, RunWaiting, a file transfer with `fileWork` set) runs on the link's one worker
// thread while the window thread runs its event loop; calls made meanwhile from that loop find
// the link busy (status 1) instead of waiting for it, and a Disconnect then closes the link
// behind the worker's call (the link counts as down at once).
class KxscpiLink : public InstrumentLink {
 public:
  explicit KxscpiLink(Libraries& libs) : libs_(libs) {}
  QString Connect(int16_t& status, int16_t mode, const QString& address, int16_t port,
                  int32_t timeoutMs) override;
  void Disconnect() override;
  int16_t GetConnected() override;
  void Send(int16_t& status, const QString& command) override;
  void SetCurrentDirectory(int16_t& status, const QString& folder) override;
  QString GetCurrentDirectory(int16_t& status) override;
  bool FindFile(int16_t& status, const QString& name, bool& folder) override;
  void CreateDirectory(int16_t& status, const QString& name) override;
  void RemoveDirectory(int16_t& status, const QString& name) override;
  void RemoveFile(int16_t& status, const QString& name) override;
  void Rename(int16_t& status, const QString& oldName, const QString& newName) override;
  void PutFile(int16_t& status, const QString& localFile, const QString& name,
               int32_t timeoutMs) override;
  void GetFile(int16_t& status, const QString& instrumentFile, const QString& localFile,
               int32_t timeoutMs) override;
  void StartFindAllFiles(int16_t& status, int16_t& listStatus) override;
  void GetFolder(int16_t& status, const QString& parent, const QString& folder, int32_t timeoutMs,
                 int16_t& listStatus) override;
  CatalogEntry GetNextFile(int16_t& status) override;
  void PutActiveDatasetFile(int16_t& status, const QString& localFile, int32_t timeoutMs) override;
  void GetActiveDatasetFile(int16_t& status, const QString& localFile, int32_t timeoutMs) override;
  void GetFileFromStream(int16_t& status, const QString& localFile, int32_t timeoutMs) override;
  int16_t CheckConnection() override;
  QString SendRecvCommand(int16_t& status, const QString& command, int32_t timeoutMs) override;
  // On a worker thread while the GUI thread's event loop runs. Calls of the link made from that
  // loop meanwhile wait for the worker's call in hand (the library serialises them).
  void RunAside(const std::function<void()>& work) override;
  bool RunWaiting(const std::function<void()>& job, const std::function<bool()>& cancelled = {},
                  bool callerCancels = false) override;
  bool Busy() const override;

 private:
  // Runs a file transfer call, on the worker when `fileWork` is set.
  void transferring(const std::function<void()>& call);
  // Runs `job` on the worker while this (window) thread turns its event loop, calling `tick`
  // every 20 ms; ends early when `stop` says so (`stopped`, the job then ends unseen).
  void runOnWorker(const std::function<void()>& job, const std::function<bool()>& stop,
                   const std::function<void()>& tick, bool& stopped);
  // Closes the link on the worker, behind the call in hand; down until then.
  void closeBehind();

  // A wait of the window thread counted while it lasts, however it ends (a job's failure goes on
  // to the caller).
  struct Waiting {
    explicit Waiting(int& n) : count(n) { ++count; }
    ~Waiting() { --count; }
    Waiting(const Waiting&) = delete;
    Waiting& operator=(const Waiting&) = delete;
    int& count;
  };

  Libraries& libs_;
  int waiting_ = 0;  // waits of the window thread in hand
  bool waitingBusy_ = false;
  std::atomic<int> closing_{0};
  // Last: it ends (running what is queued) before the members its jobs use.
  LinkWorker worker_;
};

}  // namespace vdk

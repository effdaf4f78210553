// Transactions over settings. One transaction at a time is open in the process:
//
//   Kdl::Common::Transaction t;           // waits while another thread has one open
//   span.set(2e6);                        // mutators submit their change records
//   t.commit(0);                          // 0 clamps, 1 raises RangeError
//
// Commit: checkRange(mode) on every changed setting with rangeChecked, the queued mediators until
// none is left, checkRange(0) on every changed setting that is not valid, then notify every
// changed setting once. Any error on the way undoes every change of the transaction and passes on.
// A roll-back (or a handle destroyed unfinished) undoes every change and notifies nobody.
//
// Changes submitted while no transaction is open are kept for the next one; a setting that is
// destroyed takes its records with it.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "Runtime/Singleton.h"
#include "Runtime/Thread.h"
#include "Settings/Change.h"
#include "Settings/Mediator.h"

namespace Kdl::Common {

class TransactionAlreadyInProgressError : public std::logic_error {
 public:
  TransactionAlreadyInProgressError() : std::logic_error("Transaction already in progress") {}
};

class InvalidTransactionError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// Told when a transaction ends; also the type of the optional hook.
class TransactionListener {
 public:
  virtual ~TransactionListener() = default;
  virtual void committed() {}
  virtual void rolledBack() {}
};

class TransactionManager : public Sys::Singleton<TransactionManager> {
  friend class Sys::Singleton<TransactionManager>;

 public:
  ~TransactionManager() override;

  MediatorGraph& graph() { return graph_; }

  // Opens a transaction for the calling thread; waits while another thread has one open. Raises
  // TransactionAlreadyInProgressError when the calling thread has one open already.
  void beginTransaction();
  void commit(int mode);
  void rollback();
  bool isTransactionOpen() const;

  // The body of a transactional setting's submitChange.
  void submit(Setting* setting, std::unique_ptr<Change> change);

  // Listeners and the hook are told of commits and roll-backs. The hook is called only when the
  // matching pending flag was set during the transaction (by the settings' message-call front
  // ends when a request switches the current application).
  void addListener(TransactionListener* listener);
  void removeListener(TransactionListener* listener);
  void setHook(TransactionListener* hook);
  void setCommitHookPending();
  void setRollbackHookPending();

  // A commit whose mediators have run this many times without settling stops with
  // ExecutionError and undoes the transaction (10000 unless changed).
  void setMediatorRunLimit(size_t runs) { mediatorRunLimit_ = runs; }
  size_t mediatorRunLimit() const { return mediatorRunLimit_; }

  // What the manager holds now.
  size_t pendingChangeCount() const;
  size_t changedSettingCount() const;
  size_t queuedMediatorCount() const;

  // Called by the destructors of settings and mediators; nothing happens when the manager was
  // never created or is already gone.
  static void SettingDestroyed(Setting* setting);
  static void MediatorDestroyed(Mediator* mediator);

 private:
  TransactionManager();

  struct QueueEntry {
    Mediator* mediator;
    SettingList settings;
    uint64_t serial;
  };

  void endTransaction();
  void queue(Mediator* mediator, Setting* setting);  // state mutex held
  void runMediators(int mode);
  std::vector<Setting*> changedSnapshot() const;
  bool isChanged(Setting* setting) const;
  void undoAll();
  std::vector<TransactionListener*> listenersSnapshot();
  bool takeHookFlag(bool& flag);
  void clearHookFlags();
  void forget(Setting* setting);
  void forget(Mediator* mediator);

  DefaultMediatorGraph graph_;

  // The state of the open transaction.
  mutable std::mutex stateMutex_;
  std::list<QueueEntry> mediatorQueue_;
  uint64_t nextSerial_ = 0;
  ChangeSet changes_;
  std::set<Setting*> changedSettings_;

  TransactionListener* hook_ = nullptr;
  std::mutex listenerMutex_;
  std::vector<TransactionListener*> listeners_;

  // Signalled while a transaction is open.
  Sys::Event inProgress_{false, false};
  mutable std::mutex transactionMutex_;
  std::condition_variable transactionEnded_;
  bool open_ = false;
  std::thread::id owner_;

  std::mutex flagMutex_;
  bool rollbackHookPending_ = false;
  bool commitHookPending_ = false;

  size_t mediatorRunLimit_ = 10000;
};

// The handle of one transaction: begins it, and commits or rolls it back once.
class Transaction {
 public:
  Transaction();
  // Rolls back a transaction that was neither committed nor rolled back; errors are swallowed.
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  void commit(int mode = 0);
  void rollback();

 private:
  TransactionManager* manager_;
};

}  // namespace Kdl::Common

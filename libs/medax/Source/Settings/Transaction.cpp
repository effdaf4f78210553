/*
 * Runs transactions over settings, one at a time across threads. A submitted change is recorded
 * and queues the mediators that take the setting as input; commit then checks ranges, runs
 * mediators until the queue is empty, notifies the changed settings and finally tells listeners
 * and the hook. An exception on the way to the end of the notifications undoes the changes and is
 * rethrown. stateMutex_ guards the records, the changed set and the queue, and is released around
 * calls into settings and mediators during commit. The Transaction handle opens a transaction on
 * construction and rolls it back unless it was ended before.
 */
#include "Settings/Transaction.h"

#include <algorithm>

#include "Common/Exception.h"
#include "Runtime/Format.h"
#include "Settings/Setting.h"

namespace Kdl::Common {
namespace {

// Lets the static destruction calls find the manager, or do nothing once it is gone.
std::atomic<TransactionManager*> liveManager{nullptr};

// Queues each mediator of the setting's input edges with the setting.
class QueueMediatorFunctor : public MediatorGraph::EdgeFunctor {
 public:
  explicit QueueMediatorFunctor(std::function<void(Mediator*, Setting*)> queue)
      : queue_(std::move(queue)) {}
  void operator()(Setting* setting, Mediator* mediator) override { queue_(mediator, setting); }

 private:
  std::function<void(Mediator*, Setting*)> queue_;
};

}  // namespace

TransactionManager::TransactionManager() {
  liveManager.store(this);
}

TransactionManager::~TransactionManager() {
  liveManager.store(nullptr);
}

void TransactionManager::SettingDestroyed(Setting* setting) {
  if (TransactionManager* m = liveManager.load()) m->forget(setting);
}

void TransactionManager::MediatorDestroyed(Mediator* mediator) {
  if (TransactionManager* m = liveManager.load()) m->forget(mediator);
}

// ---- beginning and end

void TransactionManager::beginTransaction() {
  std::unique_lock lock(transactionMutex_);
  // Waiting here would block forever, as only this thread's own transaction could end the wait.
  // Other threads queue up below.
  if (open_ && owner_ == std::this_thread::get_id()) throw TransactionAlreadyInProgressError();
  transactionEnded_.wait(lock, [this] { return !open_; });
  open_ = true;
  owner_ = std::this_thread::get_id();
  inProgress_.set();
}

void TransactionManager::endTransaction() {
  {
    std::lock_guard lock(transactionMutex_);
    if (!open_) return;
    open_ = false;
    owner_ = std::thread::id();
    inProgress_.reset();
  }
  transactionEnded_.notify_all();
}

bool TransactionManager::isTransactionOpen() const {
  std::lock_guard lock(transactionMutex_);
  return open_;
}

// ---- submitting

void TransactionManager::queue(Mediator* mediator, Setting* setting) {
  // The caller holds stateMutex_. A mediator has at most one entry; a setting changed again moves
  // to the back of its list, so the list runs in order of latest change.
  auto entry = std::find_if(mediatorQueue_.begin(), mediatorQueue_.end(),
                            [mediator](const QueueEntry& e) { return e.mediator == mediator; });
  if (entry == mediatorQueue_.end()) {
    mediatorQueue_.push_back({mediator, {setting}, nextSerial_++});
    return;
  }
  SettingList& list = entry->settings;
  list.erase(std::remove(list.begin(), list.end(), setting), list.end());
  list.push_back(setting);
}

void TransactionManager::submit(Setting* setting, std::unique_ptr<Change> change) {
  std::lock_guard lock(stateMutex_);
  changes_.add(setting, std::move(change));
  QueueMediatorFunctor functor([this](Mediator* m, Setting* s) { queue(m, s); });
  graph_.forEachMediatorOf(setting, functor);
  changedSettings_.insert(setting);
}

// ---- forgetting what goes

void TransactionManager::forget(Setting* setting) {
  {
    std::lock_guard lock(stateMutex_);
    changes_.erase(setting);
    changedSettings_.erase(setting);
    for (auto entry = mediatorQueue_.begin(); entry != mediatorQueue_.end();) {
      SettingList& list = entry->settings;
      list.erase(std::remove(list.begin(), list.end(), setting), list.end());
      entry = list.empty() ? mediatorQueue_.erase(entry) : std::next(entry);
    }
  }
  graph_.removeSetting(setting);
}

void TransactionManager::forget(Mediator* mediator) {
  // The edges go first: with the queue purged first, a submit in between could queue the mediator
  // again.
  graph_.removeInputsOf(mediator);
  std::lock_guard lock(stateMutex_);
  mediatorQueue_.remove_if([mediator](const QueueEntry& e) { return e.mediator == mediator; });
}

// ---- commit and roll-back

std::vector<Setting*> TransactionManager::changedSnapshot() const {
  std::lock_guard lock(stateMutex_);
  return {changedSettings_.begin(), changedSettings_.end()};
}

bool TransactionManager::isChanged(Setting* setting) const {
  std::lock_guard lock(stateMutex_);
  return changedSettings_.count(setting) != 0;
}

void TransactionManager::runMediators(int mode) {
  size_t runs = 0;
  for (;;) {
    Mediator* mediator;
    SettingList settings;
    uint64_t serial;
    {
      std::lock_guard lock(stateMutex_);
      if (mediatorQueue_.empty()) return;
      const QueueEntry& front = mediatorQueue_.front();
      mediator = front.mediator;
      settings = front.settings;
      serial = front.serial;
    }
    if (++runs > mediatorRunLimit_)
      throw ExecutionError(
          Sys::FormatString("Mediators did not settle after %zu runs.", mediatorRunLimit_));
    // The entry stays queued during the run, so settings submitted for this same mediator join it
    // and are removed with it. Removal goes by serial: if the entry vanished and the mediator was
    // queued anew, the new entry survives.
    mediator->mediate(settings, mode);
    std::lock_guard lock(stateMutex_);
    mediatorQueue_.remove_if([serial](const QueueEntry& e) { return e.serial == serial; });
  }
}

void TransactionManager::undoAll() {
  std::lock_guard lock(stateMutex_);
  mediatorQueue_.clear();
  changes_.apply();
  changedSettings_.clear();
}

std::vector<TransactionListener*> TransactionManager::listenersSnapshot() {
  std::lock_guard lock(listenerMutex_);
  return listeners_;
}

// Reads the flag without resetting it; clearHookFlags resets both flags together.
bool TransactionManager::takeHookFlag(bool& flag) {
  std::lock_guard lock(flagMutex_);
  return flag;
}

void TransactionManager::clearHookFlags() {
  std::lock_guard lock(flagMutex_);
  rollbackHookPending_ = false;
  commitHookPending_ = false;
}

void TransactionManager::commit(int mode) {
  try {
    for (Setting* s : changedSnapshot())
      if (isChanged(s) && s->rangeChecked) s->checkRange(mode);

    runMediators(mode);

    for (Setting* s : changedSnapshot()) {
      if (isChanged(s) && !s->isValid()) {
        s->checkRange(0);
        std::lock_guard lock(stateMutex_);
        mediatorQueue_.clear();  // mediators queued by the clamp do not run
      }
    }

    std::vector<Setting*> notified;
    {
      std::lock_guard lock(stateMutex_);
      // The change records outlive this set until the notifications are done, so that a throwing
      // notify can still be undone.
      changedSettings_.clear();
      notified = changes_.settings();
    }
    for (Setting* s : notified) {
      bool stillThere;
      {
        std::lock_guard lock(stateMutex_);
        // An earlier notify may have destroyed this setting; forget then removed its records, and
        // the pointer must not be used.
        stillThere = changes_.contains(s);
      }
      if (stillThere) s->notify();
    }
    std::lock_guard lock(stateMutex_);
    changes_.clear();
  } catch (...) {
    const bool hookPending = takeHookFlag(commitHookPending_);
    try {
      // A failure while undoing is swallowed so that the first exception reaches the caller.
      undoAll();
    } catch (...) {
    }
    if (hookPending) clearHookFlags();
    endTransaction();
    throw;
  }

  // The changes are final by now, but the transaction is still open: a listener that begins
  // another on the owning thread gets an exception.
  for (TransactionListener* l : listenersSnapshot()) l->committed();
  if (takeHookFlag(commitHookPending_)) {
    if (hook_) hook_->committed();
    clearHookFlags();
  }
  endTransaction();
}

void TransactionManager::rollback() {
  try {
    undoAll();
    for (TransactionListener* l : listenersSnapshot()) l->rolledBack();
    if (takeHookFlag(rollbackHookPending_)) {
      if (hook_) hook_->rolledBack();
      clearHookFlags();
    }
  } catch (...) {
    if (takeHookFlag(rollbackHookPending_)) clearHookFlags();
    endTransaction();
    throw;
  }
  endTransaction();
}

// ---- listeners, hook, counts

void TransactionManager::addListener(TransactionListener* listener) {
  std::lock_guard lock(listenerMutex_);
  listeners_.push_back(listener);
}

void TransactionManager::removeListener(TransactionListener* listener) {
  std::lock_guard lock(listenerMutex_);
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void TransactionManager::setHook(TransactionListener* hook) {
  hook_ = hook;
}

void TransactionManager::setCommitHookPending() {
  std::lock_guard lock(flagMutex_);
  commitHookPending_ = true;
}

void TransactionManager::setRollbackHookPending() {
  std::lock_guard lock(flagMutex_);
  rollbackHookPending_ = true;
}

size_t TransactionManager::pendingChangeCount() const {
  std::lock_guard lock(stateMutex_);
  return changes_.recordCount();
}

size_t TransactionManager::changedSettingCount() const {
  std::lock_guard lock(stateMutex_);
  return changedSettings_.size();
}

size_t TransactionManager::queuedMediatorCount() const {
  std::lock_guard lock(stateMutex_);
  return mediatorQueue_.size();
}

// ---- the handle

Transaction::Transaction() : manager_(TransactionManager::instance()) {
  // If this throws for a nested transaction, the destructor does not run, so the outer transaction
  // stays open.
  manager_->beginTransaction();
}

Transaction::~Transaction() {
  if (!manager_) return;
  try {
    rollback();
  } catch (...) {
  }
}

void Transaction::commit(int mode) {
  TransactionManager* m = manager_;
  // Cleared before the call, so the handle is spent even if commit throws, and the destructor does
  // not roll back a second time.
  manager_ = nullptr;
  if (!m) throw InvalidTransactionError("Can not commit an invalid Transaction.");
  m->commit(mode);
}

void Transaction::rollback() {
  TransactionManager* m = manager_;
  manager_ = nullptr;
  if (!m) throw InvalidTransactionError("Can not roll back an invalid Transaction.");
  m->rollback();
}

}  // namespace Kdl::Common

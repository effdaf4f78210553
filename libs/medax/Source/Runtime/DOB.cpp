#include "Runtime/DOB.h"

#include <atomic>
#include <cstring>
#include <optional>

#include "Runtime/Format.h"
#include "Runtime/Handle.h"
#include "Runtime/TraceLine.h"

namespace Sys {
namespace {

std::atomic<int64_t> lockWaitMs{3000};

// Holds a named in-process mutex for one scope.
class HoldNamed {
 public:
  explicit HoldNamed(const std::string& name)
      : handle_(CreateNamedMutexHandle(name)), mutex_(handle_.mutex()) {
    mutex_->wait(kInfinite);
  }
  ~HoldNamed() { mutex_->release(); }
  HoldNamed(const HoldNamed&) = delete;
  HoldNamed& operator=(const HoldNamed&) = delete;

 private:
  SharedHandle handle_;
  Mutex* mutex_;
};

}  // namespace

std::chrono::milliseconds DOB::SetLockWaitInterval(std::chrono::milliseconds interval) {
  return std::chrono::milliseconds(lockWaitMs.exchange(interval.count()));
}

std::chrono::milliseconds DOB::LockWaitInterval() {
  return std::chrono::milliseconds(lockWaitMs.load());
}

std::string DOB::CIpcMutexRW::lockName() const {
  return FormatString("rwMutex_%d", owner_.id_);
}

void DOB::CIpcMutexRW::useSemaphores(std::shared_ptr<LockSemaphores> semaphores) {
  shared_ = std::move(semaphores);
  semaphores_ = shared_ ? shared_.get() : &own_;
}

void DOB::CIpcMutexRW::wait(LockSemaphore& semaphore, const char* timeoutFormat) {
  for (int counter = 0; !semaphore.acquire(LockWaitInterval()); ++counter)
    WriteTraceLine(FormatString(timeoutFormat, owner_.name_.c_str(), counter));
}

void DOB::CIpcMutexRW::Lock_DataRead() {
  static const char* const kLine = "DOB[%s]::CIpcMutexRW::Lock_DataRead(): Timeout %d\n";
  wait(semaphores_->read, kLine);
  Header* header = owner_.header();
  if (++header->readersCount == 1) wait(semaphores_->write, kLine);
  semaphores_->read.release();
}

void DOB::CIpcMutexRW::Unlock_DataRead() {
  wait(semaphores_->read, "DOB[%s]::CIpcMutexRW::Unlock_DataRead(): Timeout %d\n");
  Header* header = owner_.header();
  if (header->readersCount > 0 && --header->readersCount == 0) semaphores_->write.release();
  semaphores_->read.release();
}

void DOB::CIpcMutexRW::Lock_DataWrite() {
  wait(semaphores_->write, "DOB[%s]::CIpcMutexRW::Lock_DataWrite(): Lock_DataWrite timeout %d\n");
}

void DOB::CIpcMutexRW::Unlock_DataWrite() {
  semaphores_->write.release();
}

DOB::DOB(const std::string& name, int32_t id, Header*& header)
    : InstanceTracked("DOB"), name_(name), id_(id), header_(&header) {}

DOB::~DOB() = default;

void DOB::ScopedReadLock::lock() {
  if (locked_) return;
  try {
    object_.lockRead();
    locked_ = true;
  } catch (...) {
    // The reader goes on without the lock, as it would after a failed wait.
  }
}

void DOB::ScopedReadLock::unlock() {
  if (!locked_) return;
  locked_ = false;
  try {
    object_.unlockRead();
  } catch (...) {
    // Nothing to undo: the lock is given up either way.
  }
}

void DOB::lockWrite() {
  rwMutex_.Lock_DataWrite();
}
void DOB::unlockWrite() {
  rwMutex_.Unlock_DataWrite();
}
void DOB::lockRead() {
  rwMutex_.Lock_DataRead();
}
void DOB::unlockRead() {
  rwMutex_.Unlock_DataRead();
}

IPC_VARIANT DOB::toIpcVariant() const {
  throw NoIpcVariant();
}

const std::string& DOB::name() const {
  return name_;
}

SmallDOB::SmallDOB(const std::string& name) : DOB(name, 0, headerPointer_) {}

LargeDOB::LargeDOB(const std::string& name, int32_t id, uint32_t dataSize, bool shared)
    : DOB(name, id, headerPointer_), shared_(shared), dataSize_(dataSize) {
  // Only a shared block can meet another object's construction or destruction.
  std::optional<HoldNamed> hold;
  if (shared) hold.emplace(FormatString("LargeDOB_constructor_mutex_%d", id));
  const size_t total = size_t{dataSize} + sizeof(Header);
  if (total > UINT32_MAX) throw Exception("Data object too large: " + name);
  if (shared) {
    try {
      block_ = OpenSharedBlock(FormatString("mmf_%d", id), total);
    } catch (const std::runtime_error& e) {
      throw Exception(e.what());
    }
    rwMutex().useSemaphores(block_->sharedSemaphores());
  } else {
    block_ = AllocateHeapBlock(total);
  }
  headerPointer_ = reinterpret_cast<Header*>(block_->address());
  data_ = block_->address() + sizeof(Header);
  if (block_->created()) {
    headerPointer_->totalSize = static_cast<uint32_t>(total);
    headerPointer_->referenceCount = 1;
    headerPointer_->readersCount = 0;
  } else {
    ++headerPointer_->referenceCount;
  }
}

LargeDOB::~LargeDOB() {
  try {
    if (shared_) {
      HoldNamed hold(FormatString("LargeDOB_destructor_mutex_%d", id()));
      // A joining constructor must not find a block that is about to lose its name.
      HoldNamed holdCreation(FormatString("LargeDOB_constructor_mutex_%d", id()));
      const bool last = --headerPointer_->referenceCount == 0;
      block_->close(last);
    } else {
      --headerPointer_->referenceCount;
    }
  } catch (...) {
  }
  block_.reset();
  headerPointer_ = nullptr;
  data_ = nullptr;
}

}  // namespace Sys

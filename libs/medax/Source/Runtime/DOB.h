// Data objects: named, change-notifying holders of one block of measurement data, guarded by a
// readers-writer lock.
//
// A data class over a storage record becomes a data object like this:
//
//   class SpectrumDOB : public Sys::LargeDOB, public SpectrumData {
//    public:
//     explicit SpectrumDOB(const std::string& name)
//         : LargeDOB(name, 0, sizeof(SpectrumRecord), false),
//           SpectrumData(static_cast<SpectrumRecord*>(data())) {}
//     void reset() override { SpectrumData::reset(); }
//     std::string typeName() const override { return "HVMSpectrumDOB"; }
//   };
//
// The block starts zero-filled and belongs to the LargeDOB. Users that share an object between
// threads bracket reads with lockRead/unlockRead and changes with lockWrite/unlockWrite; the
// locks are not re-entrant.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "Runtime/Base.h"
#include "Runtime/DataBlock.h"
#include "Runtime/IpcVariant.h"
#include "Runtime/Subject.h"
#include "Runtime/Unit.h"

namespace Sys {

class DOB : public MessageSubject, public NonCopyable, public InstanceTracked {
 public:
  // The 12 bytes at the start of every data block; the data follow at offset 12.
  struct Header {
    uint32_t totalSize;       // data size + 12
    uint32_t referenceCount;  // LargeDOB objects that opened the block
    uint32_t readersCount;    // readers inside lockRead ... unlockRead
  };
  static_assert(sizeof(Header) == 12);

  class Exception : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  class NoIpcVariant : public Exception {
   public:
    NoIpcVariant() : Exception("Cannot convert to IPC_VARIANT type.") {}
  };

  // Readers-preference readers-writer lock over two semaphores: the read semaphore guards the
  // readers count; the write semaphore is held by a writer or, together, by all readers from the
  // first one in to the last one out. Each wait gives up after the wait interval (3000 ms),
  // writes a time-out line with the object's name and a counter from 0, and waits again.
  class CIpcMutexRW {
   public:
    explicit CIpcMutexRW(DOB& owner) : owner_(owner) {}
    virtual ~CIpcMutexRW() = default;
    CIpcMutexRW(const CIpcMutexRW&) = delete;
    CIpcMutexRW& operator=(const CIpcMutexRW&) = delete;

    void Lock_DataRead();
    void Unlock_DataRead();
    void Lock_DataWrite();
    void Unlock_DataWrite();

    // "rwMutex_<id>".
    std::string lockName() const;
    // Objects that share one block share its semaphores; null goes back to the lock's own.
    void useSemaphores(std::shared_ptr<LockSemaphores> semaphores);

   private:
    void wait(LockSemaphore& semaphore, const char* timeoutFormat);

    DOB& owner_;
    LockSemaphores own_;  // a private block's (most objects): held in place
    std::shared_ptr<LockSemaphores> shared_;
    LockSemaphores* semaphores_ = &own_;
  };

  // Holds a data object's read lock for a scope, for readers that need one consistent picture
  // of the block. lock() and unlock() swallow what the object's lock operations raise (the lock
  // then counts as not taken); the destructor unlocks.
  class ScopedReadLock {
   public:
    explicit ScopedReadLock(DOB& object) : object_(object) {}
    ~ScopedReadLock() { unlock(); }
    ScopedReadLock(const ScopedReadLock&) = delete;
    ScopedReadLock& operator=(const ScopedReadLock&) = delete;

    void lock();
    void unlock();
    bool isLocked() const { return locked_; }

   private:
    DOB& object_;
    bool locked_ = false;
  };

  // `header`: where the derived class keeps the address of its block header.
  DOB(const std::string& name, int32_t id, Header*& header);
  ~DOB() override;

  virtual void reset() = 0;
  virtual void lockWrite();
  virtual void unlockWrite();
  virtual void lockRead();
  virtual void unlockRead();
  // Raises NoIpcVariant unless the class has a variant form.
  virtual IPC_VARIANT toIpcVariant() const;
  virtual bool isShared() const = 0;
  virtual std::string typeName() const = 0;
  virtual const std::string& name() const;
  virtual bool isValueObject() const { return false; }
  virtual bool isSmallObject() const { return false; }
  virtual bool isLargeObject() const { return false; }

  int32_t id() const { return id_; }
  Header* header() const { return *header_; }
  CIpcMutexRW& rwMutex() { return rwMutex_; }

  // How long one lock wait lasts before its time-out line (3000 ms). Returns the previous value.
  static std::chrono::milliseconds SetLockWaitInterval(std::chrono::milliseconds interval);
  static std::chrono::milliseconds LockWaitInterval();

 private:
  std::string name_;
  int32_t id_;
  Header** header_;
  CIpcMutexRW rwMutex_{*this};
};

// A data object whose value lives in the derived class's fields; never shared.
class SmallDOB : public DOB {
 public:
  explicit SmallDOB(const std::string& name);

  bool isShared() const override { return false; }
  bool isSmallObject() const override { return true; }
  // The value's unit; value objects override it.
  virtual Unit::Type getUnit() const { return Unit::None; }

 private:
  Header inlineHeader_{0, 0, 0};
  Header* headerPointer_ = &inlineHeader_;
};

// A data object with a block of `dataSize` bytes after the header: private heap memory, or, when
// `shared`, the POSIX shared memory "mmf_<id>" that every object of that id on the machine joins.
class LargeDOB : public DOB {
 public:
  LargeDOB(const std::string& name, int32_t id, uint32_t dataSize, bool shared);
  ~LargeDOB() override;

  bool isShared() const override { return shared_; }
  bool isLargeObject() const override { return true; }

  // The data part (block + 12) and its size.
  void* data() const { return data_; }
  uint32_t dataSize() const { return dataSize_; }
  // True when this object created the block, false when it joined an existing shared block.
  bool createdBlock() const { return block_ && block_->created(); }

 private:
  bool shared_;
  uint32_t dataSize_;
  std::unique_ptr<DataBlock> block_;
  void* data_ = nullptr;
  Header* headerPointer_ = nullptr;
};

}  // namespace Sys

// Where a large data object keeps its block: private heap memory, or POSIX shared memory for the
// objects that ask to be shared. Both start zero-filled when this object creates them.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>

namespace Sys {

// A semaphore of count 0 or 1, initially 1. Unlike a mutex it may be released by another thread
// than the one that took it (the last reader out releases what the first reader took).
class LockSemaphore {
 public:
  // True when taken within the time.
  bool acquire(std::chrono::milliseconds timeout);
  void release();

 private:
  // 0 free, 1 taken, 2 taken and a taker may wait. A take and a release that meet no waiter are
  // one atomic step each (a data object's read lock and its release are six of them); only waiting
  // goes through the mutex and the condition.
  std::atomic<int> state_{0};
  std::mutex mutex_;
  std::condition_variable available_;
};

// The read and write semaphores of a data-object lock.
struct LockSemaphores {
  LockSemaphore read;
  LockSemaphore write;
};

class DataBlock {
 public:
  virtual ~DataBlock() = default;
  // The block's first byte (its header).
  virtual unsigned char* address() const = 0;
  // True when this object created the block; false when it joined an existing one.
  virtual bool created() const = 0;
  // The semaphores that every object of this process on this block shares; null for a private
  // block, whose object keeps its own.
  virtual std::shared_ptr<LockSemaphores> sharedSemaphores() const = 0;
  // Gives the block up; `last` when no object anywhere uses it any more (its name goes).
  virtual void close(bool last) = 0;
};

// A zero-filled block of `size` bytes on the heap. Raises std::bad_alloc.
std::unique_ptr<DataBlock> AllocateHeapBlock(size_t size);

// Memory for a large object that is made and dropped again and again (the TV result's data object):
// under AddressSanitizer, blocks of 64 kB to 2 MB are kept when freed and handed out again for the
// same size, as the heap blocks above are (DataBlock.cpp); elsewhere the heap's. Not zeroed;
// alignment 16. A class opts in with
//   static void* operator new(size_t size) { return Sys::AllocateLargeObject(size); }
//   static void operator delete(void* p, size_t size) noexcept { Sys::FreeLargeObject(p, size); }
void* AllocateLargeObject(size_t size);
// size: the size given to AllocateLargeObject.
void FreeLargeObject(void* memory, size_t size) noexcept;

// The shared block of that name (without the leading '/'): joined when it exists, otherwise
// created with `size` zero bytes. Raises std::runtime_error when it cannot be opened or mapped,
// or when an existing block is smaller than `size`.
std::unique_ptr<DataBlock> OpenSharedBlock(const std::string& name, size_t size);

}  // namespace Sys

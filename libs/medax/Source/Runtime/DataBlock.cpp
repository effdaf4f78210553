#include "Runtime/DataBlock.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <stdexcept>
#include <utility>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SYS_DATA_BLOCK_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define SYS_DATA_BLOCK_ASAN 1
#endif
#ifdef SYS_DATA_BLOCK_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace Sys {

bool LockSemaphore::acquire(std::chrono::milliseconds timeout) {
  // A free semaphore is taken without the mutex and without reading the clock for a deadline.
  int expected = 0;
  if (state_.compare_exchange_strong(expected, 1, std::memory_order_acquire)) return true;
  std::unique_lock lock(mutex_);
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // Marked as waited for before the wait: a release from now on notifies, and it takes the
    // mutex to do so, which this taker holds until it waits. Taken marked so too, as others may
    // wait as well; the release that follows then notifies once in vain.
    if (state_.exchange(2, std::memory_order_acquire) == 0) return true;
    if (available_.wait_until(lock, deadline) == std::cv_status::timeout)
      return state_.exchange(2, std::memory_order_acquire) == 0;
  }
}

void LockSemaphore::release() {
  if (state_.exchange(0, std::memory_order_release) != 2) return;
  std::lock_guard lock(mutex_);
  available_.notify_one();
}

namespace {

// Under AddressSanitizer, large blocks dropped and made again (a TV result's 754 kB block and its
// 277 kB object, once per dataset read) are kept in a few slots and handed out again for the same
// size: its allocator maps a block of that size afresh each time, and its pages are faulted in one
// by one. A kept block is poisoned, so a use after its drop is still reported. Elsewhere the heap
// reuses such blocks itself, and blocks held back from it changed where it put others (an 830 kB
// buffer made after a dataset load was at times faulted in afresh for every read): nothing is kept.
class KeptBlocks {
 public:
  static bool Keeps([[maybe_unused]] size_t size) {
#ifdef SYS_DATA_BLOCK_ASAN
    return size >= kFrom && size <= kUpTo;
#else
    return false;
#endif
  }

  // A kept block of `size` bytes; null when none is kept.
  void* take(size_t size) {
    void* memory = nullptr;
    {
      std::lock_guard lock(mutex_);
      for (Slot& slot : slots_) {
        if (slot.memory && slot.size == size) {
          memory = std::exchange(slot.memory, nullptr);
          break;
        }
      }
    }
    if (memory) Unpoison(memory, size);
    return memory;
  }

  // Keeps the block, or frees it when every slot is taken.
  void keep(void* memory, size_t size) {
    Poison(memory, size);
    {
      std::lock_guard lock(mutex_);
      for (Slot& slot : slots_) {
        if (!slot.memory) {
          slot = {memory, size};
          return;
        }
      }
    }
    Unpoison(memory, size);
    std::free(memory);
  }

 private:
  static void Poison([[maybe_unused]] void* memory, [[maybe_unused]] size_t size) {
#ifdef SYS_DATA_BLOCK_ASAN
    ASAN_POISON_MEMORY_REGION(memory, size);
#endif
  }
  static void Unpoison([[maybe_unused]] void* memory, [[maybe_unused]] size_t size) {
#ifdef SYS_DATA_BLOCK_ASAN
    ASAN_UNPOISON_MEMORY_REGION(memory, size);
#endif
  }

  static constexpr size_t kFrom = size_t{64} * 1024;
  static constexpr size_t kUpTo = size_t{2} * 1024 * 1024;

  struct Slot {
    void* memory = nullptr;
    size_t size = 0;
  };
  std::mutex mutex_;
  std::array<Slot, 6> slots_;
};

// Constructed on first use and never destroyed: a block may be dropped during exit.
KeptBlocks& Kept() {
  static KeptBlocks* const kept = new KeptBlocks;
  return *kept;
}

// A zero-filled block of its own on the heap.
class HeapBlock final : public DataBlock {
 public:
  explicit HeapBlock(size_t size) : size_(size) {
    // One byte at least, so that the block has an address of its own.
    const size_t bytes = std::max<size_t>(size, 1);
    // A kept block is zeroed here, as calloc zeroes a reused heap block anyway.
    if (KeptBlocks::Keeps(bytes) && (bytes_ = static_cast<unsigned char*>(Kept().take(bytes))))
      std::memset(bytes_, 0, bytes);
    if (!bytes_) bytes_ = static_cast<unsigned char*>(std::calloc(bytes, 1));
    if (!bytes_) throw std::bad_alloc();
  }
  ~HeapBlock() override {
    if (KeptBlocks::Keeps(size_))
      Kept().keep(bytes_, size_);
    else
      std::free(bytes_);
  }
  HeapBlock(const HeapBlock&) = delete;
  HeapBlock& operator=(const HeapBlock&) = delete;

  unsigned char* address() const override { return bytes_; }
  bool created() const override { return true; }
  std::shared_ptr<LockSemaphores> sharedSemaphores() const override { return nullptr; }
  void close(bool) override {}

 private:
  size_t size_;
  unsigned char* bytes_ = nullptr;
};

// One set of semaphores per shared block name within this process.
std::shared_ptr<LockSemaphores> semaphoresFor(const std::string& name) {
  static std::mutex mutex;
  static std::map<std::string, std::weak_ptr<LockSemaphores>> byName;
  std::lock_guard guard(mutex);
  for (auto it = byName.begin(); it != byName.end();)
    it = it->second.expired() ? byName.erase(it) : std::next(it);
  auto& slot = byName[name];
  if (auto existing = slot.lock()) return existing;
  auto created = std::make_shared<LockSemaphores>();
  slot = created;
  return created;
}

std::runtime_error systemError(const std::string& what, const std::string& name) {
  return std::runtime_error(what + " shared data block " + name + ": " + std::strerror(errno));
}

class SharedBlock final : public DataBlock {
 public:
  SharedBlock(const std::string& name, size_t size) : path_("/" + name) {
    fd_ = ::shm_open(path_.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    if (fd_ >= 0) {
      created_ = true;
      if (::ftruncate(fd_, static_cast<off_t>(size)) != 0) {
        const auto error = systemError("Cannot size", name);
        ::close(fd_);
        ::shm_unlink(path_.c_str());
        throw error;
      }
      length_ = size;
    } else {
      if (errno != EEXIST) throw systemError("Cannot create", name);
      fd_ = ::shm_open(path_.c_str(), O_RDWR, 0600);
      if (fd_ < 0) throw systemError("Cannot open", name);
      struct stat st {};
      if (::fstat(fd_, &st) != 0 || static_cast<size_t>(st.st_size) < size) {
        ::close(fd_);
        throw std::runtime_error("Shared data block " + name + " is smaller than " +
                                 std::to_string(size) + " bytes");
      }
      length_ = static_cast<size_t>(st.st_size);
    }
    void* view = ::mmap(nullptr, length_, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
    if (view == MAP_FAILED) {
      const auto error = systemError("Cannot map", name);
      ::close(fd_);
      if (created_) ::shm_unlink(path_.c_str());
      throw error;
    }
    view_ = static_cast<unsigned char*>(view);
    semaphores_ = semaphoresFor(name);
  }

  ~SharedBlock() override { close(false); }

  unsigned char* address() const override { return view_; }
  bool created() const override { return created_; }
  std::shared_ptr<LockSemaphores> sharedSemaphores() const override { return semaphores_; }

  void close(bool last) override {
    if (view_) ::munmap(view_, length_);
    if (fd_ >= 0) ::close(fd_);
    if (last && fd_ >= 0) ::shm_unlink(path_.c_str());
    view_ = nullptr;
    fd_ = -1;
  }

 private:
  std::string path_;
  int fd_ = -1;
  size_t length_ = 0;
  unsigned char* view_ = nullptr;
  bool created_ = false;
  std::shared_ptr<LockSemaphores> semaphores_;
};

}  // namespace

std::unique_ptr<DataBlock> AllocateHeapBlock(size_t size) {
  return std::make_unique<HeapBlock>(size);
}

void* AllocateLargeObject(size_t size) {
  if (KeptBlocks::Keeps(size))
    if (void* memory = Kept().take(size)) return memory;
  void* memory = std::malloc(size);
  if (!memory) throw std::bad_alloc();
  return memory;
}

void FreeLargeObject(void* memory, size_t size) noexcept {
  if (!memory) return;
  if (KeptBlocks::Keeps(size))
    Kept().keep(memory, size);
  else
    std::free(memory);
}

std::unique_ptr<DataBlock> OpenSharedBlock(const std::string& name, size_t size) {
  return std::make_unique<SharedBlock>(name, size);
}

}  // namespace Sys

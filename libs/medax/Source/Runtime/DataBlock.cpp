#include "Runtime/DataBlock.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <stdexcept>

namespace Sys {

bool LockSemaphore::acquire(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  // A free semaphore is taken without reading the clock for a deadline.
  if (!free_) {
    ++waiters_;
    const bool taken = available_.wait_for(lock, timeout, [this] { return free_; });
    --waiters_;
    if (!taken) return false;
  }
  free_ = false;
  return true;
}

void LockSemaphore::release() {
  bool waited;
  {
    std::lock_guard lock(mutex_);
    free_ = true;
    waited = waiters_ > 0;
  }
  // Nobody to wake unless a taker waits (it counts itself under the mutex before waiting).
  if (waited) available_.notify_one();
}

namespace {

// The object and its zero-filled bytes in one allocation.
class HeapBlock final : public DataBlock {
 public:
  static std::unique_ptr<DataBlock> Make(size_t size) {
    static_assert(sizeof(HeapBlock) <= kBytesOffset);
    if (size > SIZE_MAX - kBytesOffset) throw std::bad_alloc();
    void* memory = std::calloc(kBytesOffset + size, 1);
    if (!memory) throw std::bad_alloc();
    return std::unique_ptr<DataBlock>(
        ::new (memory) HeapBlock(static_cast<unsigned char*>(memory) + kBytesOffset));
  }
  static void* operator new(size_t) = delete;
  static void operator delete(void* memory) { std::free(memory); }

  unsigned char* address() const override { return bytes_; }
  bool created() const override { return true; }
  std::shared_ptr<LockSemaphores> sharedSemaphores() const override { return nullptr; }
  void close(bool) override {}

 private:
  explicit HeapBlock(unsigned char* bytes) : bytes_(bytes) {}
  static constexpr size_t kBytesOffset = (sizeof(void*) * 2 + alignof(std::max_align_t) - 1) /
                                         alignof(std::max_align_t) * alignof(std::max_align_t);

  unsigned char* bytes_;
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
  return HeapBlock::Make(size);
}

std::unique_ptr<DataBlock> OpenSharedBlock(const std::string& name, size_t size) {
  return std::make_unique<SharedBlock>(name, size);
}

}  // namespace Sys

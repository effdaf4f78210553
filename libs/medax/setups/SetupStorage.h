// Where a setup places its objects (settings, steppers, rounders): one after the other in blocks
// the storage owns, so that a setup costs a few allocations rather than hundreds. Whoever makes
// an object here destroys it (its group or setup, in its destructor); the storage gives back
// only the blocks.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>

#include "Runtime/SmallBlocks.h"

namespace Kdl::Common {

class SetupStorage {
 public:
  SetupStorage() = default;
  ~SetupStorage() {
    while (blocks_) {
      Block* next = blocks_->next;
      const size_t size = blocks_->size;
      if (size == kBlock)
        Sys::SmallBlocks::FreeSpare(blocks_, size);
      else
        ::operator delete(blocks_);
      blocks_ = next;
    }
  }
  SetupStorage(const SetupStorage&) = delete;
  SetupStorage& operator=(const SetupStorage&) = delete;

  template <class T, class... A>
  T* make(A&&... args) {
    return ::new (allocate(sizeof(T), alignof(T))) T(std::forward<A>(args)...);
  }

  // Room for `size` bytes (alignment up to 16), given back with the storage.
  void* allocate(size_t size, size_t alignment) {
    constexpr size_t kHeader = (sizeof(Block) + 15) / 16 * 16;
    if (alignment > 16) throw std::bad_alloc();
    auto aligned = [&](unsigned char* p) {
      return reinterpret_cast<unsigned char*>((reinterpret_cast<uintptr_t>(p) + alignment - 1) &
                                              ~(uintptr_t{alignment} - 1));
    };
    unsigned char* place = next_ ? aligned(next_) : nullptr;
    if (!place || size > static_cast<size_t>(end_ - place)) {
      if (size > SIZE_MAX - kHeader) throw std::bad_alloc();
      const size_t blockSize = std::max(kBlock, kHeader + size);
      void* memory = blockSize == kBlock ? Sys::SmallBlocks::AllocateSpare(blockSize)
                                         : ::operator new(blockSize);
      blocks_ = ::new (memory) Block{blocks_, blockSize};
      place = static_cast<unsigned char*>(memory) + kHeader;
      end_ = static_cast<unsigned char*>(memory) + blockSize;
    }
    next_ = place + size;
    return place;
  }

 private:
  // A spectrum setup's objects, its groups with them, take some 80 KiB: one block of this size
  // holds them all, and the thread keeps the block of the last setup for the next one.
  static constexpr size_t kBlock = size_t{96} * 1024;

  struct Block {
    Block* next;
    size_t size;
  };

  Block* blocks_ = nullptr;  // the newest first
  unsigned char* next_ = nullptr;
  unsigned char* end_ = nullptr;
};

// Containers whose elements live as long as a storage: taken from it when there is one (their
// growth leaves the old room unused until the storage goes), from the heap when there is none.
template <class T>
struct StorageAllocator {
  static_assert(alignof(T) <= 16);
  using value_type = T;
  // An empty list may be moved to another storage (a setup's own lists, SettingsGroup).
  using propagate_on_container_move_assignment = std::true_type;
  explicit StorageAllocator(SetupStorage* s = nullptr) noexcept : storage(s) {}
  template <class U>
  StorageAllocator(const StorageAllocator<U>& other) noexcept  // NOLINT: rebinding
      : storage(other.storage) {}
  T* allocate(size_t n) {
    if (n > SIZE_MAX / sizeof(T)) throw std::bad_alloc();
    if (storage) return static_cast<T*>(storage->allocate(n * sizeof(T), alignof(T)));
    return static_cast<T*>(::operator new(n * sizeof(T)));
  }
  void deallocate(T* p, size_t) noexcept {
    if (!storage) ::operator delete(p);
  }
  friend bool operator==(const StorageAllocator& a, const StorageAllocator& b) {
    return a.storage == b.storage;
  }
  SetupStorage* storage;
};

}  // namespace Kdl::Common

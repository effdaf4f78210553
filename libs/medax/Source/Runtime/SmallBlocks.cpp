#include "Runtime/SmallBlocks.h"

#include <array>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SYS_SMALL_BLOCKS_DIRECT 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define SYS_SMALL_BLOCKS_DIRECT 1
#endif

namespace Sys::SmallBlocks {
namespace {

constexpr size_t kGranule = 16;
constexpr size_t kClasses = 32;  // blocks of 16 to 512 bytes

size_t ClassOf(size_t size) {
  return size == 0 ? 0 : (size - 1) / kGranule;
}

#ifndef SYS_SMALL_BLOCKS_DIRECT

// Each thread keeps up to this many bytes of freed blocks per size; more go back to the general
// heap.
constexpr size_t kKeptBytesPerClass = size_t{64} * 1024;

size_t KeptPerClass(size_t c) {
  return kKeptBytesPerClass / ((c + 1) * kGranule);
}

struct FreeBlock {
  FreeBlock* next;
};

// The freed blocks of one thread, by size class.
struct Store {
  std::array<FreeBlock*, kClasses> heads{};
  std::array<size_t, kClasses> counts{};
  void* spare = nullptr;
  size_t spareSize = 0;
  ~Store();
};

// Set once the thread's store is gone (a block freed later, while the thread ends, goes to the
// general heap). Trivially destructible, so it stays readable to the end of the thread.
thread_local bool storeGone = false;
thread_local Store store;

Store::~Store() {
  for (FreeBlock*& head : heads) {
    while (head) {
      FreeBlock* next = head->next;
      ::operator delete(head);
      head = next;
    }
  }
  ::operator delete(spare);
  spare = nullptr;
  storeGone = true;
}

#endif

}  // namespace

void* Allocate(size_t size) {
  const size_t c = ClassOf(size);
  if (c >= kClasses) return ::operator new(size);
#ifndef SYS_SMALL_BLOCKS_DIRECT
  if (!storeGone) {
    Store& s = store;
    if (FreeBlock* block = s.heads[c]) {
      s.heads[c] = block->next;
      --s.counts[c];
      return block;
    }
  }
#endif
  return ::operator new((c + 1) * kGranule);
}

void Free(void* block, size_t size) noexcept {
  if (!block) return;
#ifndef SYS_SMALL_BLOCKS_DIRECT
  const size_t c = ClassOf(size);
  if (c < kClasses && !storeGone) {
    Store& s = store;
    if (s.counts[c] < KeptPerClass(c)) {
      s.heads[c] = ::new (block) FreeBlock{s.heads[c]};
      ++s.counts[c];
      return;
    }
  }
#else
  (void)size;
#endif
  ::operator delete(block);
}

void* AllocateSpare(size_t size) {
#ifndef SYS_SMALL_BLOCKS_DIRECT
  if (!storeGone) {
    Store& s = store;
    if (s.spare && s.spareSize == size) {
      void* block = s.spare;
      s.spare = nullptr;
      return block;
    }
  }
#endif
  return ::operator new(size);
}

void FreeSpare(void* block, size_t size) noexcept {
  if (!block) return;
#ifndef SYS_SMALL_BLOCKS_DIRECT
  if (!storeGone) {
    Store& s = store;
    if (!s.spare) {
      s.spare = block;
      s.spareSize = size;
      return;
    }
  }
#else
  (void)size;
#endif
  ::operator delete(block);
}

}  // namespace Sys::SmallBlocks

#include "Runtime/SmallBlocks.h"

#include <array>
#include <cstdint>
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

// The number of blocks kept per size class, worked out once (no division per free).
constexpr auto kKeptPerClass = [] {
  std::array<uint32_t, kClasses> kept{};
  for (size_t c = 0; c < kClasses; ++c)
    kept[c] = static_cast<uint32_t>(kKeptBytesPerClass / ((c + 1) * kGranule));
  return kept;
}();

struct FreeBlock {
  FreeBlock* next;
};

enum class State : unsigned char { kUnused, kInUse, kGone };

// The freed blocks of one thread, by size class. Trivially destructible and constant-initialised,
// so reaching it costs no initialisation check; the Releaser below gives its blocks back when the
// thread ends, and it is set up by the first block kept.
struct Store {
  FreeBlock* heads[kClasses];
  uint32_t counts[kClasses];
  void* spare;
  size_t spareSize;
  State state;
};
constinit thread_local Store store{};

struct Releaser {
  bool armed = false;
  Releaser() = default;
  Releaser(const Releaser&) = delete;
  Releaser& operator=(const Releaser&) = delete;
  ~Releaser() {
    Store& s = store;
    for (FreeBlock*& head : s.heads) {
      while (head) {
        FreeBlock* next = head->next;
        ::operator delete(head);
        head = next;
      }
    }
    ::operator delete(s.spare);
    s.spare = nullptr;
    // A block freed later, while the thread ends, goes to the general heap.
    s.state = State::kGone;
  }
};
thread_local Releaser releaser;

// True when the thread's store may keep blocks: it is not gone, and its releaser is set up.
[[gnu::noinline]] bool StartUsing(Store& s) {
  if (s.state == State::kGone) return false;
  releaser.armed = true;  // constructs it, and registers its destructor, on first use
  s.state = State::kInUse;
  return true;
}

bool Keeping(Store& s) {
  return s.state == State::kInUse || StartUsing(s);
}

#endif

}  // namespace

void* Allocate(size_t size) {
  const size_t c = ClassOf(size);
  if (c >= kClasses) return ::operator new(size);
#ifndef SYS_SMALL_BLOCKS_DIRECT
  // Blocks are kept only while the store is in use, so a block found here may be taken.
  Store& s = store;
  if (FreeBlock* block = s.heads[c]) {
    s.heads[c] = block->next;
    --s.counts[c];
    return block;
  }
#endif
  return ::operator new((c + 1) * kGranule);
}

#ifndef SYS_SMALL_BLOCKS_DIRECT
namespace {

// The free when the thread's store is not in use yet (or gone, or full for this size).
[[gnu::noinline]] void FreeSlow(Store& s, void* block, size_t c) noexcept {
  if (c < kClasses && s.counts[c] < kKeptPerClass[c] && StartUsing(s)) {
    s.heads[c] = ::new (block) FreeBlock{s.heads[c]};
    ++s.counts[c];
    return;
  }
  ::operator delete(block);
}

}  // namespace
#endif

void Free(void* block, size_t size) noexcept {
  if (!block) return;
#ifndef SYS_SMALL_BLOCKS_DIRECT
  const size_t c = ClassOf(size);
  Store* const s = &store;  // the thread's store is looked up once
  if (c < kClasses && s->state == State::kInUse && s->counts[c] < kKeptPerClass[c]) {
    s->heads[c] = ::new (block) FreeBlock{s->heads[c]};
    ++s->counts[c];
    return;
  }
  FreeSlow(*s, block, c);
#else
  (void)size;
  ::operator delete(block);
#endif
}

void* AllocateSpare(size_t size) {
#ifndef SYS_SMALL_BLOCKS_DIRECT
  {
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
  {
    Store& s = store;
    if (!s.spare && Keeping(s)) {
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

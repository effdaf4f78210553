// Small heap blocks kept for reuse by the thread that frees them. Loading a dataset makes and
// drops settings, member objects and change records by the thousand; taking them from a per-thread
// list of freed blocks spares the general heap that churn. A class opts in with
//
//   static void* operator new(size_t size) { return Sys::SmallBlocks::Allocate(size); }
//   static void operator delete(void* p, size_t size) noexcept {
//     Sys::SmallBlocks::Free(p, size);
//   }
//
// Every block is an ordinary ::operator new block of its size rounded up to a multiple of 16, so
// a block may be freed on any thread. Sizes above 512 bytes pass straight to the general heap;
// each thread keeps a bounded number of blocks per size and releases them when it ends. Under
// AddressSanitizer every block goes straight to the general heap, so a use after free is caught.
#pragma once

#include <cstddef>

namespace Sys::SmallBlocks {

void* Allocate(size_t size);
// size: the size given to Allocate (what a sized operator delete receives).
void Free(void* block, size_t size) noexcept;

// One spare block per thread for storage that is made and dropped as a whole, again and again
// (the blocks a TV setup places its objects in): FreeSpare keeps the block when the thread holds
// none yet, AllocateSpare hands it out again for the same size. Alignment 16.
void* AllocateSpare(size_t size);
void FreeSpare(void* block, size_t size) noexcept;

// For containers whose storage is made and dropped as often (alignment up to 16).
template <class T>
struct Allocator {
  static_assert(alignof(T) <= 16);
  using value_type = T;
  Allocator() = default;
  template <class U>
  Allocator(const Allocator<U>&) noexcept {}  // NOLINT: rebinding, as std::allocator does
  T* allocate(size_t n) { return static_cast<T*>(Allocate(n * sizeof(T))); }
  void deallocate(T* p, size_t n) noexcept { Free(p, n * sizeof(T)); }
  friend bool operator==(const Allocator&, const Allocator&) { return true; }
};

}  // namespace Sys::SmallBlocks

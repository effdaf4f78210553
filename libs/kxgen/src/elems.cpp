#include "elems.h"

#include <kxgen/kxgen.h>
#include <platform/guard.h>

#include <bit>
#include <cstdlib>
#include <cstring>

namespace kxgen {

std::optional<uint32_t> BlockSizeFor(int64_t count, int64_t elementSize) {
  if (elementSize < 0) return std::nullopt;
  if (count <= 0) count = 1;
  const int64_t bytes = count * elementSize;  // both below 2^31: no overflow in 64 bits
  if (bytes > int64_t{kMaxBlockBytes}) return std::nullopt;
  if (bytes > 0 && std::has_single_bit(static_cast<uint64_t>(bytes))) {
    return static_cast<uint32_t>(bytes);
  }
  return static_cast<uint32_t>(std::bit_ceil(static_cast<uint64_t>(bytes > 0 ? bytes : 1)));
}

ElemsTable& ElemsTable::Instance() {
  static ElemsTable table;
  return table;
}

ElemsTable::Block* ElemsTable::Find(GenElems handle) {
  auto it = blocks_.find(handle);
  return it == blocks_.end() ? nullptr : &it->second;
}

GenElems ElemsTable::NextId() {
  // Ids are never reused while live; 0 is never an id.
  for (;;) {
    const GenElems id = next_++;
    if (id != 0 && !blocks_.contains(id)) return id;
  }
}

int16_t ElemsTable::Alloc(GenElems& handle, int32_t count, int16_t elementSize, bool keep) {
  const auto size = BlockSizeFor(count, elementSize);
  if (!size) return -1;

  std::scoped_lock lock(mutex_);
  Block* old = handle != 0 ? Find(handle) : nullptr;
  if (keep && handle != 0) {
    if (!old) return -1;
    if (old->size == *size) return 0;
    // A locked block keeps its address: it is not moved.
    if (old->locks != 0) return -1;
    void* moved = std::realloc(old->data, *size);
    if (!moved) return -1;
    old->data = static_cast<std::byte*>(moved);
    old->size = *size;
    return 0;
  }
  if (old && old->size == *size) return 0;
  if (handle != 0) {
    if (old) std::free(old->data);
    blocks_.erase(handle);
    handle = 0;
  }
  void* data = std::malloc(*size);
  if (!data) return -1;
  const GenElems id = NextId();
  blocks_.emplace(id, Block{static_cast<std::byte*>(data), *size, 0});
  handle = id;
  return 0;
}

void ElemsTable::Free(GenElems& handle) {
  if (handle == 0) return;
  std::scoped_lock lock(mutex_);
  if (Block* b = Find(handle)) {
    std::free(b->data);
    blocks_.erase(handle);
  }
  handle = 0;
}

std::byte* ElemsTable::Lock(GenElems handle, uint32_t* size) {
  std::scoped_lock lock(mutex_);
  Block* b = handle != 0 ? Find(handle) : nullptr;
  if (!b) return nullptr;
  ++b->locks;
  if (size) *size = b->size;
  return b->data;
}

void ElemsTable::Unlock(GenElems handle) {
  std::scoped_lock lock(mutex_);
  if (Block* b = Find(handle); b && b->locks > 0) --b->locks;
}

uint32_t ElemsTable::Size(GenElems handle) {
  std::scoped_lock lock(mutex_);
  Block* b = Find(handle);
  return b ? b->size : 0;
}

namespace {

// Reads or writes element `index` of type T under a short lock; false when the block cannot be
// locked or the element lies outside it.
template <class T, class F>
bool WithElement(GenElems* handle, int32_t index, F&& f) {
  if (!handle || index < 0) return false;
  BlockLock lock(*handle);
  if (!lock) return false;
  const uint64_t offset = uint64_t(index) * sizeof(T);
  if (offset + sizeof(T) > lock.size()) return false;
  f(lock.data() + offset);
  return true;
}

}  // namespace

}  // namespace kxgen

using kxgen::ElemsTable;

extern "C" {

int16_t GenElemsAlloc(GenElems* handle, int32_t count, int16_t elementSize, int16_t keep) noexcept {
  if (!handle) return -1;
  return platform::Guard(
      -1, [&] { return ElemsTable::Instance().Alloc(*handle, count, elementSize, keep != 0); });
}

int16_t GenElemsAllocDbl(GenElems* handle, int32_t count, int16_t keep) noexcept {
  return GenElemsAlloc(handle, count, 8, keep);
}

void GenElemsFree(GenElems* handle) noexcept {
  if (!handle) return;
  platform::Guard([&] { ElemsTable::Instance().Free(*handle); });
}

void* GenElemsLock(GenElems* handle) noexcept {
  if (!handle) return nullptr;
  return platform::Guard(nullptr, [&] { return ElemsTable::Instance().Lock(*handle); });
}

void GenElemsUnlock(GenElems* handle) noexcept {
  if (!handle) return;
  platform::Guard([&] { ElemsTable::Instance().Unlock(*handle); });
}

int16_t GenElemsCopy(GenElems* source, GenElems* dest, int32_t count,
                     int16_t elementSize) noexcept {
  if (!source || !dest || count < 0 || count >= int32_t{1 << 30} || elementSize < 0) return -1;
  return platform::Guard(-1, [&]() -> int16_t {
    kxgen::BlockLock from(*source);
    if (!from) return -1;
    kxgen::BlockLock to(*dest);
    if (!to) return -1;
    const uint64_t bytes = uint64_t(count) * uint64_t(elementSize);
    // Never read or write beyond either block.
    if (bytes > from.size() || bytes > to.size()) return -1;
    std::memmove(to.data(), from.data(), bytes);
    return 0;
  });
}

int32_t GenElemsLongGet(GenElems* handle, int32_t index) noexcept {
  return platform::Guard(0, [&] {
    int32_t v = 0;
    kxgen::WithElement<int32_t>(handle, index, [&](std::byte* p) { std::memcpy(&v, p, 4); });
    return v;
  });
}

void GenElemsLongSet(GenElems* handle, int32_t index, int32_t value) noexcept {
  platform::Guard([&] {
    kxgen::WithElement<int32_t>(handle, index, [&](std::byte* p) { std::memcpy(p, &value, 4); });
  });
}

double GenElemsDblGet(GenElems* handle, int32_t index) noexcept {
  return platform::Guard(0.0, [&] {
    double v = 0.0;
    kxgen::WithElement<double>(handle, index, [&](std::byte* p) { std::memcpy(&v, p, 8); });
    return v;
  });
}

void GenElemsDblSet(GenElems* handle, int32_t index, double value) noexcept {
  platform::Guard([&] {
    kxgen::WithElement<double>(handle, index, [&](std::byte* p) { std::memcpy(p, &value, 8); });
  });
}

}  // extern "C"

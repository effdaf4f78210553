// Elements blocks: a process-wide table of movable blocks behind 32-bit handles.
#pragma once

#include <kxgen/kxgen.h>

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace kxgen {

inline constexpr uint32_t kMaxBlockBytes = 1u << 30;

// The block size for count elements of elementSize bytes: max(count, 1) x elementSize rounded up
// to a power of two; nothing when that exceeds 2^30 bytes or the element size is negative.
std::optional<uint32_t> BlockSizeFor(int64_t count, int64_t elementSize);

class ElemsTable {
 public:
  static ElemsTable& Instance();

  // 0 success, -1 failure; see GenElemsAlloc.
  int16_t Alloc(GenElems& handle, int32_t count, int16_t elementSize, bool keep);
  void Free(GenElems& handle);
  // Locks the block; nullptr when there is none. Each lock needs one Unlock.
  std::byte* Lock(GenElems handle, uint32_t* size = nullptr);
  void Unlock(GenElems handle);
  // Size in bytes, 0 when there is no such block.
  uint32_t Size(GenElems handle);

 private:
  struct Block {
    std::byte* data = nullptr;
    uint32_t size = 0;
    uint32_t locks = 0;
  };
  Block* Find(GenElems handle);
  GenElems NextId();

  std::mutex mutex_;
  std::unordered_map<GenElems, Block> blocks_;
  GenElems next_ = 1;
};

// Holds one lock on a block for a scope.
class BlockLock {
 public:
  explicit BlockLock(GenElems handle)
      : handle_(handle), data_(ElemsTable::Instance().Lock(handle, &size_)) {}
  ~BlockLock() {
    if (data_) ElemsTable::Instance().Unlock(handle_);
  }
  BlockLock(const BlockLock&) = delete;
  BlockLock& operator=(const BlockLock&) = delete;

  explicit operator bool() const { return data_ != nullptr; }
  std::byte* data() const { return data_; }
  uint32_t size() const { return size_; }

 private:
  GenElems handle_;
  uint32_t size_ = 0;
  std::byte* data_;
};

}  // namespace kxgen

/*
 * Moves messages into and out of two kinds of shared block: a ring of slots and a single side
 * block. A sender fills the slot at the write index and advances that index last; a receiver
 * copies the slot at the read index, clears it and steps on. The side block holds one message and
 * is guarded by its pending byte instead of an index. Locking and waking the other end are left to
 * the callers.
 */
#include "ipc/RingLayout.h"

#include <atomic>
#include <cstring>

namespace Kdl::Common::Ring {

namespace {

// Shared words are read and written once each, as whole words.
uint32_t Load(const unsigned char* at) {
  uint32_t v;
  std::memcpy(&v, at, sizeof v);
  std::atomic_thread_fence(std::memory_order_acquire);
  return v;
}

// The fence stands before the copy so that the bytes of a slot are ordered ahead of the index that
// publishes them; it pairs with the acquire fence in Load.
void Store(unsigned char* at, uint32_t v) {
  std::atomic_thread_fence(std::memory_order_release);
  std::memcpy(at, &v, sizeof v);
}

// Does no range check, so callers test i first. Slot 399 starts at 89,384 and ends at 89,608,
// exactly the ring size.
unsigned char* Slot(unsigned char* ring, uint32_t i) {
  return ring + kSlotsOffset + i * kSlotSize;
}

}  // namespace

bool PutSlot(unsigned char* ring, uint32_t type, bool control, const void* payload, size_t length) {
  const uint32_t at = Load(ring);
  if (at >= kSlotCount || length > kPayloadMax) return false;
  unsigned char* slot = Slot(ring, at);
  Store(slot, type);
  slot[5] = control ? 1 : 0;
  Store(slot + 8, 0);
  if (length) std::memcpy(slot + 12, payload, length);
  Store(slot + 212, static_cast<uint32_t>(length));
  Store(slot + 216, 0);
  Store(slot + 220, 0);
  slot[4] = 1;
  // Must stay the last write, since the new index hands the slot over. From 399 it becomes 400 %
  // 400 = 0.
  Store(ring, (at + 1) % kSlotCount);
  return true;
}

// Does not test the filled byte, so the caller must already know that a message is waiting.
std::optional<Message> TakeSlot(unsigned char* ring) {
  const uint32_t at = Load(ring + 4);
  if (at >= kSlotCount) {
    Store(ring + 4, 0);
    return std::nullopt;
  }
  unsigned char* slot = Slot(ring, at);
  // Held in a local because the other process could change the shared word between the check and
  // the copy.
  const uint32_t length = Load(slot + 212);
  std::optional<Message> taken;
  if (length <= kPayloadMax) {
    Message m;
    m.type = Load(slot);
    m.control = slot[5] != 0;
    m.synchronous = false;
    m.payload.assign(slot + 12, slot + 12 + length);
    taken = std::move(m);
  }
  // Reached for a dropped slot too, so one bad length cannot hold up the messages behind it.
  slot[4] = 0;
  Store(ring + 4, (at + 1) % kSlotCount);
  return taken;
}

bool PutSide(unsigned char* block, uint32_t type, bool control, const void* payload,
             size_t length) {
  if (length > kSidePayloadMax) return false;
  Store(block + 4, type);
  block[8] = 1;
  block[9] = control ? 1 : 0;
  Store(block + 12, 1);
  Store(block + 16, 0);
  Store(block + 20, static_cast<uint32_t>(length));
  if (length) std::memcpy(block + kSidePayloadOffset, payload, length);
  return true;
}

std::optional<Message> TakeSide(unsigned char* block) {
  if (block[0] == 0) return std::nullopt;
  const uint32_t length = Load(block + 20);
  std::optional<Message> taken;
  if (length <= kSidePayloadMax) {
    Message m;
    m.type = Load(block + 4);
    m.control = block[9] != 0;
    m.synchronous = true;
    m.payload.assign(block + kSidePayloadOffset, block + kSidePayloadOffset + length);
    taken = std::move(m);
  }
  // Cleared after the payload is copied, because a cleared byte marks the block as free for the
  // next message.
  block[0] = 0;
  return taken;
}

bool IsValidClientName(std::u16string_view name) {
  if (name.empty() || name.size() > kClientNameMax) return false;
  for (char16_t c : name) {
    const bool ok = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
                    (c >= u'0' && c <= u'9') || c == u'_' || c == u'-';
    if (!ok) return false;
  }
  return true;
}

}  // namespace Kdl::Common::Ring

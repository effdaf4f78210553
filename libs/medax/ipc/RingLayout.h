// The byte layout of a message channel in shared memory, and the checked reading and writing of
// its slots. Both ends of a channel map the same blocks, so everything read from them comes from
// another process and is checked before use: an index at or above 400 or a length above the
// block's payload size drops the slot; the fields are read once into local copies.
//
// Ring block (little-endian): 0 write index, 4 read index, 8 + 224 * i slot i (i below 400).
// Slot: 0 type, 4 filled, 5 control flag, 8 synchronous flag (0), 12 payload (200 bytes),
// 212 payload length, 216 and 220 reserved.
// Side block: 0 pending, 4 type, 8 filled, 9 control flag, 12 synchronous flag (1), 16 the
// sender's payload address (not used), 20 payload length, 24 eight bytes, 32 payload (10,000).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Kdl::Common::Ring {

inline constexpr uint32_t kSlotCount = 400;
inline constexpr size_t kSlotSize = 224;
inline constexpr size_t kSlotsOffset = 8;
inline constexpr size_t kRingSize = kSlotsOffset + kSlotCount * kSlotSize;  // 89,608
inline constexpr size_t kPayloadMax = 200;
inline constexpr size_t kSidePayloadOffset = 32;
inline constexpr size_t kSidePayloadMax = 10000;
inline constexpr size_t kSideSize = kSidePayloadOffset + kSidePayloadMax + 4;  // 10,036
// A channel name has at most 45 characters; with the router name "Instrument" and "_" a client
// name at most 34.
inline constexpr size_t kClientNameMax = 34;

struct Message {
  uint32_t type = 0;
  bool control = false;
  bool synchronous = false;
  std::vector<unsigned char> payload;
};

// Fills the slot at the write index and advances it (wrapping from 400 to 0). False, and nothing
// written, for a payload above 200 bytes or a write index at or above 400.
bool PutSlot(unsigned char* ring, uint32_t type, bool control, const void* payload, size_t length);
// Takes the slot at the read index: clears its filled byte and advances the index. A read index
// at or above 400 is set to 0 and nothing is taken; a slot whose length is above 200 is dropped
// (cleared and passed) and nothing is returned.
std::optional<Message> TakeSlot(unsigned char* ring);

// Writes the synchronous message into the side block (pending is the caller's, under its lock).
bool PutSide(unsigned char* block, uint32_t type, bool control, const void* payload, size_t length);
// Reads the side block's message when pending is set and clears pending; a length above 10,000
// drops it.
std::optional<Message> TakeSide(unsigned char* block);

// 1 to 34 characters of A-Z, a-z, 0-9, "_" and "-".
bool IsValidClientName(std::u16string_view name);

}  // namespace Kdl::Common::Ring

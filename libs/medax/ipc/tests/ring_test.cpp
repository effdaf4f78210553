// The checked slot reader and writer of the shared-memory channel, on blocks in plain memory.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ipc/RingLayout.h"

namespace {
namespace ring_test {

namespace {

namespace Ring = Kdl::Common::Ring;
using Block = std::vector<unsigned char>;

uint32_t WordOf(const Block& b, size_t at) {
  uint32_t v;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}
void SetWord(Block& b, size_t at, uint32_t v) {
  std::memcpy(b.data() + at, &v, 4);
}

TEST(RingLayout, SizesOfTheBlocks) {
  EXPECT_EQ(Ring::kRingSize, 89608u);
  EXPECT_EQ(Ring::kSideSize, 10036u);
}

TEST(RingLayout, SlotsGoRoundInOrderAndWrapAt400) {
  Block ring(Ring::kRingSize);
  SetWord(ring, 0, 398);
  SetWord(ring, 4, 398);
  for (uint32_t k = 0; k < 3; ++k) {
    const uint32_t value = 100 + k;
    ASSERT_TRUE(Ring::PutSlot(ring.data(), k, k == 1, &value, sizeof value));
  }
  EXPECT_EQ(WordOf(ring, 0), 1u);
  const size_t slot398 = 8 + 398 * 224;
  EXPECT_EQ(ring[slot398 + 4], 1);  // filled
  EXPECT_EQ(WordOf(ring, slot398 + 212), 4u);
  EXPECT_EQ(WordOf(ring, slot398 + 12), 100u);
  for (uint32_t k = 0; k < 3; ++k) {
    const auto m = Ring::TakeSlot(ring.data());
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->type, k);
    EXPECT_EQ(m->control, k == 1);
    EXPECT_FALSE(m->synchronous);
    ASSERT_EQ(m->payload.size(), 4u);
    EXPECT_EQ(m->payload[0], 100 + k);
  }
  EXPECT_EQ(WordOf(ring, 4), 1u);
  EXPECT_EQ(ring[slot398 + 4], 0);  // taken
}

TEST(RingLayout, WhatAnotherProcessLeftIsChecked) {
  Block ring(Ring::kRingSize);
  // A read index beyond the ring: nothing taken, the index starts over.
  SetWord(ring, 4, 400);
  EXPECT_FALSE(Ring::TakeSlot(ring.data()).has_value());
  EXPECT_EQ(WordOf(ring, 4), 0u);
  // A length beyond the payload: the slot is dropped and passed.
  SetWord(ring, 8 + 212, 201);
  ring[8 + 4] = 1;
  EXPECT_FALSE(Ring::TakeSlot(ring.data()).has_value());
  EXPECT_EQ(WordOf(ring, 4), 1u);
  EXPECT_EQ(ring[8 + 4], 0);
  // A length of exactly 200 is whole.
  SetWord(ring, 8 + 224 + 212, 200);
  const auto m = Ring::TakeSlot(ring.data());
  ASSERT_TRUE(m.has_value());
  EXPECT_EQ(m->payload.size(), 200u);
  // The writer refuses a write index beyond the ring and a payload above 200 bytes.
  unsigned char big[201] = {};
  EXPECT_FALSE(Ring::PutSlot(ring.data(), 0, false, big, 201));
  SetWord(ring, 0, 1000);
  EXPECT_FALSE(Ring::PutSlot(ring.data(), 0, false, big, 4));
}

TEST(RingLayout, SideBlock) {
  Block side(Ring::kSideSize);
  EXPECT_FALSE(Ring::TakeSide(side.data()).has_value());  // nothing pending
  const std::string reply(10000, 'r');
  ASSERT_TRUE(Ring::PutSide(side.data(), 2, true, reply.data(), reply.size()));
  EXPECT_FALSE(Ring::PutSide(side.data(), 2, true, reply.data(), 10001));
  side[0] = 1;
  auto m = Ring::TakeSide(side.data());
  ASSERT_TRUE(m.has_value());
  EXPECT_EQ(m->type, 2u);
  EXPECT_TRUE(m->control);
  EXPECT_TRUE(m->synchronous);
  EXPECT_EQ(m->payload.size(), 10000u);
  EXPECT_EQ(side[0], 0);

  SetWord(side, 20, 10001);
  side[0] = 1;
  EXPECT_FALSE(Ring::TakeSide(side.data()).has_value());
  EXPECT_EQ(side[0], 0);
}

TEST(RingLayout, ClientNames) {
  EXPECT_TRUE(Ring::IsValidClientName(u"P1"));
  EXPECT_TRUE(Ring::IsValidClientName(u"peer_2-A"));
  EXPECT_TRUE(Ring::IsValidClientName(std::u16string(34, u'x')));
  EXPECT_FALSE(Ring::IsValidClientName(std::u16string(35, u'x')));
  EXPECT_FALSE(Ring::IsValidClientName(u""));
  EXPECT_FALSE(Ring::IsValidClientName(u"../x"));
  EXPECT_FALSE(Ring::IsValidClientName(u"a b"));
  EXPECT_FALSE(Ring::IsValidClientName(u"\u00e9"));
}

}  // namespace

}  // namespace ring_test
}  // namespace

// Decoding the first trace block's sub-header of an older-generation dataset by position.
#include <gtest/gtest.h>

#include "modules/files/plx3Trace.h"
#include "modules/files/tests/plx3_fixture.h"

namespace vdk::plx3 {
namespace {

using fixture::Bytes;
using fixture::Payload;

// A trace block as the reader keeps it (type, length, payload, checksum); with the versioned
// form the sub-version is the first payload byte and the fields start one byte later.
Bytes TraceBlock(uint8_t type, const Payload& fields, int subVersion = -1) {
  Payload p;
  const size_t start = subVersion >= 0 ? 15 : 14;  // fields start at 17 or 18 of the block
  if (subVersion >= 0) p.byte(0, static_cast<uint8_t>(subVersion));
  for (size_t k = 0; k < fields.bytes().size(); ++k) p.byte(start + k, fields.bytes()[k]);
  return fixture::Node(type, p);
}

struct TraceFixture : ::testing::Test {
  void Decode(const Bytes& block) {
    Plx3DecodeTraceInfo(info, s, block, [this](ByteView bytes) {
      allocated.emplace_back(bytes.begin(), bytes.end());
      return 77u;
    });
  }
  Plx3Settings s;
  Plx3TraceInfo info;
  std::vector<Bytes> allocated;
};

TEST(Plx3TraceHeader, WhichModesDecode) {
  struct Case {
    uint8_t mode;
    uint8_t n87a;
    bool decodes;
  };
  for (const Case& c : {Case{1, 0, true}, Case{2, 0, true}, Case{2, 5, true}, Case{2, 3, false},
                        Case{6, 0, false}, Case{9, 0, false}, Case{12, 0, true}, Case{250, 0, true},
                        Case{253, 0, false}, Case{255, 0, true}}) {
    Plx3Settings s;
    s.set(F::Mode, c.mode);
    s.set(F::N87a, c.n87a);
    EXPECT_EQ(Plx3HasTraceInfo(s), c.decodes) << int(c.mode) << " " << int(c.n87a);
  }
}

TEST_F(TraceFixture, TypeByteSubVersionAndFieldStart) {
  s.set(F::Mode, 1);
  Payload f;
  f.byte(0, 3).i16(7, 500).i16(9, -2).f64(15, 12.5);
  // 0x4C: type 12 without a sub-version, fields from 17.
  Decode(TraceBlock(0x4C, f));
  EXPECT_EQ(info.b(0), 3);
  EXPECT_EQ(info.b(1), 10);
  EXPECT_EQ(info.i(94), 500);
  EXPECT_EQ(info.i(96), -2);
  EXPECT_EQ(info.d(8), 12.5);
  // 0xCC: the sub-version at 3, fields from 18; sub-version 5 is beyond type 12's 4.
  info.clear();
  Decode(TraceBlock(0xCC, f, 4));
  EXPECT_EQ(info.d(8), 12.5);
  info.clear();
  Decode(TraceBlock(0xCC, f, 5));
  EXPECT_EQ(info.d(8), 0.0);
  EXPECT_EQ(info.b(1), 0);
  // The wrong mode decodes nothing.
  s.set(F::Mode, 3);
  Decode(TraceBlock(0x4C, f));
  EXPECT_EQ(info.b(0), 0);
}

TEST_F(TraceFixture, Type12ByMode) {
  // Mode 11 with N80a 0 ends with [0] and [1] at 0; below sub-version 3 the settings fill in.
  s.set(F::Mode, 11);
  s.set(F::RefLevel, -30.0);
  s.set(F::RfInput, 2);
  Decode(TraceBlock(0x4C, Payload().byte(0, 3).byte(2, 7).f64(24, 9.0).byte(42, 6)));
  EXPECT_EQ(std::pair(info.b(0), info.b(1)), (std::pair<uint8_t, uint8_t>(0, 0)));
  EXPECT_EQ(info.d(44), -30.0);
  EXPECT_EQ(info.b(61), 2);
  EXPECT_EQ(info.b(228), 0);
  s.set(F::N80a, 1);
  s.set(F::N115a, 1);
  Decode(TraceBlock(0xCC, Payload().byte(0, 3).byte(2, 7).f64(24, 9.0).byte(42, 6), 4));
  EXPECT_EQ(std::pair(info.b(0), info.b(1)), (std::pair<uint8_t, uint8_t>(3, 7)));
  EXPECT_EQ(info.d(44), 9.0);
  EXPECT_EQ(info.b(61), 1);  // N115a set
  EXPECT_EQ(info.b(228), 6);
}

TEST_F(TraceFixture, Type13PowerFromDbm) {
  s.set(F::Mode, 3);
  s.set(F::N29c, 4.0);
  s.set(F::N29e, 7.0);
  Decode(TraceBlock(0x0D, Payload().byte(0, 1).byte(1, 25).f32(14, 30.0f)));
  EXPECT_DOUBLE_EQ(info.d(8), 1.0);  // 30 dBm is 1 W
  EXPECT_EQ(info.b(16), 25);
  EXPECT_EQ(s.d(F::N29e), 0.0);  // [1] is 25
  EXPECT_EQ(info.d(52), 0.0);
  EXPECT_EQ(info.d(36), 4.0);
}

TEST_F(TraceFixture, Type19AddsTheShift) {
  s.set(F::Mode, 12);
  Payload f;
  f.f64(17, 2.5).f64(40 + 9, 10.0).f64(40 + 9 * 2, 1.0).f64(40 + 9 * 4, 3.0);
  Decode(TraceBlock(0xD3, f, 1));
  EXPECT_EQ(info.b(0), 1);
  // 828 and 840 are pairs 1 and 2, 864 pair 4; 888 and 900 hold only the shift.
  EXPECT_EQ(info.d(828), 12.5);
  EXPECT_EQ(info.d(840), 3.5);
  EXPECT_EQ(info.d(864), 5.5);
  EXPECT_EQ(info.d(888), 2.5);
  EXPECT_EQ(info.d(900), 2.5);
  EXPECT_EQ(info.d(980 + 16), 0.0);  // no entries below sub-version 2
}

TEST_F(TraceFixture, Type61RawAreaNeedsItsLength) {
  s.set(F::Mode, 255);
  // Sub-version 3: L = 8322 + 9 + 1 = 8332 holds the raw area from p+115.
  Payload f(8332 - 15);
  f.byte(1, 4).f64(8307, -1.5).byte(115, 0xAB).byte(115 + 8191, 0xCD);
  Decode(TraceBlock(0xFD, f, 3));
  EXPECT_EQ(info.b(368), 4);
  EXPECT_EQ(info.d(52), -1.5);
  ASSERT_EQ(allocated.size(), 1u);
  EXPECT_EQ(allocated[0].size(), 8192u);
  EXPECT_EQ(allocated[0].front(), 0xAB);
  EXPECT_EQ(allocated[0].back(), 0xCD);
  EXPECT_EQ(info.handle(), 77u);
  // Another length makes no block.
  info.clear();
  Decode(TraceBlock(0xFD, Payload(8331 - 15), 3));
  EXPECT_EQ(allocated.size(), 1u);
  EXPECT_EQ(info.handle(), 0u);
}

TEST_F(TraceFixture, ShortBlocksReadZeros) {
  s.set(F::Mode, 254);
  s.set(F::RefLevelOffset, 3.0);
  Decode(Bytes{0x3C, 0x00, 0x01, 0x05, 0x05});
  EXPECT_EQ(info.b(0), 1);
  EXPECT_EQ(info.d(52), 3.0);  // below sub-version 3 from the settings
  EXPECT_EQ(info.d(536), 0.0);
  Decode(Bytes{0x3C});
}

}  // namespace
}  // namespace vdk::plx3

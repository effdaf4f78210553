/*
 * Decodes the first trace block of an old dataset into a record addressed by byte position, and
 * tells which measurement modes carry such values. Control enters at Plx3DecodeTraceInfo, which
 * cuts out the block, reads its type and sub-version and, when these and the Mode fit, runs an
 * inline position table or a TypeNN function. Both work through a Decoder, which reads at offsets
 * from the start of the data and writes through the setters of Plx3TraceInfo. Some values that
 * lower sub-versions lack come from the settings, so those must be filled first. Positions the
 * chosen type does not write keep their contents, so a reused info needs clearing beforehand.
 */
#include "modules/files/plx3Trace.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

namespace vdk::plx3 {

// The getters answer 0 for a value that would reach past the end of the record, and the setters
// drop such a write whole, so a wrong position cannot touch neighbouring memory.
uint8_t Plx3TraceInfo::b(size_t pos) const {
  return pos < sizeof rec ? bytes()[pos] : 0;
}
int16_t Plx3TraceInfo::i(size_t pos) const {
  int16_t v = 0;
  if (pos + sizeof v <= sizeof rec) std::memcpy(&v, bytes() + pos, sizeof v);
  return v;
}
int32_t Plx3TraceInfo::l(size_t pos) const {
  int32_t v = 0;
  if (pos + sizeof v <= sizeof rec) std::memcpy(&v, bytes() + pos, sizeof v);
  return v;
}
// Copied with memcpy because doubles also sit at positions that are not multiples of 8, such as 52
// or 828, where a cast pointer could be misaligned.
double Plx3TraceInfo::d(size_t pos) const {
  double v = 0;
  if (pos + sizeof v <= sizeof rec) std::memcpy(&v, bytes() + pos, sizeof v);
  return v;
}
void Plx3TraceInfo::setB(size_t pos, uint8_t v) {
  if (pos < sizeof rec) bytes()[pos] = v;
}
void Plx3TraceInfo::setI(size_t pos, int16_t v) {
  if (pos + sizeof v <= sizeof rec) std::memcpy(bytes() + pos, &v, sizeof v);
}
void Plx3TraceInfo::setL(size_t pos, int32_t v) {
  if (pos + sizeof v <= sizeof rec) std::memcpy(bytes() + pos, &v, sizeof v);
}
void Plx3TraceInfo::setD(size_t pos, double v) {
  if (pos + sizeof v <= sizeof rec) std::memcpy(bytes() + pos, &v, sizeof v);
}

// Plx3DecodeTraceInfo does not consult this, so a caller has to ask first. Mode 253 answers false,
// although its neighbours 252 and 254 answer true.
bool Plx3HasTraceInfo(const Plx3Settings& s) {
  const uint8_t mode = s.b(F::Mode);
  switch (mode) {
    case 1:
    case 3:
    case 4:
    case 5:
    case 7:
    case 8:
    case 10:
    case 11:
    case 12:
    case 254:
    case 255:
      return true;
    case 2: {
      const uint8_t n = s.b(F::N87a);
      return n == 0 || n == 1 || n == 2 || n == 5;
    }
    default:
      return mode >= 247 && mode <= 252;
  }
}

namespace {

// A value of the sub-header into a position: b byte, i 16-bit, l 32-bit, d double, r a byte that
// becomes 1 when N115a is set.
struct Pos {
  // dst is a byte position in the record; src is an offset from the Decoder's start p_, not from
  // the start of the block.
  uint16_t dst;
  char kind;
  uint16_t src;
};

// Binds one block to the record and settings it is decoded with. Offsets count from p, so one
// position table serves both header lengths. It holds references and a view, so it must not
// outlive the caller's objects.
class Decoder {
 public:
  Decoder(Plx3TraceInfo& info, Plx3Settings& s, ByteView block, size_t p)
      : info_(info), s_(s), block_(block), p_(p) {}

  uint8_t b(size_t n) const { return PayloadByte(block_, p_ + n); }
  int16_t i(size_t n) const { return PayloadInt16(block_, p_ + n); }
  int32_t l(size_t n) const { return PayloadInt32(block_, p_ + n); }
  double d(size_t n) const { return PayloadDouble(block_, p_ + n); }
  float single(size_t n) const { return PayloadSingle(block_, p_ + n); }
  uint8_t r(size_t n) const { return s_.b(F::N115a) != 0 ? 1 : b(n); }

  void put(std::initializer_list<Pos> list) {
    for (const Pos& x : list) {
      switch (x.kind) {
        case 'b':
          info_.setB(x.dst, b(x.src));
          break;
        case 'r':
          info_.setB(x.dst, r(x.src));
          break;
        case 'i':
          info_.setI(x.dst, i(x.src));
          break;
        case 'l':
          info_.setL(x.dst, l(x.src));
          break;
        // Any other letter is taken as a double, so a mistyped kind would write 8 bytes instead of
        // failing.
        default:
          info_.setD(x.dst, d(x.src));
          break;
      }
    }
  }

  Plx3TraceInfo& info_;
  Plx3Settings& s_;

 private:
  ByteView block_;
  size_t p_;
};

// Type 12 is shared by six modes whose layouts differ, so the branch hangs on Mode and, for Mode
// 2, on N87a. The tests run in order: the last Mode 2 branch gets only what the earlier ones left,
// such as N87a 1.
void Type12(Decoder& x, uint8_t mode, uint8_t sub) {
  Plx3TraceInfo& a = x.info_;
  Plx3Settings& s = x.s_;
  const uint8_t n87 = s.b(F::N87a);
  if (mode == 1 || (mode == 2 && n87 == 0)) {
    x.put({{0, 'b', 0}, {94, 'i', 7}, {96, 'i', 9}, {8, 'd', 15}});
    a.setB(1, 10);
  } else if (mode == 2 && (n87 == 2 || n87 == 3)) {
    x.put({{0, 'b', 0}, {8, 'd', 15}});
    a.setB(1, 27);
  } else if (mode == 2 && n87 == 5) {
    x.put({{0, 'b', 0}, {4, 'l', 11}, {8, 'd', 15}});
  } else if (mode == 2) {
    a.setB(0, n87 == 1 ? x.b(0) : 0);
    x.put({{1, 'b', 2}, {44, 'd', 24}, {52, 'd', 32}, {60, 'b', 40}, {61, 'r', 41}});
  } else if (mode == 7) {
    x.put({{0, 'b', 0}, {94, 'i', 7}, {96, 'i', 9}, {8, 'd', 15}});
    a.setB(1, 10);
    a.setB(228, sub >= 4 ? x.b(42) : 0);
  } else {  // 4, 5 and 11
    x.put({{0, 'b', 0}, {1, 'b', 2}, {94, 'i', 7}, {96, 'i', 9}});
    // From sub-version 3 the block itself holds these four values; below that they are taken from
    // the settings.
    if (sub >= 3) {
      x.put({{44, 'd', 24}, {52, 'd', 32}, {60, 'b', 40}, {61, 'r', 41}});
    } else {
      a.setD(44, s.d(F::RefLevel));
      a.setD(52, s.d(F::RefLevelOffset));
      a.setB(60, s.b(F::ScaleType));
      a.setB(61, s.b(F::RfInput));
    }
    a.setB(228, sub >= 4 ? x.b(42) : 0);
    // Has to follow the copy above, since it overrides bytes 0 and 1 that were just taken from the
    // block.
    if (mode == 11 && s.b(F::N80a) == 0) {
      a.setB(0, 0);
      a.setB(1, 0);
    }
  }
}

void Type13(Decoder& x, uint8_t sub) {
  Plx3TraceInfo& a = x.info_;
  Plx3Settings& s = x.s_;
  x.put({{0, 'b', 0}, {1, 'b', 1}});
  if (sub < 3) {
    // Lower sub-versions store a single-precision level in dBm, and the record gets watts: 0 dBm
    // gives 10^-3 = 0.001, 30 dBm gives 1.
    a.setD(8, std::pow(10.0, (static_cast<double>(x.single(14)) - 30.0) / 10.0));
    a.setB(16, 25);
    a.setD(20, 0.0);
    // The settings are changed before the next line copies N29e, so position 52 becomes 0 as well,
    // and later readers of the settings see the 0 too.
    if (a.b(1) == 25) s.set(F::N29e, 0);
    a.setD(52, s.d(F::N29e));
    a.setD(36, s.d(F::N29c));
  } else {
    x.put({{8, 'd', 19}, {16, 'b', 2}, {20, 'd', 27}, {52, 'd', 3}, {36, 'd', 11}});
  }
  a.setB(80, sub >= 4 ? x.b(35) : 0);
}

void Type18(Decoder& x, uint8_t sub) {
  Plx3TraceInfo& a = x.info_;
  Plx3Settings& s = x.s_;
  a.setB(0, 1);
  x.put({{81, 'b', 2},
         {94, 'i', 4},
         {96, 'i', 6},
         {44, 'd', 16},
         {52, 'd', 24},
         {60, 'b', 32},
         {61, 'r', 33},
         {92, 'b', 34}});
  if (a.b(92) == 0) {
    a.setB(1, a.b(81));
    a.setD(8, a.d(84));
  } else if (a.b(92) == 1) {
    x.put({{1, 'b', 3}});
  }
  if (sub >= 2)
    x.put({{1112, 'd', 40}});
  else
    a.setD(1112, s.b(F::N65b) != 0 ? 1.0 : s.d(F::N65f));
}

void Type19(Decoder& x, uint8_t sub) {
  Plx3TraceInfo& a = x.info_;
  const double shift = x.d(17);
  a.setB(0, 1);
  x.put({{796, 'b', 29}, {800, 'l', 30}, {804, 'b', 34}, {808, 'l', 35}});
  // Eight packed 9-byte entries, a byte and a double, are spread to a 12-byte stride. The last one
  // (k = 7) starts at 102 and ends at 110, just before the values sub-version 2 adds at 111.
  for (size_t k = 0; k < 8; ++k) {
    a.setB(812 + 12 * k, x.b(39 + 9 * k));
    a.setD(816 + 12 * k, x.d(40 + 9 * k));
  }
  if (sub >= 2) {
    x.put({{944, 'b', 111}, {948, 'd', 112}, {956, 'b', 120}, {960, 'd', 121}, {968, 'i', 129}});
    for (size_t k = 1; k <= 8; ++k) {
      a.setB(972 + 16 * k, x.b(118 + 13 * k));
      a.setI(974 + 16 * k, x.i(119 + 13 * k));
      a.setI(976 + 16 * k, x.i(121 + 13 * k));
      a.setD(980 + 16 * k, x.d(123 + 13 * k) + shift);
    }
  }
  // Of the eight doubles at 816 + 12k, those with k = 1, 2, 4, 6 and 7 are relative to shift. This
  // must run once, after the loop stored them: with a shift of 10, a stored -45 becomes -35.
  for (size_t pos : {828, 840, 864, 888, 900}) a.setD(pos, a.d(pos) + shift);
  if (sub >= 3) x.put({{1120, 'b', 235}});
}

void Type60(Decoder& x, uint8_t sub) {
  Plx3TraceInfo& a = x.info_;
  Plx3Settings& s = x.s_;
  a.setB(0, 1);
  x.put({{508, 'b', 1},  {509, 'b', 2},  {510, 'b', 3},  {511, 'b', 4},  {532, 'b', 5},
         {516, 'd', 6},  {533, 'b', 14}, {524, 'd', 15}, {512, 'b', 23}, {513, 'b', 24},
         {568, 'b', 25}, {569, 'b', 34}, {544, 'd', 35}, {570, 'b', 43}, {552, 'd', 44},
         {572, 'b', 52}, {593, 'b', 53}, {604, 'b', 62}, {616, 'b', 71}, {576, 'b', 80},
         {580, 'b', 81}, {577, 'b', 82}, {581, 'b', 83}, {578, 'b', 84}, {582, 'b', 85},
         {579, 'b', 87}, {571, 'b', 88}, {560, 'd', 89}});
  // These four doubles change scale on the way, so they cannot go through the position table: 2.5
  // at offset 54 is stored as 2500, while 2.5 at offset 26 becomes 0.0025.
  a.setD(536, x.d(26) / 1000.0);
  a.setD(596, x.d(54) * 1000.0);
  a.setD(608, x.d(63) * 1000.0);
  a.setD(620, x.d(72) * 1000.0);
  if (sub >= 3) {
    x.put({{52, 'd', 109}, {61, 'b', 117}});
  } else {
    a.setD(52, s.d(F::RefLevelOffset));
    a.setB(61, s.b(F::RfInput));
  }
  x.put({{583, 'b', 97}, {592, 'b', 102}});
}

void Type61(Decoder& x, uint8_t sub, size_t length, ByteView block, size_t p,
            const Plx3BlockAllocator& allocate) {
  Plx3TraceInfo& a = x.info_;
  Plx3Settings& s = x.s_;
  a.setB(0, 1);
  x.put({{368, 'b', 1},
         {371, 'b', 2},
         {370, 'b', 3},
         {369, 'b', 4},
         {372, 'b', 5},
         {376, 'd', 6},
         {397, 'b', 14},
         {392, 'l', 15},
         {396, 'b', 19},
         {388, 'l', 20},
         {384, 'b', 24}});
  // Four 10-byte groups, two bytes and a double, are split into three separate arrays in the
  // record. The last group ends at offset 64, right before the next table starts at 65.
  for (size_t k = 0; k < 4; ++k) {
    a.setB(444 + k, x.b(25 + 10 * k));
    a.setB(448 + k, x.b(26 + 10 * k));
    a.setD(412 + 8 * k, x.d(27 + 10 * k));
  }
  x.put({{468, 'b', 65},
         {452, 'd', 66},
         {460, 'l', 74},
         {464, 'l', 78},
         {488, 'b', 82},
         {472, 'd', 83},
         {480, 'l', 91},
         {484, 'l', 95},
         {500, 'b', 99},
         {492, 'd', 100}});
  // Offset 8307 is the first byte after the raw area, which starts at 115 and takes 8192 bytes.
  if (sub >= 2) {
    x.put({{52, 'd', 8307}, {61, 'b', 8315}});
  } else {
    a.setD(52, s.d(F::RefLevelOffset));
    a.setB(61, s.b(F::RfInput));
  }
  x.put({{398, 'b', 108}, {408, 'b', 113}, {501, 'b', 114}});
  // The exact payload length. For a versioned block of sub-version 1, data starts at 18 and the
  // raw area at 133, ending at 8324; payload bytes 3 to 8324 make 8322. Sub-version 2 adds a
  // double and a byte, giving 8331, and sub-version 3 one more byte, giving 8332.
  const size_t want = 8322 + (sub >= 2 ? 9 : 0) + (sub >= 3 ? 1 : 0);
  const size_t from = p + 115;
  // With another length, no allocator or a cut-off block, the handle position keeps its old value
  // while the other fields are still decoded. Nothing here releases the block, so that stays with
  // the caller.
  if (length == want && allocate && from + Plx3TraceInfo::kRawAreaSize <= block.size())
    a.setL(Plx3TraceInfo::kBlockPos,
           static_cast<int32_t>(allocate(block.subspan(from, Plx3TraceInfo::kRawAreaSize))));
}

}  // namespace

void Plx3DecodeTraceInfo(Plx3TraceInfo& info, Plx3Settings& s, ByteView traces,
                         const Plx3BlockAllocator& allocate) {
  if (traces.size() < 3) return;
  const uint8_t typeByte = traces[0];
  // The length is big-endian and counts the payload only: bytes 0x20 0x82 give 8322.
  const size_t length = static_cast<size_t>(traces[1]) << 8 | traces[2];
  // The first block only: type, length, payload and checksum.
  const ByteView block = traces.first(std::min(traces.size(), length + 4));
  // Both top bits set mean that byte 3 holds a sub-version and the data starts one byte later.
  // 0xCC is type 12 with a sub-version, 0x0C is type 12 with sub-version 0.
  const bool versioned = (typeByte & 0xC0) == 0xC0;
  const uint8_t sub = versioned ? PayloadByte(block, 3) : 0;
  const size_t p = versioned ? 18 : 17;
  const uint8_t type = typeByte & 0x3F;
  const uint8_t mode = s.b(F::Mode);
  Decoder x(info, s, block, p);

  // A negative argument lifts that condition: known(-1, 1) accepts any Mode with sub-version 0 or
  // 1.
  auto known = [&](int requiredMode, int highest) {
    return (requiredMode < 0 || mode == requiredMode) && (highest < 0 || sub <= highest);
  };
  switch (type) {
    case 12:
      if ((mode == 1 || mode == 2 || mode == 4 || mode == 5 || mode == 7 || mode == 11) && sub <= 4)
        Type12(x, mode, sub);
      break;
    case 13:
      if (known(3, 4)) Type13(x, sub);
      break;
    case 15:
      if (known(8, 1))
        x.put({{0, 'b', 0},
               {44, 'd', 1},
               {52, 'd', 9},
               {1, 'b', 17},
               {60, 'b', 18},
               {61, 'r', 19},
               {64, 'd', 20},
               {72, 'd', 28}});
      break;
    case 18:
      if (known(10, 2)) Type18(x, sub);
      break;
    case 19:
      if (known(12, 3)) Type19(x, sub);
      break;
    case 56:
      if (known(-1, 1))
        x.put({{52, 'd', 1},
               {60, 'b', 9},
               {61, 'r', 10},
               {760, 'b', 11},
               {772, 'b', 16},
               {773, 'b', 17},
               {776, 'd', 18},
               {784, 'b', 26},
               {788, 'd', 27},
               {513, 'b', 35}});
      break;
    case 57:
      if (known(-1, 1))
        x.put({{688, 'd', 1},
               {696, 'b', 9},
               {697, 'r', 10},
               {698, 'i', 11},
               {700, 'i', 13},
               {702, 'b', 15},
               {712, 'b', 20},
               {713, 'b', 21},
               {724, 'b', 26},
               {732, 'b', 32},
               {736, 'l', 33},
               {740, 'b', 37},
               {744, 'l', 38}});
      break;
    case 58:
      if (known(-1, 2)) {
        x.put({{628, 'd', 1},
               {636, 'b', 9},
               {637, 'r', 10},
               {638, 'i', 11},
               {640, 'i', 13},
               {642, 'b', 15},
               {652, 'b', 20},
               {653, 'b', 21},
               {664, 'b', 26},
               {672, 'b', 32},
               {676, 'l', 33},
               {680, 'b', 37},
               {684, 'l', 38}});
        if (sub >= 2) {
          x.put({{1100, 'b', 42}, {1104, 'd', 43}});
        } else {
          // Sub-versions 0 and 1 lack these two values, so the byte is fixed at 1 and the double
          // comes from the settings.
          info.setB(1100, 1);
          info.setD(1104, s.d(F::N119v));
        }
      }
      break;
    case 59:
      if (known(-1, 1)) {
        x.put({{748, 'b', 1}, {752, 'd', 2}, {513, 'b', 10}});
        info.setB(1, 25);
      }
      break;
    case 60:
      if (known(254, 3)) Type60(x, sub);
      break;
    case 61:
      if (known(255, 3)) Type61(x, sub, length, block, p, allocate);
      break;
    case 62:
      if (known(-1, 1))
        x.put({{508, 'b', 1},  {509, 'b', 2},  {510, 'b', 3},   {592, 'b', 106}, {52, 'd', 107},
               {60, 'b', 115}, {61, 'r', 116}, {532, 'b', 117}, {516, 'd', 118}, {583, 'b', 4},
               {236, 'b', 9},  {240, 'd', 10}, {248, 'b', 18},  {260, 'b', 23},  {264, 'd', 24},
               {272, 'b', 32}, {284, 'b', 37}, {288, 'd', 38},  {908, 'b', 46},  {912, 'd', 47},
               {296, 'b', 55}, {308, 'b', 60}, {312, 'd', 61},  {920, 'b', 69},  {924, 'd', 70},
               {320, 'b', 78}, {332, 'b', 83}, {336, 'd', 84},  {932, 'b', 92},  {936, 'd', 93},
               {344, 'b', 101}});
      break;
    case 63:
      if (known(-1, 1)) {
        x.put({{0, 'b', 0},
               {1, 'b', 1},
               {98, 'b', 2},
               {52, 'd', 30},
               {60, 'b', 38},
               {61, 'r', 39},
               {124, 'b', 40},
               {232, 'b', 3},
               {233, 'b', 6},
               {234, 'b', 9},
               {235, 'b', 12},
               {229, 'b', 15},
               {230, 'b', 20},
               {231, 'b', 25}});
        // Reads the flags back from the record, so it must come after the table above. For k = 2,
        // a nonzero byte 234 (from offset 9) lets the 16-bit value at offset 10 into position 120;
        // a zero flag leaves that position unchanged.
        for (size_t k = 0; k < 4; ++k)
          if (info.b(232 + k) != 0) info.setI(116 + 2 * k, x.i(4 + 3 * k));
      }
      break;
    default:  // 11, 14, 16 and unknown types decode nothing
      break;
  }
}

}  // namespace vdk::plx3

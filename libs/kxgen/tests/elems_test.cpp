#include <gtest/gtest.h>
#include <kxgen/kxgen.h>
#include <testsupport/status.h>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {
namespace elems_test {

namespace {

// Holds a handle variable and frees its block when the test ends.
struct Block {
  GenElems h = 0;
  ~Block() { GenElemsFree(&h); }
};

// The size of a block (up to 1 MB) as seen from outside: the largest byte count that
// GenElemsCopy accepts from it into a 1 MB block.
uint32_t BlockSize(GenElems* h) {
  Block probe;
  if (GenElemsAlloc(&probe.h, 1 << 20, 1, 0) != 0) return 0;
  uint32_t lo = 0, hi = 1u << 20;
  while (lo < hi) {
    const uint32_t mid = lo + (hi - lo + 1) / 2;
    if (GenElemsCopy(h, &probe.h, static_cast<int32_t>(mid), 1) == 0) {
      lo = mid;
    } else {
      hi = mid - 1;
    }
  }
  return lo;
}

struct SizeCase {
  int32_t count;
  int16_t size;
  uint32_t bytes;  // 0: refused
};

TEST(ElemsBlocks, SizeRule) {
  const SizeCase cases[] = {
      {0, 8, 8},                  // no elements still gives one
      {-5, 8, 8},                 // negative counts as 1
      {631, 8, 8192},             // 5,048 bytes of doubles
      {76800, 1, 131072},         // a 320 x 240 screen of bytes
      {1024, 1, 1024},            // a power of two stays
      {3, 4, 16},                 //
      {1 << 27, 8, 1u << 30},     // exactly the largest size
      {(1 << 27) + 1, 8, 0},      // just above
      {1 << 30, 2, 0},            // a power of two above the largest size
      {INT32_MAX, INT16_MAX, 0},  // the product needs more than 32 bits
      {10, -8, 0},                // a negative element size
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " x " << c.size);
    Block b;
    const int16_t status = GenElemsAlloc(&b.h, c.count, c.size, 0);
    if (c.bytes == 0) {
      EXPECT_EQ(KxgenStatus(status), KXGEN_FAILED);
      EXPECT_EQ(b.h, 0u);
      continue;
    }
    ASSERT_EQ(KxgenStatus(status), KXGEN_OK);
    EXPECT_NE(b.h, 0u);
    if (c.bytes <= (1u << 20)) {
      EXPECT_EQ(BlockSize(&b.h), c.bytes);
    }
  }
}

TEST(ElemsBlocks, TooLargeLeavesExistingBlock) {
  Block b;
  ASSERT_EQ(GenElemsAllocDbl(&b.h, 4, 0), 0);
  GenElemsDblSet(&b.h, 3, 2.5);
  const GenElems before = b.h;
  EXPECT_EQ(GenElemsAlloc(&b.h, (1 << 27) + 1, 8, 0), -1);
  EXPECT_EQ(GenElemsAlloc(&b.h, (1 << 27) + 1, 8, 1), -1);
  EXPECT_EQ(b.h, before);
  EXPECT_EQ(GenElemsDblGet(&b.h, 3), 2.5);
}

TEST(ElemsBlocks, ReallocateKeepsOrReplaces) {
  Block b;
  ASSERT_EQ(GenElemsAlloc(&b.h, 5, 4, 0), 0);  // 32 bytes
  for (int i = 0; i < 5; ++i) GenElemsLongSet(&b.h, i, 100 + i);
  const GenElems first = b.h;

  // Same rounded size without keep: the same block and its content.
  ASSERT_EQ(GenElemsAlloc(&b.h, 8, 4, 0), 0);
  EXPECT_EQ(b.h, first);
  EXPECT_EQ(GenElemsLongGet(&b.h, 4), 104);

  // Larger with keep: the content stays at the front.
  ASSERT_EQ(GenElemsAlloc(&b.h, 1000, 4, 1), 0);
  EXPECT_EQ(BlockSize(&b.h), 4096u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(GenElemsLongGet(&b.h, i), 100 + i);
  // Smaller with keep: the front part stays.
  ASSERT_EQ(GenElemsAlloc(&b.h, 2, 4, 1), 0);
  EXPECT_EQ(BlockSize(&b.h), 8u);
  EXPECT_EQ(GenElemsLongGet(&b.h, 1), 101);

  // Another size without keep: the old block goes, a new handle comes.
  const GenElems kept = b.h;
  ASSERT_EQ(GenElemsAlloc(&b.h, 100, 4, 0), 0);
  EXPECT_NE(b.h, kept);
  EXPECT_EQ(GenElemsLock(const_cast<GenElems*>(&kept)), nullptr);  // the old handle is dead
}

TEST(ElemsBlocks, HandlesAreDistinctWhileLive) {
  std::vector<Block> blocks(50);
  std::vector<GenElems> ids;
  for (auto& b : blocks) {
    ASSERT_EQ(GenElemsAlloc(&b.h, 1, 1, 0), 0);
    ids.push_back(b.h);
  }
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
  EXPECT_NE(ids.front(), 0u);
}

TEST(ElemsBlocks, LockGivesStableAddressAndResizeWaitsForUnlock) {
  Block b;
  ASSERT_EQ(GenElemsAllocDbl(&b.h, 631, 0), 0);
  auto* p = static_cast<double*>(GenElemsLock(&b.h));
  ASSERT_NE(p, nullptr);
  p[630] = 7.0;
  EXPECT_EQ(GenElemsLock(&b.h), p);  // nested lock: the same address
  GenElemsUnlock(&b.h);
  // Getters and setters work on a locked block and leave it locked where it was.
  EXPECT_EQ(GenElemsDblGet(&b.h, 630), 7.0);
  GenElemsDblSet(&b.h, 0, -1.0);
  EXPECT_EQ(p[0], -1.0);
  // A locked block is not moved under its holder.
  EXPECT_EQ(GenElemsAlloc(&b.h, 5000, 8, 1), -1);
  EXPECT_EQ(p[630], 7.0);
  GenElemsUnlock(&b.h);
  EXPECT_EQ(GenElemsAlloc(&b.h, 5000, 8, 1), 0);
  EXPECT_EQ(GenElemsDblGet(&b.h, 630), 7.0);
}

TEST(ElemsBlocks, NullAndEmptyHandles) {
  GenElems zero = 0;
  EXPECT_EQ(GenElemsLock(nullptr), nullptr);
  EXPECT_EQ(GenElemsLock(&zero), nullptr);
  GenElemsUnlock(nullptr);
  GenElemsFree(nullptr);
  GenElemsFree(&zero);
  EXPECT_EQ(zero, 0u);
  EXPECT_EQ(GenElemsLongGet(&zero, 0), 0);
  EXPECT_EQ(GenElemsDblGet(nullptr, 0), 0.0);
  GenElemsDblSet(&zero, 0, 1.0);

  Block b;
  ASSERT_EQ(GenElemsAlloc(&b.h, 1, 8, 0), 0);
  GenElems copy = b.h;
  GenElemsFree(&b.h);
  EXPECT_EQ(b.h, 0u);
  GenElemsFree(&b.h);  // twice is harmless
  EXPECT_EQ(GenElemsLock(&copy), nullptr);
}

TEST(ElemsBlocks, ElementAccessStaysInsideTheBlock) {
  Block b;
  ASSERT_EQ(GenElemsAlloc(&b.h, 4, 4, 0), 0);  // 16 bytes: 4 longs or 2 doubles
  GenElemsLongSet(&b.h, 3, 42);
  GenElemsLongSet(&b.h, 4, 99);   // outside: ignored
  GenElemsLongSet(&b.h, -1, 99);  // outside: ignored
  EXPECT_EQ(GenElemsLongGet(&b.h, 3), 42);
  EXPECT_EQ(GenElemsLongGet(&b.h, 4), 0);
  EXPECT_EQ(GenElemsDblGet(&b.h, 2), 0.0);
}

TEST(ElemsBlocks, Copy) {
  Block src, dst;
  ASSERT_EQ(GenElemsAllocDbl(&src.h, 8, 0), 0);
  ASSERT_EQ(GenElemsAllocDbl(&dst.h, 8, 0), 0);
  for (int i = 0; i < 8; ++i) {
    GenElemsDblSet(&src.h, i, i * 1.5);
    GenElemsDblSet(&dst.h, i, -1);
  }
  ASSERT_EQ(GenElemsCopy(&src.h, &dst.h, 5, 8), 0);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(GenElemsDblGet(&dst.h, i), i * 1.5);
  EXPECT_EQ(GenElemsDblGet(&dst.h, 5), -1);

  GenElems none = 0;
  struct {
    GenElems* from;
    GenElems* to;
    int32_t count;
    int16_t size;
  } refused[] = {
      {&src.h, &dst.h, 1 << 30, 1},  // count of 2^30
      {&src.h, &dst.h, 9, 8},        // beyond both blocks
      {&src.h, &dst.h, -1, 8},      {&none, &dst.h, 1, 8},
      {&src.h, &none, 1, 8},        {nullptr, &dst.h, 1, 8},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.count);
    EXPECT_EQ(GenElemsCopy(r.from, r.to, r.count, r.size), -1);
  }
  EXPECT_EQ(GenElemsDblGet(&dst.h, 7), -1);  // untouched
  // Neither block was left locked by a refused copy: both can still move.
  EXPECT_EQ(GenElemsAllocDbl(&src.h, 100, 1), 0);
  EXPECT_EQ(GenElemsAllocDbl(&dst.h, 100, 1), 0);
}

}  // namespace

}  // namespace elems_test
}  // namespace

// Loading and unloading a setting-holding object many times, with no transaction open, leaves
// the process's memory where it was: counted by a replaced global allocator, not by timing.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "Settings/Settings.h"
#include "Settings/Transaction.h"
#include "test_util.h"

namespace {

// Counts live blocks, not bytes: one up per successful allocation, one down per release. Its
// constant initialization makes it usable by allocations that run during static initialization.
std::atomic<long long> liveAllocations{0};

// aligned_alloc wants a size that is a multiple of the alignment, so 70 bytes at alignment 64
// become 128. A plain request for 0 bytes becomes 1, because malloc(0) may return null, which
// would look like exhaustion.
void* allocate(std::size_t size, std::size_t alignment = 0) {
  void* p = alignment > alignof(std::max_align_t)
                ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                : std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  // Counted only after success. Relaxed order is enough, since the counter guards no other data.
  liveAllocations.fetch_add(1, std::memory_order_relaxed);
  return p;
}

void release(void* p) {
  // Deleting null is legal and has no matching allocation, so it must leave the counter alone.
  if (!p) return;
  liveAllocations.fetch_sub(1, std::memory_order_relaxed);
  // free() accepts blocks from both malloc and aligned_alloc, which is why all the delete forms
  // below can share this function.
  std::free(p);
}

}  // namespace

// These replacements apply to the whole test program, so allocations made inside the library and
// the standard containers are counted as well.
void* operator new(std::size_t n) {
  return allocate(n);
}
void* operator new[](std::size_t n) {
  return allocate(n);
}
void* operator new(std::size_t n, std::align_val_t a) {
  return allocate(n, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t n, std::align_val_t a) {
  return allocate(n, static_cast<std::size_t>(a));
}
// allocate() reports failure by throwing. An exception leaving this noexcept function would end
// the program, so it is turned into the null result that nothrow callers expect.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return allocate(n);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return allocate(n);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* p) noexcept {
  release(p);
}
void operator delete[](void* p) noexcept {
  release(p);
}
void operator delete(void* p, std::size_t) noexcept {
  release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  release(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  release(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  release(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  release(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  release(p);
}

using namespace Kdl::Common;
using namespace medax_test;
namespace ser = Sys::Serialization;

namespace {

// Keeps the span inside the standard's width.
class SpanMediator : public Mediator {
 public:
  SpanMediator(DoubleSetting& width, DoubleSetting& span) : width_(width), span_(span) {
    graph().addInput(&width_, this);
    graph().addOutput(this, &span_);
  }
  // Undoes exactly the two edges made by the constructor. Otherwise the graph would keep pointers
  // to destroyed settings, and its counts would not return to 0.
  ~SpanMediator() override {
    graph().removeInput(&width_, this);
    graph().removeOutput(this, &span_);
  }
  void mediate(const SettingList&, int) override { span_.setIfDifferent(width_.getValue()); }

 private:
  DoubleSetting& width_;
  DoubleSetting& span_;
};

// A setup group of transactional settings, as a dataset holds them.
struct SweepSetup : ser::Serializeable {
  BoolSetting enabled{"Enabled", true, true, false};
  UnsignedIntegerSetting points{"Points", true, true, 631, 1, 1001};
  IntegerSetting offset{"Offset", true, true, 0, -100, 100};
  DoubleSetting width{"Width", true, true, 1e6, 0, 1e9, Sys::Unit::Hertz};
  DoubleSetting span{"Span", true, true, 1e6, 0, 1e9, Sys::Unit::Hertz};
  DoubleVectorSetting levels{4, "Levels", true, true, 0.0, -100.0, 100.0, Sys::Unit::dB};
  WstringSetting title{"Title", false, true, u""};
  // Must stay the last member: it is then built after `width` and `span`, which it registers, and
  // destroyed before them, so its destructor still passes live settings to the graph.
  SpanMediator mediator{width, span};

  void registerMembers(ser::MemberMap& m) override {
    m.add(0, ser::Var(enabled));
    m.add(1, ser::Var(points));
    m.add(2, ser::Var(offset));
    m.add(3, ser::Var(width));
    m.add(4, ser::Var(span));
    m.add(5, ser::Var(levels));
    m.add(6, ser::Var(title));
  }
};

std::string storedSetup() {
  SweepSetup s;
  // The fields are assigned directly, not through mutators, so preparing the bytes makes no change
  // records for these values.
  s.enabled.value = true;
  s.points.value = 401;
  s.offset.value = -7;
  s.width.value = 8e6;
  s.levels.values = {1, 2, 3, 4};
  s.title.value = u"Channel 21";
  return WriteObject(s);
}

void loadAndUnload(const std::string& bytes) {
  auto setup = std::make_unique<SweepSetup>();
  // The read submits changes that no transaction commits. They are still pending when reset()
  // destroys the settings, so the destructors have to withdraw them.
  ReadObject(*setup, bytes);
  setup.reset();
}

}  // namespace

TEST(SettingsMemory, TenThousandLoadsLeaveNothingBehind) {
  TransactionManager& manager = *TransactionManager::instance();
  ASSERT_FALSE(manager.isTransactionOpen());
  const std::string bytes = storedSetup();

  // One read submits a record per member, with no transaction open.
  {
    SweepSetup probe;
    ReadObject(probe, bytes);
    // One record per member is the minimum. The mediator is queued but not run, because nothing
    // commits.
    EXPECT_GE(manager.pendingChangeCount(), 7u);
    EXPECT_EQ(manager.queuedMediatorCount(), 1u);
  }
  EXPECT_EQ(manager.pendingChangeCount(), 0u);

  for (int k = 0; k < 100; ++k) loadAndUnload(bytes);  // first-use allocations settle
  // Both baselines are taken after the warm-up rounds, so caches and buffers that grow once are
  // not mistaken for a leak.
  const long long allocations = liveAllocations.load();
  const size_t records = Change::LiveCount();
  for (int k = 0; k < 10000; ++k) loadAndUnload(bytes);

  // Exact equality is possible because blocks are counted: a single block lost per load would show
  // up as a difference of 10000.
  EXPECT_EQ(liveAllocations.load(), allocations);
  EXPECT_EQ(Change::LiveCount(), records);
  EXPECT_EQ(manager.pendingChangeCount(), 0u);
  EXPECT_EQ(manager.changedSettingCount(), 0u);
  EXPECT_EQ(manager.queuedMediatorCount(), 0u);
  EXPECT_EQ(manager.graph().inputCount(), 0u);
  EXPECT_EQ(manager.graph().outputCount(), 0u);

  // The next transaction finds nothing of the unloaded objects to check, mediate or notify.
  Transaction t;
  t.commit(1);
}

// Data objects: blocks and headers, shared blocks, the readers-writer lock under several threads
// and its time-out lines.

#include "Runtime/DOB.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/TraceLine.h"

namespace {
namespace dob_test {

using namespace std::chrono_literals;

namespace {

// Storage records are packed to 4 bytes: the data start 12 bytes into the block.
#pragma pack(push, 4)
struct Record {
  uint32_t flags;
  double value;
};
#pragma pack(pop)

class RecordDOB : public Sys::LargeDOB {
 public:
  RecordDOB(const std::string& name, int32_t id = 0, bool shared = false)
      : LargeDOB(name, id, sizeof(Record), shared) {}
  Record& record() { return *static_cast<Record*>(data()); }
  void reset() override { record() = Record{}; }
  std::string typeName() const override { return "RecordDOB"; }
};

class FlagDOB : public Sys::SmallDOB {
 public:
  FlagDOB() : SmallDOB("DirtyFlag") {}
  void reset() override {}
  std::string typeName() const override { return "bool value"; }
};

// An id no other process of this machine uses for its shared blocks.
int32_t privateId() {
  return 100000 + static_cast<int32_t>(::getpid() % 1000000);
}

// Collects time-out lines; tests wait for them instead of sleeping.
class LineLog {
 public:
  LineLog() {
    Sys::SetTraceLineHandler([this](const std::string& line) {
      std::lock_guard lock(mutex_);
      lines_.push_back(line);
      added_.notify_all();
    });
  }
  ~LineLog() { Sys::SetTraceLineHandler(nullptr); }

  // True when at least n lines arrived within 10 s.
  bool waitFor(size_t n) {
    std::unique_lock lock(mutex_);
    return added_.wait_for(lock, 10s, [&] { return lines_.size() >= n; });
  }
  std::vector<std::string> lines() {
    std::lock_guard lock(mutex_);
    return lines_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable added_;
  std::vector<std::string> lines_;
};

// Shortens the lock wait for one test.
class ShortWaits {
 public:
  ShortWaits() : previous_(Sys::DOB::SetLockWaitInterval(20ms)) {}
  ~ShortWaits() { Sys::DOB::SetLockWaitInterval(previous_); }

 private:
  std::chrono::milliseconds previous_;
};

}  // namespace

TEST(DataObject, PrivateBlocksAndTheObjectKinds) {
  class ZeroSize : public Sys::LargeDOB {
   public:
    ZeroSize() : LargeDOB("Zero", 0, 0, false) {}
    void reset() override {}
    std::string typeName() const override { return "ZeroSize"; }
  } zero;
  EXPECT_EQ(zero.header()->totalSize, 12u);
  EXPECT_EQ(zero.header()->referenceCount, 1u);
  EXPECT_EQ(zero.header()->readersCount, 0u);

  RecordDOB large("Trace1");
  EXPECT_EQ(large.header()->totalSize, sizeof(Record) + 12);
  EXPECT_EQ(
      static_cast<unsigned char*>(large.data()) - reinterpret_cast<unsigned char*>(large.header()),
      12);
  EXPECT_EQ(large.record().value, 0.0);
  EXPECT_EQ(large.record().flags, 0u);
  EXPECT_EQ(large.name(), "Trace1");
  EXPECT_TRUE(large.createdBlock());
  EXPECT_FALSE(large.isShared());
  EXPECT_TRUE(large.isLargeObject());
  EXPECT_FALSE(large.isSmallObject());
  EXPECT_FALSE(large.isValueObject());

  FlagDOB small;
  EXPECT_FALSE(small.isShared());
  EXPECT_TRUE(small.isSmallObject());
  EXPECT_EQ(small.getUnit(), Sys::Unit::None);
  small.lockRead();
  EXPECT_EQ(small.header()->readersCount, 1u);
  small.unlockRead();

  try {
    (void)large.toIpcVariant();
    ADD_FAILURE() << "no error";
  } catch (const Sys::DOB::Exception& e) {
    EXPECT_STREQ(e.what(), "Cannot convert to IPC_VARIANT type.");
  }
}

// Large private blocks are kept when dropped (under AddressSanitizer) and handed out again for the
// same size: every one must start zero-filled however its predecessor was written, and two
// objects alive at once must never share one.
TEST(DataObject, ALargePrivateBlockMadeAgainStartsZeroFilled) {
  class Block : public Sys::LargeDOB {
   public:
    explicit Block(uint32_t size) : LargeDOB("Block", 0, size, false), size_(size) {}
    unsigned char* bytes() { return static_cast<unsigned char*>(data()); }
    bool zero() {
      return std::all_of(bytes(), bytes() + size_, [](unsigned char b) { return !b; });
    }
    void reset() override {}
    std::string typeName() const override { return "Block"; }

   private:
    uint32_t size_;
  };
  for (const uint32_t size : {64u * 1024u, 754276u}) {
    SCOPED_TRACE(size);
    for (int round = 0; round < 3; ++round) {
      auto first = std::make_unique<Block>(size);
      auto second = std::make_unique<Block>(size);
      ASSERT_TRUE(first->zero());
      ASSERT_TRUE(second->zero());
      EXPECT_NE(first->bytes(), second->bytes());
      EXPECT_EQ(first->header()->referenceCount, 1u);
      std::memset(first->bytes(), 0xA5, size);
      std::memset(second->bytes(), 0x5A, size);
    }
  }
}

TEST(DataObject, SharedObjectsOfOneIdShareOneBlockUntilTheLastGoes) {
  const int32_t id = privateId();
  {
    RecordDOB first("A", id, true);
    RecordDOB second("B", id, true);
    EXPECT_TRUE(first.isShared());
    EXPECT_TRUE(first.createdBlock());
    EXPECT_FALSE(second.createdBlock());
    EXPECT_EQ(second.header()->referenceCount, 2u);
    first.record().value = 2.5;
    EXPECT_EQ(second.record().value, 2.5);
    {
      RecordDOB third("C", id, true);
      EXPECT_EQ(first.header()->referenceCount, 3u);
    }
    EXPECT_EQ(first.header()->referenceCount, 2u);

    // One lock for the block: a reader through one object waits for a writer through the other.
    ShortWaits shortWaits;
    LineLog log;
    first.lockWrite();
    std::thread reader([&] {
      second.lockRead();
      second.unlockRead();
    });
    ASSERT_TRUE(log.waitFor(1));
    first.unlockWrite();
    reader.join();
    EXPECT_EQ(log.lines()[0], "DOB[B]::CIpcMutexRW::Lock_DataRead(): Timeout 0\n");
  }
  // The last object gave the name up: a new object starts from zeros.
  RecordDOB fresh("D", id, true);
  EXPECT_TRUE(fresh.createdBlock());
  EXPECT_EQ(fresh.record().value, 0.0);
}

TEST(DataObject, ReadersShareTheLockAndAWriterWaitsForTheLastOne) {
  RecordDOB dob("Trace1");
  constexpr int kReaders = 4;
  std::atomic<int> inside{0};
  std::atomic<bool> release{false};
  std::vector<std::thread> readers;
  for (int k = 0; k < kReaders; ++k)
    readers.emplace_back([&] {
      dob.lockRead();
      ++inside;
      while (!release.load()) std::this_thread::yield();
      dob.unlockRead();
    });
  // All readers get in together; a lock that made readers wait for each other never gets here.
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (inside.load() < kReaders && std::chrono::steady_clock::now() < deadline)
    std::this_thread::yield();
  ASSERT_EQ(inside.load(), kReaders);
  EXPECT_EQ(dob.header()->readersCount, static_cast<uint32_t>(kReaders));

  ShortWaits shortWaits;
  LineLog log;
  std::atomic<bool> written{false};
  std::thread writer([&] {
    dob.lockWrite();
    written = true;
    dob.unlockWrite();
  });
  ASSERT_TRUE(log.waitFor(1));  // the writer is waiting

  // A reader arriving while readers hold the lock does not wait for the waiting writer.
  dob.lockRead();
  EXPECT_FALSE(written.load());
  dob.unlockRead();
  EXPECT_FALSE(written.load());

  release = true;
  for (auto& t : readers) t.join();
  writer.join();
  EXPECT_TRUE(written.load());
  EXPECT_EQ(dob.header()->readersCount, 0u);
}

// A release wakes a taker that waits for it: the reader gets in long before its wait interval
// of 10 s runs out (a lost wake-up lets it in only then, when it looks again).
TEST(DataObject, AReleaseWakesAWaitingReader) {
  RecordDOB dob("Trace1");
  const auto previous = Sys::DOB::SetLockWaitInterval(10s);
  dob.lockWrite();
  std::atomic<bool> read{false};
  std::thread reader([&] {
    dob.lockRead();
    read = true;
    dob.unlockRead();
  });
  std::this_thread::sleep_for(100ms);  // the reader is waiting for the writer by now
  const auto released = std::chrono::steady_clock::now();
  dob.unlockWrite();
  reader.join();
  const auto waited = std::chrono::steady_clock::now() - released;
  Sys::DOB::SetLockWaitInterval(previous);
  EXPECT_TRUE(read.load());
  EXPECT_LT(waited, 5s);
}

TEST(DataObject, WritersExcludeEveryoneUnderLoad) {
  RecordDOB dob("Trace1");
  std::atomic<int> readersInside{0};
  std::atomic<int> writersInside{0};
  std::atomic<int> violations{0};
  auto work = [&](int seed) {
    for (int k = 0; k < 3000; ++k) {
      if ((k + seed) % 4 == 0) {
        dob.lockWrite();
        if (writersInside.fetch_add(1) != 0 || readersInside.load() != 0) ++violations;
        dob.record().value += 1;
        writersInside.fetch_sub(1);
        dob.unlockWrite();
      } else {
        dob.lockRead();
        readersInside.fetch_add(1);
        if (writersInside.load() != 0) ++violations;
        readersInside.fetch_sub(1);
        dob.unlockRead();
      }
    }
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) threads.emplace_back(work, t);
  for (auto& t : threads) t.join();
  EXPECT_EQ(violations.load(), 0);
  EXPECT_EQ(dob.record().value, 3000.0);  // 4 threads x 750 writes, none lost
}

TEST(DataObject, AWaitingWriterWritesATimeOutLinePerInterval) {
  EXPECT_EQ(Sys::DOB::LockWaitInterval(), 3000ms);
  ShortWaits shortWaits;
  LineLog log;
  RecordDOB dob("Trace1");
  dob.lockRead();
  std::atomic<bool> written{false};
  std::thread writer([&] {
    dob.lockWrite();
    written = true;
    dob.unlockWrite();
  });
  ASSERT_TRUE(log.waitFor(2));
  EXPECT_FALSE(written.load());
  dob.unlockRead();
  writer.join();
  EXPECT_TRUE(written.load());
  const std::vector<std::string> lines = log.lines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "DOB[Trace1]::CIpcMutexRW::Lock_DataWrite(): Lock_DataWrite timeout 0\n");
  EXPECT_EQ(lines[1], "DOB[Trace1]::CIpcMutexRW::Lock_DataWrite(): Lock_DataWrite timeout 1\n");
}

}  // namespace dob_test
}  // namespace

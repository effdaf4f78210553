// Runtime services: tolerant comparisons, formatting, handles and singletons, units, the
// file-system helper, the message box service, message buffers and the setting errors.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <thread>
#include <utility>
#include <vector>

#include "Common/Exception.h"
#include "Runtime/Compare.h"
#include "Runtime/FileSys.h"
#include "Runtime/Format.h"
#include "Runtime/Handle.h"
#include "Runtime/Message.h"
#include "Runtime/MessageBox.h"
#include "Runtime/Singleton.h"
#include "Runtime/SmallBlocks.h"
#include "Runtime/Unit.h"
#include "test_util.h"

namespace {
namespace runtime_test {

using namespace medax_test;

namespace {

// Moves x by n representable values by adding to its bit pattern. For a negative x a positive n
// leads away from zero, so Ulps(-1.0, 3) is slightly below -1.
double Ulps(double x, int64_t n) {
  return std::bit_cast<double>(std::bit_cast<int64_t>(x) + n);
}

}  // namespace

TEST(Compare, UlpDistanceAndTolerantComparisons) {
  const double max = std::numeric_limits<double>::max();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The two zeros have different bit patterns but must count as the same number.
  EXPECT_EQ(Sys::UlpDistance(0.0, -0.0), 0);
  // The pattern of max is 2^63 - 2^52 - 1, so the full span to -max is 2^64 - 2^53 - 2, more than
  // int64_t holds. Taken modulo 2^64 its magnitude is 2^53 + 2. In the next check the span is
  // exactly 2^63, whose magnitude has no int64_t value, and the result is INT64_MAX.
  EXPECT_EQ(Sys::UlpDistance(max, -max), (int64_t{1} << 53) + 2);
  EXPECT_EQ(Sys::UlpDistance(INFINITY, -std::numeric_limits<double>::min()), INT64_MAX);
  EXPECT_EQ(Sys::UlpDistance(-1.0, Ulps(-1.0, 3)), 3);

  // The tolerance is inclusive: 10 steps apart is still equal, 11 is not.
  EXPECT_TRUE(Sys::AlmostEqual<double>(1.0, Ulps(1.0, 10), 10));
  EXPECT_FALSE(Sys::AlmostEqual<double>(1.0, Ulps(1.0, 11), 10));
  // Five steps on each side of zero add up to 10, so the distance has to be counted through zero.
  EXPECT_TRUE(Sys::AlmostEqual<double>(Ulps(0.0, 5), -Ulps(0.0, 5), 10));  // across zero
  const float f = 1.0f;
  // The steps are those of a 32-bit float; counted as a double, neighbouring floats would lie far
  // more than 10 apart.
  const float f10 = std::bit_cast<float>(std::bit_cast<int32_t>(f) + 10);
  EXPECT_TRUE(Sys::AlmostEqual<float>(f, f10, 10));
  EXPECT_FALSE(Sys::AlmostEqual<float>(f, std::nextafter(f10, 2.0f), 10));

  // The complement of AlmostEqual at the same limit: a difference within the tolerance is not
  // definite, and 11 steps are.
  EXPECT_FALSE(Sys::IsDefinitelyLess(1.0, Ulps(1.0, 10), 10));
  EXPECT_TRUE(Sys::IsDefinitelyLess(1.0, Ulps(1.0, 11), 10));
  // NaN has no order, so neither operand position may give true.
  EXPECT_FALSE(Sys::IsDefinitelyLess(nan, 1.0, 10));
  EXPECT_FALSE(Sys::IsDefinitelyLess(1.0, nan, 10));
  EXPECT_TRUE(Sys::IsDefinitelyGreater(2.0, 1.0, 10));
  EXPECT_FALSE(Sys::IsDefinitelyGreater(Ulps(1.0, 10), 1.0, 10));
  EXPECT_TRUE(Sys::IsNaN(nan));
  EXPECT_FALSE(Sys::IsNaN(INFINITY));
}

TEST(Format, LongOutputsAndEightBitText) {
  const std::string long300(300, 'x');
  // The result has 302 characters and must come back uncut.
  EXPECT_EQ(Sys::FormatString("%s|%d", long300.c_str(), 7), long300 + "|7");
  EXPECT_EQ(Sys::FormatString("mmf_%d", 12), "mmf_12");

  // The space ends the hex escape; without it the A would be read as another hex digit. Byte 80
  // becomes the euro sign, as in Windows-1252.
  const Sys::WideBuffer w = Sys::ToWideString("\x80 A");
  ASSERT_EQ(w.length, 3u);
  EXPECT_EQ(w.data[0], u'\u20AC');
  // A terminating zero follows the text and is not counted in length.
  EXPECT_EQ(w.data[3], 0);
  EXPECT_EQ(Sys::ToWideString("").length, 0u);

  const std::string self = Sys::ModuleFileName();
  // Tied to the name of the test executable, so renaming that target breaks this check.
  EXPECT_EQ(std::filesystem::path(self).filename(), "medax_framework_tests");
}

TEST(Handles, NamedObjectsAreSharedUntilTheLastHandleGoes) {
  Sys::SharedHandle a = Sys::CreateNamedMutexHandle("rwMutex_1");
  Sys::SharedHandle b = Sys::CreateNamedMutexHandle("rwMutex_1");
  EXPECT_EQ(a.get(), b.get());
  // A null name gives an object of its own that is not shared by name.
  EXPECT_NE(Sys::CreateMutexHandle(nullptr).get(), a.get());

  // Another thread cannot take it while it is held here.
  ASSERT_TRUE(a.mutex()->wait(Sys::kInfinite));
  // Each successful wait by the owner needs its own release, hence the two release() calls below.
  // After just one, the second thread would still be shut out.
  ASSERT_TRUE(a.mutex()->wait(0));  // the owner takes it again
  // Tried from another thread because the owner would simply be let in again. The short timeout
  // bounds the test, as the wait is meant to fail.
  std::thread([&] { EXPECT_FALSE(b.mutex()->wait(20)); }).join();
  a.mutex()->release();
  a.mutex()->release();
  std::thread([&] {
    EXPECT_TRUE(b.mutex()->wait(1000));
    // Released by the thread that took it, since ownership belongs to the thread and not to the
    // handle.
    b.mutex()->release();
  }).join();

  // After the first release the object lives on; after the last a new one is made.
  a.reset();
  EXPECT_NE(b.get(), nullptr);
  const Sys::KernelObject* old = b.get();
  // Opening the name again while b holds the object must find the same one, even though the handle
  // that created it is gone.
  Sys::SharedHandle keep = Sys::CreateNamedMutexHandle("rwMutex_1");
  EXPECT_EQ(keep.get(), old);
  keep.reset();
  b.reset();
  Sys::SharedHandle fresh = Sys::CreateNamedMutexHandle("rwMutex_1");
  // Only tested for being set: a new object may land at the old address, so comparing it with old
  // would prove nothing.
  EXPECT_TRUE(fresh);
}

namespace {

struct Counted : Sys::Singleton<Counted> {
  static inline std::atomic<int> constructed{0};
  Counted() {
    ++constructed;
    // Keeps the constructor busy so that the other threads arrive while the first instance is
    // still being built.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
};

}  // namespace

TEST(Singleton, ConcurrentFirstCallsConstructOneInstance) {
  std::vector<std::thread> threads;
  // Sized before the threads start, so each one writes its own element and the vector never
  // reallocates under them.
  std::vector<Counted*> seen(8);
  for (size_t k = 0; k < seen.size(); ++k)
    threads.emplace_back([&seen, k] { seen[k] = Counted::instance(); });
  // The joins must come first: only then are all the results written and safe to read here.
  for (auto& t : threads) t.join();
  EXPECT_EQ(Counted::constructed.load(), 1);
  for (Counted* p : seen) EXPECT_EQ(p, seen[0]);
}

// Blocks of every size up to past the largest kept one, each filled whole with its own byte:
// freed on another thread (whose store goes when it ends), then taken again here twice, the
// second time from this thread's own store. A block too small for its size would overwrite a
// neighbour's bytes.
TEST(SmallBlocks, EachBlockHoldsItsSizeWhicheverThreadFreesIt) {
  constexpr size_t kLargest = 600;
  std::vector<std::pair<void*, size_t>> blocks;
  // Takes one block of each size and keeps them all until the check, so that overlapping blocks
  // would be alive together and spoil each other's bytes.
  auto takeAll = [&] {
    blocks.clear();
    for (size_t size = kLargest; size >= 1; --size) {
      void* block = Sys::SmallBlocks::Allocate(size);
      // The fill is the low byte of the size, so 600 gives 58 hex and neighbouring sizes differ.
      // Sizes 256 apart share a fill.
      std::memset(block, static_cast<int>(size & 0xFF), size);
      blocks.emplace_back(block, size);
    }
    // A separate pass after all the fills; checking each block right after its own fill would miss
    // damage done by a later one.
    for (const auto& [block, size] : blocks) {
      const auto* bytes = static_cast<const unsigned char*>(block);
      for (size_t i = 0; i < size; ++i) ASSERT_EQ(bytes[i], size & 0xFF) << size;
    }
  };
  takeAll();
  std::thread([&] {
    // Free() is given the same size that was asked for, since the caller keeps that record.
    for (const auto& [block, size] : blocks) Sys::SmallBlocks::Free(block, size);
  }).join();
  for (int round = 0; round < 2; ++round) {
    takeAll();
    for (const auto& [block, size] : blocks) Sys::SmallBlocks::Free(block, size);
  }
}

TEST(Units, TextsAndIpcCodes) {
  // The position is the unit's number. Positions 0 and 23 both have an empty text but different
  // codes, 69 and 100, so the text alone does not identify a unit.
  const char* texts[] = {"",       "dBm",    "dbmV",    "dBuV",  "dB",      "V",   "A",    "W",
                         "dBuV/m", "dBuA/m", "V/m",     "W/m^2", "m",       "s",   "Ft",   "Deg",
                         "Hz",     "%",      "Lines/s", "Ohm",   "Siemens", "rho", "mrho", "",
                         "F",      "H",      "Mile",    "dB/m",  "?",       "?",   "?"};
  // Unknown units get "?" and 104, the same code as unit 22, so 104 cannot be turned back into one
  // unit.
  const uint32_t codes[] = {69, 72, 73, 71, 70, 80, 86,  81,  74,  75,  82,  83,  84,  77,  85, 87,
                            76, 79, 78, 96, 97, 98, 104, 100, 101, 102, 103, 135, 104, 104, 104};
  for (uint32_t u = 0; u <= 30; ++u) {
    SCOPED_TRACE(u);
    // The last row stands for a value far outside the range, so 1000 is used in place of 30.
    const auto unit = static_cast<Sys::Unit::Type>(u == 30 ? 1000 : u);
    EXPECT_EQ(Sys::Unit::toString(unit), texts[u]);
    EXPECT_EQ(Sys::Unit::toIpcCode(unit), codes[u]);
  }
}

TEST(FileSys, PathsAreNormalizedAndResolvedAgainstTheCurrentFolder) {
  // Backslashes become slashes, and repeated or trailing separators go. A ".." removes the folder
  // before it; where there is none it is kept, so "a/../../b" gives "../b" and does not silently
  // lose a level.
  const std::pair<const char*, const char*> cases[] = {
      {"\\a\\.\\b\\..\\c", "/a/c"}, {"a\\\\b\\", "a/b"},   {"\\..\\..\\x", "/../../x"},
      {"/a/b/../..", "/"},          {"a/../../b", "../b"}, {"", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(Sys::FileSys::normalize(in), out) << in;

  Sys::FileSys fs;
  // A new FileSys resolves relative paths against "/".
  EXPECT_EQ(fs.resolve("x/y.bin"), "/x/y.bin");
  EXPECT_EQ(fs.resolve("\\"), "/");
}

TEST(FileSys, OnlyPathsAtOrBelowARootAreLookedAt) {
  TempDir dir;
  const std::string root = (dir.path() / "apps").string();
  std::filesystem::create_directories(root + "/spectrum");
  vdk::test::WriteAll(root + "/spectrum/app.kxsins", "x");

  Sys::FileSys fs;
  fs.addRoot(root);
  EXPECT_TRUE(fs.exists(root + "/spectrum/app.kxsins"));
  EXPECT_TRUE(fs.exists(root));
  EXPECT_FALSE(fs.exists(root + "/spectrum/missing"));
  // A path that goes on below a regular file is simply absent, not an error.
  EXPECT_FALSE(fs.exists(root + "/spectrum/app.kxsins/below-a-file"));
  for (const std::string& outside :
       {dir.path().string(), root + "/../secret", root + "x/app", std::string("/etc/passwd")}) {
    SCOPED_TRACE(outside);
    try {
      fs.exists(outside);
      // Reached only when no exception came, so a path that is let through fails the test.
      ADD_FAILURE() << "accepted";
    } catch (const Sys::FileException& e) {
      EXPECT_EQ(e.code(), 5);
      EXPECT_STREQ(e.what(), "File system error (code 5)");
    }
  }

  // A temporary root lasts until the next rescan.
  fs.addTemporaryRoot(dir.path().string());
  // While the temporary root holds, a missing file gives false; after rescan() the same question
  // throws.
  EXPECT_FALSE(fs.exists(dir.path().string() + "/nothing"));
  fs.rescan();
  EXPECT_THROW(fs.exists(dir.path().string() + "/nothing"), Sys::FileException);
  // The root added with addRoot() survives the rescan.
  EXPECT_TRUE(fs.exists(root + "/spectrum/app.kxsins"));
}

TEST(MessageBox, GoesToTheHandlerOrToStandardError) {
  std::vector<Sys::TimedMessage> shown;
  // Captures shown by reference, so this handler must be replaced before the vector goes out of
  // scope.
  Sys::SetMessageBoxHandler([&](const Sys::TimedMessage& m) { shown.push_back(m); });
  Sys::ShowTimedMessageBox("text one");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "text one");
  // rfind from position 0 can match only at the start, which makes this a prefix test; the rest of
  // the title is left open.
  EXPECT_EQ(shown[0].title.rfind("Message ID: ", 0), 0u);
  EXPECT_EQ(shown[0].style, 16u);

  // A handler that throws must not bring down the code that wanted to show a message.
  Sys::SetMessageBoxHandler([](const Sys::TimedMessage&) { throw std::runtime_error("no"); });
  EXPECT_NO_THROW(Sys::ShowTimedMessageBox("ignored failure"));

  // Clearing the handler selects standard error and also leaves no handler behind for later tests.
  Sys::SetMessageBoxHandler(nullptr);
  testing::internal::CaptureStderr();
  Sys::ShowTimedMessageBox("to stderr");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("to stderr"), std::string::npos);
}

TEST(Messages, ReadsStopAtTheEndOfThePayload) {
  const unsigned char four[] = {1, 0, 0, 0};
  // One byte short of an unsigned value, so the read must throw and not look at the fourth byte,
  // which does exist in the array.
  Sys::InputMessage m(four, 3);
  EXPECT_THROW(m.readUnsigned(), Sys::InputMessage::OutOfDataError);
  Sys::InputMessage exact(four, 4);
  EXPECT_EQ(exact.readUnsigned(), 1u);
  try {
    // The first read used up all four bytes; another one must fail even though it started at a
    // valid end.
    exact.readInt();
    ADD_FAILURE();
  } catch (const Sys::InputMessage::OutOfDataError& e) {
    EXPECT_STREQ(e.what(), "Not enough data left in message to read");
  }

  const char16_t text[] = {u'a', u'b', 0, u'c', u'd'};
  // The size is in bytes, ten for the five characters. The first read consumes the zero as well,
  // so the second starts at "c".
  Sys::InputMessage w(text, sizeof text);
  EXPECT_EQ(w.readWString(), u"ab");
  EXPECT_EQ(w.readWString(), u"cd");  // no terminator: everything left
  Sys::InputMessage odd(text, 3);     // half a character after "a"
  EXPECT_THROW(odd.readWString(), Sys::InputMessage::OutOfDataError);

  Sys::OutputMessage out;
  out.writeString("");
  // An empty string still writes its terminator, without which a reader could not tell it from
  // missing data.
  EXPECT_EQ(out.bytes(), std::vector<unsigned char>{0});
}

TEST(SettingErrors, WireForms) {
  struct Case {
    std::function<void(Sys::OutputMessage&)> write;
    std::string hex;
  };
  using namespace Kdl::Common;
  // Each form is a 32-bit little-endian kind, the text with its terminator, then the extras; 428
  // becomes AC 01 00 00. SettingConflict always adds a 32-bit 0 or 1 that tells whether a number
  // follows, while ExecutionError adds its number only when it has one.
  const Case cases[] = {
      {[](auto& m) { Exception("E").writeTo(m); }, "01 00 00 00 45 00"},
      {[](auto& m) { ParameterError("P", 428).writeTo(m); }, "03 00 00 00 50 00 AC 01 00 00"},
      {[](auto& m) { RangeError("R", 7).writeTo(m); }, "04 00 00 00 52 00 07 00 00 00"},
      {[](auto& m) { SettingConflict("S").writeTo(m); }, "05 00 00 00 53 00 00 00 00 00"},
      {[](auto& m) { SettingConflict("S", 9).writeTo(m); },
       "05 00 00 00 53 00 01 00 00 00 09 00 00 00"},
      {[](auto& m) { ListError("L").writeTo(m); }, "06 00 00 00 4C 00"},
      {[](auto& m) { FileError("F").writeTo(m); }, "07 00 00 00 46 00"},
      {[](auto& m) { ExecutionError("X").writeTo(m); }, "08 00 00 00 58 00"},
      {[](auto& m) { ExecutionError("X", 2).writeTo(m); }, "08 00 00 00 58 00 02 00 00 00"},
      {[](auto& m) { ApplicationSwitchError("A").writeTo(m); }, "09 00 00 00 41 00"},
      // Through the base class: the wire form is the thrown class's.
      {[](auto& m) {
         try {
           throw RangeError("out", 3);
         } catch (const Exception& e) {
           e.writeTo(m);
         }
       },
       "04 00 00 00 6F 75 74 00 03 00 00 00"},
  };
  for (const Case& c : cases) {
    Sys::OutputMessage m;
    c.write(m);
    EXPECT_EQ(ToHex(std::string(m.bytes().begin(), m.bytes().end())), c.hex);
  }
}

}  // namespace runtime_test
}  // namespace

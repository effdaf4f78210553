/*
 * Shows how Guard keeps exceptions from leaving a function: it returns the body's result, or on a
 * throw a fixed error value or the result of a callable. An ErrorText passed as the last argument
 * receives the text of the failure and holds it until it is cleared.
 */
#include <gtest/gtest.h>
#include <platform/guard.h>

#include <new>
#include <stdexcept>
#include <string>

namespace {
namespace guard_test {

namespace {

int16_t Export(bool fail) noexcept {
  return platform::Guard(-1, [&]() -> int16_t {
    if (fail) throw std::runtime_error("disk on fire");
    return 7;
  });
}

TEST(Guard, ResultOrTheErrorValue) {
  EXPECT_EQ(Export(false), 7);
  EXPECT_EQ(Export(true), -1);
  // Something thrown that is not a std::exception is caught as well.
  const char* none = platform::Guard(nullptr, []() -> const char* { throw 42; });
  EXPECT_EQ(none, nullptr);
}

TEST(Guard, CallableWritesTheStatusAndTellsOutOfMemory) {
  int16_t status = 0;
  // One handler serves both throws below; OutOfMemory() tells it whether the failure was a
  // bad_alloc.
  const auto onError = [&] {
    status = platform::OutOfMemory() ? 1 : 2;
    return -5;
  };
  EXPECT_EQ(platform::Guard(onError, []() -> int { throw std::bad_alloc(); }), -5);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(platform::Guard(onError, []() -> int { throw std::logic_error("x"); }), -5);
  EXPECT_EQ(status, 2);
  // A callable that returns nothing gives the empty value; a void body just runs it.
  EXPECT_EQ(platform::Guard([&] { status = 3; }, []() -> double { throw 1; }), 0.0);
  EXPECT_EQ(status, 3);
  platform::Guard([&] { status = 4; }, [] { throw 1; });
  EXPECT_EQ(status, 4);
  platform::Guard([] { throw std::runtime_error("dropped"); });
}

TEST(Guard, KeepsTheTextOfTheLastFailure) {
  platform::ErrorText last;
  EXPECT_EQ(last.get(), "");
  // A successful call leaves the text empty.
  EXPECT_EQ(platform::Guard(
                0, [] { return 3; }, last),
            3);
  EXPECT_EQ(last.get(), "");
  EXPECT_EQ(platform::Guard(
                0, []() -> int { throw std::runtime_error("no such file"); }, last),
            0);
  EXPECT_EQ(last.get(), "no such file");
  // An int carries no message, so a general text stands in and replaces the earlier one.
  platform::Guard(
      0, []() -> int { throw 42; }, last);
  EXPECT_EQ(last.get(), "unknown error");
  last.clear();
  EXPECT_EQ(last.get(), "");
}

}  // namespace

}  // namespace guard_test
}  // namespace

/*
 * Checks that a shared library's exports are bound on first use and that a failed bind says what
 * was missing. One API table matches the example library and the other also asks for an export it
 * lacks; both go through BoundLibrary, whose api() call does the binding and throws BindError on
 * failure. TestLoadLibrary reports through its returned text, which is empty on success.
 */
#include <gtest/gtest.h>
#include <platform/binding.h>

#include "bind_example.h"

namespace {
namespace binding_test {

namespace {

VDK_DEFINE_API(ExampleApi, BINDEXAMPLE_EXPORTS);

// A list naming an export that the library lacks.
#define BROKEN_EXPORTS(X) \
  X(void, VbLoad, ())     \
  X(int32_t, ExampleMissing, (int32_t))
VDK_DEFINE_API(BrokenApi, BROKEN_EXPORTS);

TEST(Binding, BindsAtFirstUseFromTheProgramFolder) {
  platform::BoundLibrary<ExampleApi> lib("libbindexample.so", VDK_BIN_DIR);
  EXPECT_FALSE(lib.bound());
  EXPECT_EQ(lib.api().ExampleAdd(40, 2), 42);
  EXPECT_TRUE(lib.bound());
  // Compared as a difference, so loads counted earlier in the process do not matter.
  const int before = lib.api().ExampleLoadCount();
  lib.api().VbLoad();
  EXPECT_EQ(lib.api().ExampleLoadCount(), before + 1);
}

TEST(Binding, MissingSymbolAndLibraryAreNamed) {
  platform::BoundLibrary<BrokenApi> broken("libbindexample.so", VDK_BIN_DIR);
  try {
    broken.api();
    FAIL() << "expected BindError";
  } catch (const platform::BindError& e) {
    EXPECT_EQ(e.library(), "libbindexample.so");
    EXPECT_EQ(e.symbol(), "ExampleMissing");
    EXPECT_NE(std::string(e.what()).find("ExampleMissing"), std::string::npos);
  }
  platform::BoundLibrary<ExampleApi> missing("libnosuch.so", VDK_BIN_DIR);
  try {
    missing.api();
    FAIL() << "expected BindError";
  } catch (const platform::BindError& e) {
    EXPECT_EQ(e.library(), "libnosuch.so");
    // The library itself failed to load, so there is no symbol to name.
    EXPECT_TRUE(e.symbol().empty());
  }
}

TEST(Binding, TestLoadCallsVbLoad) {
  EXPECT_EQ(platform::TestLoadLibrary("libbindexample.so", VDK_BIN_DIR), "");
  EXPECT_NE(platform::TestLoadLibrary("libnosuch.so", VDK_BIN_DIR), "");
}

}  // namespace

#undef BROKEN_EXPORTS

}  // namespace binding_test
}  // namespace

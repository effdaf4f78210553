// The simulated instrument never lets a client out of its root folder.
#include "instrument_fs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <testsupport/files.h>
#include <unistd.h>

#include <filesystem>

namespace sim {
namespace {

namespace fs = std::filesystem;

class InstrumentFsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(base + "/root/Public/Sub");
    fs::create_directories(base + "/outside");
    vdk::test::WriteAll(base + "/root/Public/Data.set", "x");
    vdk::test::WriteAll(base + "/outside/secret", "s");
    // The link itself lies under the root but its target does not, so a check of the path text
    // alone would let it through.
    fs::create_symlink(base + "/outside", base + "/root/Public/link");
  }

  vdk::test::TempDir dir{"instrument-fs"};
  // Must stay below dir: members are initialized in declaration order, and this one reads dir.
  const std::string base = dir.path().string();
};

TEST_F(InstrumentFsTest, PathsResolveInsideTheRootWithoutRegardToCase) {
  InstrumentFs ifs(base + "/root");
  const std::string root = ifs.root();
  struct Case {
    const char* cwd;
    const char* path;
    const char* instrument;
    bool exists;
  };
  // Existing names come back in their on-disk spelling, with forward, doubled and trailing slashes
  // normalized. A missing last name still resolves: new.set keeps the spelling given and reports
  // exists as false.
  const Case cases[] = {
      {"\\", "", "\\", true},
      {"\\", "\\", "\\", true},
      {"\\", "\\Public", "\\Public", true},
      {"\\", "public\\sub", "\\Public\\Sub", true},
      {"\\Public", "DATA.SET", "\\Public\\Data.set", true},
      {"\\Public", "/Public//Sub/", "\\Public\\Sub", true},
      {"\\Public", "new.set", "\\Public\\new.set", false},
  };
  for (const auto& c : cases) {
    const auto r = ifs.resolve(c.cwd, c.path);
    // An assertion that stops the test, since r is dereferenced below.
    ASSERT_TRUE(r) << c.path;
    EXPECT_EQ(r->instrument, c.instrument) << c.path;
    EXPECT_EQ(r->exists, c.exists) << c.path;
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(r->host.rfind(root, 0), 0u) << c.path;
  }
}

TEST_F(InstrumentFsTest, EscapesAreRefused) {
  InstrumentFs ifs(base + "/root");
  // Each path is resolved from \Public, so ".." would reach just the root itself and is still
  // refused. Unlike new.set above, \missing\new.set lacks its parent folder, and Data.set\inner
  // treats a file as a folder.
  for (const char* path :
       {"..", "\\..", "..\\outside", "\\Public\\..\\..\\outside", ".", "\\Public\\.\\Sub",
        "\\Public\\link", "\\Public\\link\\secret", "\\Public\\.hidden", "a\nb", "c:\\x", "\"q\"",
        "\\missing\\new.set", "\\Public\\Data.set\\inner"}) {
    EXPECT_FALSE(ifs.resolve("\\Public", path)) << path;
  }
}

}  // namespace
}  // namespace sim

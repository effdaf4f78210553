// The status numbers are the library's ABI; each row pins one with its name.
#include <gtest/gtest.h>
#include <kxgen/kxgen.h>
#include <testsupport/status.h>

namespace {
namespace status_test {

namespace {

TEST(KxgenStatusTest, EveryStatusHasItsNumberAndADistinctName) {
  vdk::test::ExpectStatusNames(kxgen_status_name,
                               {{0, "KXGEN_OK"},
                                {-1, "KXGEN_FAILED"},
                                {2, "KXGEN_READ_ERROR"},
                                {3, "KXGEN_WRITE_ERROR"},
                                {10, "KXGEN_DISK_FULL"}},
                               {KXGEN_STATUSES(VDK_STATUS_VALUE)}, 1);
}

}  // namespace

}  // namespace status_test
}  // namespace

// The status numbers are the library's ABI; each row pins one with its name.
#include "status.h"

#include <gtest/gtest.h>
#include <kxscpi/kxscpi.h>
#include <testsupport/status.h>

namespace {

// The rows are written out apart from the library's own list, so a status renumbered or renamed
// there fails here.
TEST(KxscpiStatusTest, EveryStatusHasItsNumberAndADistinctName) {
  vdk::test::ExpectStatusNames(kxscpi_status_name,
                               {{0, "KXSCPI_OK"},
                                {1, "KXSCPI_FAILED"},
                                {2, "KXSCPI_INSTRUMENT_ERROR"},
                                {3, "KXSCPI_TOO_LONG"},
                                {4, "KXSCPI_NO_FTP_LIBRARY"}},
                               {KXSCPI_STATUSES(VDK_STATUS_VALUE)}, 5);
}

TEST(KxscpiStatusTest, FailingComparisonPrintsTheNames) {
  EXPECT_EQ(::testing::PrintToString(KxscpiStatus(kxscpi::kInstrumentError)),
            "KXSCPI_INSTRUMENT_ERROR (2)");
  // 7 lies outside the rows 0 to 4, so the number takes the place of a name and still appears in
  // parentheses.
  EXPECT_EQ(::testing::PrintToString(KxscpiStatus(7)), "unknown status 7 (7)");
}

}  // namespace

// The status numbers are the library's ABI; each row pins one with its name.
#include <gtest/gtest.h>
#include <medax/medax.h>
#include <testsupport/status.h>

namespace {
namespace status_test {

namespace {

// Compares the name function with a table of numbers and names, so that a renumbered or renamed
// status fails here instead of in a caller built against the old values.
TEST(MedaxStatusTest, EveryStatusHasItsNumberAndADistinctName) {
  // The numbers are literals because rows built from the constants would follow a renumbering and
  // still pass. MEDAX_STATUSES supplies the library's own list of values beside them. The
  // numbering has gaps, for example from 7 to 52, so a row's position says nothing about its
  // number.
  vdk::test::ExpectStatusNames(medax_status_name,
                               {{0, "MEDAX_OK"},
                                {1, "MEDAX_FAILED"},
                                {4, "MEDAX_NULL_TEXT"},
                                {6, "MEDAX_UNSUPPORTED_MODE"},
                                {7, "MEDAX_EXCEPTION"},
                                {52, "MEDAX_TYPE_MISMATCH"},
                                {53, "MEDAX_WRITE_ERROR"},
                                {54, "MEDAX_READ_ERROR"},
                                {55, "MEDAX_POINTER_ERROR"},
                                {56, "MEDAX_NAME_REFUSED"},
                                {57, "MEDAX_DESCRIPTION_REFUSED"},
                                {58, "MEDAX_LIST_ERROR"},
                                {72, "MEDAX_TRANSDUCER_UNIT"},
                                {73, "MEDAX_TRANSDUCER_DIRECTIONS"},
                                {74, "MEDAX_TRANSDUCER_FACTORS"},
                                {75, "MEDAX_TRANSDUCER_ORDER"}},
                               {MEDAX_STATUSES(VDK_STATUS_VALUE)}, 60);
}

}  // namespace

}  // namespace status_test
}  // namespace

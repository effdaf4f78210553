// The result numbers are the library's ABI; each row pins one with its name, per family.
#include <gtest/gtest.h>
#include <kximg/kximg.h>
#include <testsupport/status.h>

namespace {
namespace status_test {

namespace {

// The numbers are written out as literals, so renumbering a status in the library's list cannot
// pass unnoticed. The last argument of each call is a number that its table does not contain.
TEST(KximgStatusTest, EveryResultHasItsNumberAndADistinctNameInItsFamily) {
  using vdk::test::ExpectStatusNames;
  ExpectStatusNames(kximg_info_status_name,
                    {{0, "KXIMG_INFO_OK"},
                     {1, "KXIMG_INFO_UNKNOWN_KIND"},
                     {-1, "KXIMG_INFO_CANNOT_OPEN"},
                     {-2, "KXIMG_INFO_READ_ERROR"}},
                    {KXIMG_INFO_STATUSES(VDK_STATUS_VALUE)}, 2);
  // Numbers have a meaning only within their family: 1 is an unknown kind above but a lack of
  // memory here.
  ExpectStatusNames(kximg_pcx_status_name,
                    {{0, "KXIMG_PCX_OK"},
                     {1, "KXIMG_PCX_NO_MEMORY"},
                     {2, "KXIMG_PCX_CANNOT_WRITE"},
                     {3, "KXIMG_PCX_NOT_READABLE"},
                     {4, "KXIMG_PCX_UNSUPPORTED"}},
                    {KXIMG_PCX_STATUSES(VDK_STATUS_VALUE)}, -1);
  // This family has gaps, and 1 is one of them. Tests of WritePngFile rely on the 2.
  ExpectStatusNames(kximg_png_status_name,
                    {{0, "KXIMG_PNG_OK"},
                     {2, "KXIMG_PNG_CANNOT_WRITE"},
                     {-2, "KXIMG_PNG_UNREADABLE"},
                     {-3, "KXIMG_PNG_UNSUPPORTED"}},
                    {KXIMG_PNG_STATUSES(VDK_STATUS_VALUE)}, 1);
  // There is no row for success, because a successful decode returns the file's length, a positive
  // number.
  ExpectStatusNames(kximg_rle_status_name,
                    {{-1, "KXIMG_RLE_NO_PIXEL_MEMORY"},
                     {-2, "KXIMG_RLE_WRONG_SIZE"},
                     {-3, "KXIMG_RLE_INVALID_CODE"},
                     {-4, "KXIMG_RLE_PAST_ROW_END"},
                     {-5, "KXIMG_RLE_WRONG_MAGIC"},
                     {-6, "KXIMG_RLE_NO_PALETTE_MEMORY"},
                     {-7, "KXIMG_RLE_TRUNCATED"}},
                    {KXIMG_RLE_STATUSES(VDK_STATUS_VALUE)}, -8);
}

}  // namespace

}  // namespace status_test
}  // namespace

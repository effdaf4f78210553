// Library status codes that print by name when a comparison fails. Compare as the library's
// status enumeration (its public <lib>/status.h):
//
//   EXPECT_EQ(MedaxStatus(st), MEDAX_READ_ERROR);
//     // Which is: MEDAX_TYPE_MISMATCH (52) ... Which is: MEDAX_READ_ERROR (54)
//
// The printers below cover the status lists of every library whose headers the test can reach.
// ExpectStatusNames checks a library's list against a hand-written table of numbers and names.
#pragma once

#include <gtest/gtest.h>
#include <platform/status_names.h>

#include <initializer_list>
#include <ostream>
#include <set>
#include <string>

#define VDK_STATUS_PRINTER(Type, nameFunction)                                                \
  [[maybe_unused]] inline void PrintTo(Type status, std::ostream* os) {                       \
    *os << nameFunction(static_cast<int>(status)) << " (" << static_cast<int>(status) << ')'; \
  }

#if __has_include(<kxgen/status.h>)
#include <kxgen/status.h>
VDK_STATUS_PRINTER(KxgenStatus, kxgen_status_name)
#endif
#if __has_include(<kximg/status.h>)
#include <kximg/status.h>
VDK_STATUS_PRINTER(KximgInfoStatus, kximg_info_status_name)
VDK_STATUS_PRINTER(KximgPcxStatus, kximg_pcx_status_name)
VDK_STATUS_PRINTER(KximgPngStatus, kximg_png_status_name)
VDK_STATUS_PRINTER(KximgRleStatus, kximg_rle_status_name)
#endif
#if __has_include(<kxscpi/status.h>)
#include <kxscpi/status.h>
VDK_STATUS_PRINTER(KxscpiStatus, kxscpi_status_name)
#endif
#if __has_include(<medax/status.h>)
#include <medax/status.h>
VDK_STATUS_PRINTER(MedaxStatus, medax_status_name)
#endif

// The values of a status list, for ExpectStatusNames: {KXSCPI_STATUSES(VDK_STATUS_VALUE)}.
#define VDK_STATUS_VALUE(name, value) value,

namespace vdk::test {

struct StatusCase {
  int value;
  const char* name;
};

// Every row's number answers its name, the names and numbers are distinct, every listed value
// has a row, and a number outside the list answers "unknown status N".
template <class NameOf>
void ExpectStatusNames(NameOf nameOf, std::initializer_list<StatusCase> rows,
                       std::initializer_list<int> listed, int outside) {
  std::set<std::string> names;
  std::set<int> values;
  for (const StatusCase& r : rows) {
    EXPECT_STREQ(nameOf(r.value), r.name) << r.value;
    EXPECT_TRUE(names.insert(r.name).second) << "name twice: " << r.name;
    EXPECT_TRUE(values.insert(r.value).second) << "number twice: " << r.value;
  }
  for (int v : listed) EXPECT_EQ(values.count(v), 1u) << "listed status without a row: " << v;
  EXPECT_EQ(rows.size(), listed.size());
  EXPECT_EQ(std::string(nameOf(outside)), "unknown status " + std::to_string(outside));
}

}  // namespace vdk::test

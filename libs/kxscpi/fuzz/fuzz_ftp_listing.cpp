// FTP listings (MLSD and LIST): no crash, and only names that stay in their folder.
#include <platform/paths.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ftp_listing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const auto& list : {kxscpi::ParseMlsd(text), kxscpi::ParseList(text, 2024)}) {
    for (const auto& e : list) {
      if (!platform::paths::IsSafeLeafName(e.name)) std::abort();
    }
  }
  return 0;
}

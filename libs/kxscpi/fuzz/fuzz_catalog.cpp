// Catalog replies of both kinds: no crash, and no entry whose name could leave its folder.
#include <platform/paths.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <tuple>

#include "catalog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const auto kind : {kxscpi::CatalogKind::Files, kxscpi::CatalogKind::Folders}) {
    const kxscpi::ParsedCatalog c = kxscpi::ParseCatalog(text, kind);
    if (c.entries.size() > kxscpi::kMaxReplyEntries) std::abort();
    for (const auto& e : c.entries) {
      if (!platform::paths::IsSafeLeafName(e.name + e.extension)) std::abort();
      if (e.name.size() > kxscpi::kMaxFieldLength) std::abort();
    }
  }
  long code = 0;
  std::ignore = kxscpi::ParseErrorCode(text, code);  // any outcome is fine here
  return 0;
}

// Fuzzes the text logic with arbitrary formats, arguments, control-size texts and tables.
// Input: one selector byte, then fields separated by 0x01.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "runtime.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::vector<std::string> fields;
  for (size_t start = 0;;) {
    size_t end = input.find('\x01', start);
    fields.emplace_back(input.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }

  switch (data[0] % 3) {
    case 0: {  // format with up to ten arguments
      std::vector<const char*> args;
      for (size_t i = 1; i < fields.size() && args.size() < 10; ++i)
        args.push_back(fields[i].c_str());
      Check(kxlng::FormatText(fields[0], args).size() <= kxlng::kMaxTextBytes);
      break;
    }
    case 1: {  // control sizes
      int32_t v[4] = {};
      int32_t* const out[4] = {&v[0], &v[1], &v[2], &v[3]};
      int16_t n = kxlng::ParseCtrlSize(input, out);
      Check(n >= 0 && n <= 4);
      break;
    }
    default: {  // a table of consecutive numbers ending at the top of the range
      std::vector<kxlng::Entry> entries;
      std::string text;
      uint32_t id = UINT32_MAX - static_cast<uint32_t>(fields.size()) + 1;
      for (const std::string& p : fields) {
        if (!p.empty()) {
          entries.push_back(
              {id, static_cast<uint32_t>(text.size()), static_cast<uint32_t>(p.size())});
          text += p;
        }
        ++id;
      }
      kxlng::TableView table(entries, text.data());
      for (const kxlng::Entry& e : entries) {
        auto joined = kxlng::FetchText(table, e.id);
        Check(joined && joined->size() <= kxlng::kMaxTextBytes);
      }
      break;
    }
  }
  return 0;
}

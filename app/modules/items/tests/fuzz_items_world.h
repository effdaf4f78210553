// The program state the item fuzz targets run over: English texts, one sweep with a register and
// no sample blocks.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <utility>
#include <vector>

#include "fakes.h"
#include "modules/items/value.h"
#include "modules/shell/lang.h"
#include "modules/shell/strings.h"

namespace vdk::test {

class NoBlocks : public SampleBlocks {
 public:
  GenElems Copy(GenElems, int32_t, int16_t) override { return 0; }
  void Free(GenElems& handle) override { handle = 0; }
};

struct ItemsWorld {
  ItemsWorld()
      : lang(texts, kProgramType, [] { return int16_t{0}; }), str(lang, regional, support) {
    nb.WinGetFmId = [](int16_t) { return int16_t{1}; };
    swp.SwRgInit(swp.SwNewSweep(1));
  }
  TableTexts texts;
  FakeRegional regional;
  FakeSupport support;
  Lang lang;
  strings::Strings str;
  Neighbours nb;
  NoBlocks blocks;
  Swp swp{SwpPorts::Of(nb), blocks};
  Items items{swp, lang, str, regional};
};

// Whether `after` differs from `before` outside `fields` (the bytes of a register followed by its
// extras). The gaps between the fields are compared whole: a loop over every byte of a register
// cost most of an input's time under the fuzzer's comparison hooks.
inline bool ChangedOutside(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after,
                           std::span<const FieldRef> fields) {
  std::vector<std::pair<size_t, size_t>> spans;
  for (const FieldRef& f : fields) {
    const size_t start = (f.extra ? sizeof(RegisterRecords) : 0) + f.offset;
    spans.emplace_back(start, start + f.size);
  }
  std::sort(spans.begin(), spans.end());
  spans.emplace_back(after.size(), after.size());
  size_t at = 0;
  for (const auto& [start, end] : spans) {
    if (start > at && std::memcmp(before.data() + at, after.data() + at, start - at) != 0)
      return true;
    at = std::max(at, end);
  }
  return false;
}

}  // namespace vdk::test

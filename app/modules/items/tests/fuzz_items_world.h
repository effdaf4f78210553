// The program state the item fuzz targets run over: English texts, one sweep with a register and
// no sample blocks.
#pragma once

#include <cstdint>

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

}  // namespace vdk::test

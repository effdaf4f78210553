#include "modules/instrument/palette.h"

#include "modules/instrument/screenShot.h"

namespace vdk {

PaletteChoice::PaletteChoice(ScreenShots& sc, int16_t winId, bool& printBlackWhite)
    : sc_(sc), winId_(winId), bw_(printBlackWhite), opening_(sc.ScGetPalette(winId)) {
  bw_ = opening_ == sc::kPaletteGrey;
}

void PaletteChoice::choose(int16_t palette) {
  const int16_t p = palette == sc::kPaletteGrey ? sc::kPaletteGrey : sc::kPaletteColor;
  sc_.ScSetPalette(p, winId_, true);
  bw_ = p == sc::kPaletteGrey;
}

void PaletteChoice::cancel() {
  if (sc_.ScGetPalette(winId_) != opening_) sc_.ScSetPalette(opening_, winId_, true);
  bw_ = opening_ == sc::kPaletteGrey;
}

}  // namespace vdk

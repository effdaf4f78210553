// The palette dialog's work on a screen window: a choice takes effect at once (the window is
// redrawn), Cancel puts the palette of the opening back, and the print black-and-white flag
// follows the palette chosen.
#pragma once

#include <cstdint>

namespace vdk {

class ScreenShots;

class PaletteChoice {
 public:
  // Remembers the window's palette and sets the flag from it.
  PaletteChoice(ScreenShots& sc, int16_t winId, bool& printBlackWhite);

  int16_t opening() const { return opening_; }
  // Sets the palette (0 colour, 1 black and white) with a redraw, even when it is the same.
  void choose(int16_t palette);
  // The opening palette back (redrawn only when it differs).
  void cancel();

  // The dialog's caption: "Color Mode" in this program type, else "Palette Selection".
  static int32_t captionText(int16_t programType) { return programType == 3 ? 10060 : 10059; }

 private:
  ScreenShots& sc_;
  int16_t winId_;
  bool& bw_;
  int16_t opening_;
};

}  // namespace vdk

// The size rule of screen windows over resizes and arrangements.
#include "modules/instrument/screenLayout.h"

#include <gtest/gtest.h>

namespace vdk {
namespace {

TEST(ScreenLayout, ResizesAndArrangements) {
  // A 320 x 240 picture with 60 pixels of panes below it.
  ScLayoutInput base;
  base.aspect = 320.0 / 240.0;
  base.graphWidth = 320;
  base.graphHeight = 240;
  base.panesShown = true;
  base.panes = [](int) { return 60; };
  struct Case {
    const char* what;
    double w, h;
    ScArrange mode;
    bool maximised;
    ScLayout out;
  };
  const Case cases[] = {
      {"width alone", 400, 300, ScArrange::None, false, {true, 400, 360}},
      {"height alone", 320, 360, ScArrange::None, false, {true, 320 * 360 / 300, 360}},
      // 330 / a + 60 = 307.5 needs 308 (halves to even): 330 × 330 / 308 = 353.6.
      {"10 wider against 30 taller", 330, 330, ScArrange::None, false, {true, 354, 330}},
      // 350 / a + 60 = 322.5 gives 322.
      {"30 wider against 10 taller", 350, 310, ScArrange::None, false, {true, 350, 322}},
      {"equal changes", 330, 310, ScArrange::None, false, {true, 332, 310}},
      {"cascade", 500, 500, ScArrange::Cascade, false, {}},
      {"tile vertically within", 200, 400, ScArrange::TileVertical, false, {true, 200, 210}},
      // 600 / a + 60 = 510 exceeds the tile: 400 × 600 / 510 = 470.6.
      {"tile vertically beyond", 600, 400, ScArrange::TileVertical, false, {true, 471, 400}},
      {"tile horizontally", 600, 400, ScArrange::TileHorizontal, false, {true, 471, 400}},
      {"maximised", 900, 700, ScArrange::None, true, {}},
  };
  for (const Case& c : cases) {
    ScLayoutInput in = base;
    in.width = c.w;
    in.height = c.h;
    in.mode = c.mode;
    in.maximised = c.maximised;
    const ScLayout out = ScRefreshLayout(in);
    EXPECT_EQ(out.resize, c.out.resize) << c.what;
    EXPECT_EQ(out.width, c.out.width) << c.what;
    EXPECT_EQ(out.height, c.out.height) << c.what;
  }
  // Without panes the width follows the height by the aspect alone.
  ScLayoutInput bare = base;
  bare.panesShown = false;
  EXPECT_EQ(ScFitGraph(bare, 300), 400);
}

}  // namespace
}  // namespace vdk

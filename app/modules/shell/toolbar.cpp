/*
 * Maps points to toolbar buttons and status-bar hints by exact border rules, and turns two key
 * presses into menu calls, without keeping state.
 */
#include "modules/shell/toolbar.h"

#include "modules/shell/menu.h"
#include "modules/shell/menuTree.h"

namespace vdk {

void MnuKeyDown(Menu& mnu, int16_t keyCode, int16_t shift) {
  if (keyCode == 27)
    mnu.MnuEscape();
  else if (keyCode == 67 && shift == 2)
    mnu.MnuRunCommand(Cmd::WinCmdCopyGraphics, 0);
}

bool MnuIsPointOnToolbarButton(int index, const QRect& r, const QPoint& p) {
  // Left plus width is used because QRect::right() is one less: left 100 and width 24 give 123
  // there.
  return MnuIsToolbarIndex(index) && p.x() >= r.left() && p.x() < r.left() + r.width() &&
         p.y() >= r.top() && p.y() < r.top() + r.height();
}

int32_t MnuStatusBarHintId(int x, const std::array<PanelSpan, 4>& panels) {
  // Text, progress, interval countdown, display updates.
  static constexpr int32_t kHints[4] = {12219, 12222, 12220, 12221};
  for (size_t i = 0; i < panels.size(); ++i)
    if (panels[i].left < x && x < panels[i].left + panels[i].width) return kHints[i];
  return 0;
}

}  // namespace vdk

/*
 * Chooses a button's text number, builds and places its label, and decides on each tick whether
 * the tip window hides or shows. TipController::tick works on two fields: shown_ is the text on
 * display, 0 for none, and counter_ serves both the wait (up to 10) and the grace after a tip (20
 * down to 11). The returned step may ask for a hide and a show together.
 */
#include "modules/shell/tip.h"

#include <algorithm>

#include "modules/shell/lang.h"
#include "modules/shell/menuTree.h"

namespace vdk {

namespace {

constexpr int32_t kTipTexts[kToolbarButtons] = {
    12253, 12237, 12239, 12241, 12243, 12245, 12269, 12271, 12273, 12277, 12281,
    12285, 12289, 12305, 12309, 12317, 12321, 12325, 12275, 12279, 12283, 12287,
    12291, 12307, 12311, 12319, 12323, 12327, 12247, 12249, 12251, 12259, 12260,
    12262, 12264, 12266, 12257, 12301, 12303, 12293, 12295, 12297, 12299, 12329};
constexpr int32_t kTextDisconnect = 12254;
constexpr int32_t kTextDisabled = 12268;  // "(Disabled)"
constexpr int kShowAt = 10;
constexpr int kGrace = 20;

}  // namespace

int32_t TipGetTextId(int index, bool connected) {
  if (!MnuIsToolbarIndex(index)) return 0;
  if (index == 0 && connected) return kTextDisconnect;  // "Disconnect"
  return kTipTexts[index];
}

QString TipText(const Lang& lang, int32_t textId, bool enabled) {
  QString text = lang.LangGetStr(textId);
  if (!enabled) text += ' ' + lang.LangGetStr(kTextDisabled);
  return text;
}

bool TipIsInMainClient(const QPoint& p, const QPoint& clientBottomRight) {
  return p.x() < clientBottomRight.x() && p.y() < clientBottomRight.y();
}

QRect TipPlace(const QPoint& cursor, const QSize& label, int screenWidth) {
  const int width = label.width() + 5;
  const int height = label.height() + 3;
  const int left = std::min(cursor.x() - 2, screenWidth - width - 4);
  return {left, cursor.y() + 18, width, height};
}

TipStep TipController::tick(const TipInputs& in) {
  TipStep step;
  int32_t found = 0;
  int index = -1;
  const bool live = !in.minimized && !in.menuBarOpen && in.mainActive && in.toolbarVisible;
  if (live && TipIsInMainClient(in.cursor, in.clientBottomRight) && in.onButton) {
    for (int i = 0; i < kToolbarButtons; ++i) {
      if (in.onButton(i, in.cursor)) {
        index = i;
        found = TipGetTextId(i, in.connected);
        break;
      }
    }
  }
  // Texts are compared, not buttons, so button 0 also swaps its tip when the connection changes.
  if (shown_ != 0 && found != shown_) {
    counter_ = kGrace;
    step.hide = true;
    shown_ = 0;
  }
  if (found != 0) {
    // Within the grace, 20 becomes 9 and then 10 below, so the tip shows in this tick. At exactly
    // 10 nothing happens: after unloaded() no tip returns until a tick finds no button.
    if (counter_ > kShowAt) counter_ = kShowAt - 1;
    if (counter_ < kShowAt) {
      ++counter_;
      if (counter_ == kShowAt) {
        shown_ = found;
        step.showIndex = index;
        step.showTextId = found;
      }
    }
  } else if (counter_ > kShowAt + 1) {
    --counter_;
  } else {
    counter_ = 0;
  }
  return step;
}

}  // namespace vdk

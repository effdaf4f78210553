// The toolbar's own tips: a tick every 50 ms finds the button under the mouse; after 10 ticks on
// one button its name shows below the cursor. Another button swaps the tip at once, and for a
// short grace after leaving the toolbar a tip shows again without the wait.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>

namespace vdk {

class Lang;

// The tip's text number of a toolbar button (0 for an index that is no button); button 0
// follows the connection.
int32_t TipGetTextId(int index, bool connected);
// The shown text: the button's name, with " (Disabled)" for a disabled button.
QString TipText(const Lang& lang, int32_t textId, bool enabled);
// The point lies left of and above the bottom-right corner of the main window's client area
// (only those two limits).
bool TipIsInMainClient(const QPoint& point, const QPoint& clientBottomRight);
// The tip window's place for a label of that size: 2 px left of and 18 px below the cursor,
// 5 px wider and 3 px higher than the label, moved left so that it ends 4 px before the screen's
// right edge (nothing limits it at the bottom).
QRect TipPlace(const QPoint& cursor, const QSize& label, int screenWidth);

// What a tick reads.
struct TipInputs {
  bool minimized = false;
  bool menuBarOpen = false;
  bool mainActive = true;
  bool toolbarVisible = true;
  bool connected = false;
  QPoint cursor;
  QPoint clientBottomRight;
  // A shown button whose window contains the point.
  std::function<bool(int index, const QPoint& cursor)> onButton;
};

// What a tick does to the tip window: hide it, then show it for a button.
struct TipStep {
  bool hide = false;
  int showIndex = -1;
  int32_t showTextId = 0;
};

class TipController {
 public:
  TipStep tick(const TipInputs& in);
  int32_t shownTextId() const { return shown_; }
  int16_t counter() const { return counter_; }
  // The tip window was unloaded from outside (a modal dialog opens).
  void unloaded() { shown_ = 0; }

 private:
  int32_t shown_ = 0;
  int16_t counter_ = 0;
};

}  // namespace vdk

// Placing and sizing the program's windows and dialogs.
#pragma once

#include <cstdint>
#include <functional>

class QLineEdit;
class QWidget;

namespace vdk {

class Shell;

namespace frm {

// Centres a form on its screen (size unchanged).
void FrmCenter(QWidget* form);
// Fits a window into the available area of its screen: no larger than that area, the whole
// frame inside it. `toContent` first sizes it to what its content asks for (else it keeps its
// size when that fits). A content that cannot shrink to the area is moved into a scroll area.
void FrmFitOnScreen(QWidget* form, bool toContent = false);
// Fits a dialog as FrmFitOnScreen does and centres it on its parent window (on the screen when
// it has none), inside the available area of the parent's screen.
void FrmPlaceDialog(QWidget* form);
// Takes the close command away from a dialog's title bar when `removeClose` is set.
void FrmTrimSystemMenu(QWidget* form, bool removeClose);
// Gives a form an exact inner size (at least 1 x 1); a maximised form is left alone.
void FrmSetClientSize(QWidget* form, int32_t width, int32_t height);

// The bottom line of a window's graph picture, from what lies under it.
struct GraphBottomInput {
  bool maximized = false;
  int16_t kind = 0;                 // 1 sweep window, 2 screen window
  bool statusVisible = false;       // screen windows: the status pane is shown
  int32_t statusHeadTop = 0;        // top of the first status heading field
  bool descriptionVisible = false;  // the description is shown
  int32_t descriptionLineY = 0;     // y of the description separator line
  int32_t innerHeight = 0;
};
int32_t FrmGraphHeight(const GraphBottomInput& in);
// Places the form's graph picture ("PbGraph") at the top left, as wide as the form and down to
// the bottom line; the form's status heading ("TbStatHead1") and description line ("LnDescr")
// are found by name.
void FrmArrangeGraph(Shell& shell, QWidget* form, int16_t windowId);

// Steps a font size by 0.1 until the size read back differs from `size`, within 5 points (and
// not below 1 downwards). `apply` sets a candidate and answers the size read back. True when the
// size changed.
bool FrmFontStep(double size, bool up, const std::function<double(double)>& apply);
// The same with any step: up to 5 points above `size` for a positive step, down to 5 points
// below it (and not below 1) for a negative one.
bool FrmFontStepBy(double size, double step, const std::function<double(double)>& apply);
bool FrmFontSizeUp(QWidget* form);
bool FrmFontSizeDown(QWidget* form);

void FrmSelectAllText(QLineEdit* field);
// The window id kept in a form's tag (property "tag"); 0 when it is empty or not a number.
int16_t FrmGetWindowId(const QWidget* form);
void FrmSetWindowId(QWidget* form, int16_t windowId);
inline bool FrmIsIdSet(int16_t id) {
  return id >= 1;
}
// The first window id 1..200 of that kind whose record index is `index`; 0 when none.
int16_t FrmFindWindowId(const Shell& shell, int16_t index, int16_t kind);
inline int16_t FrmGetMaxWindows(int16_t kind) {
  return (kind == 1 || kind == 2) ? 100 : 0;
}
// The main window was resized: in server mode it stays minimised.
void FrmMainResize(Shell& shell);

}  // namespace frm
}  // namespace vdk

// Help buttons and help ids of the program's windows.
#pragma once

#include <cstdint>

class QObject;
class QWidget;

namespace vdk {

// The dialogs' Help buttons are hidden in the instrument families' programs (types 2 to 4).
void HlpInitButton(int16_t programType, QWidget* button);
// A control's help context id (property "helpContextId"; 0 when none).
void HlpSetId(QObject* control, int32_t helpId);
int32_t HlpGetId(const QObject* control);
// The help id that F1 shows: the focused control's, or that of its nearest parent with one, so
// the focused dialog's own before its owner's (0 when none). Controls inside an area marked with
// HlpSetWindowTopicOnly (the main window's toolbar) give the topic of the area's window.
int32_t HlpFocusedId();
void HlpSetWindowTopicOnly(QWidget* area);

}  // namespace vdk

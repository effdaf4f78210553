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
// The help id that F1 on the focused control shows: the control's, or its nearest parent's
// with one (0 when none).
int32_t HlpFocusedId();

}  // namespace vdk

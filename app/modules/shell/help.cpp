#include "modules/shell/help.h"

#include <QApplication>
#include <QVariant>
#include <QWidget>

namespace vdk {

void HlpInitButton(int16_t programType, QWidget* button) {
  if (button) button->setVisible(programType < 2 || programType > 4);
}

void HlpSetId(QObject* control, int32_t helpId) {
  if (control) control->setProperty("helpContextId", helpId);
}

int32_t HlpGetId(const QObject* control) {
  return control ? control->property("helpContextId").toInt() : 0;
}

int32_t HlpFocusedId() {
  for (const QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
    if (const int32_t id = HlpGetId(w)) return id;
  return 0;
}

}  // namespace vdk

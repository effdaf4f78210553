#include "modules/shell/help.h"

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

}  // namespace vdk

/*
 * Help ids are stored as dynamic properties on the controls, and F1's topic is found by walking up
 * from the focused widget.
 */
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

void HlpSetWindowTopicOnly(QWidget* area) {
  if (area) area->setProperty("helpWindowTopicOnly", true);
}

int32_t HlpFocusedId() {
  const QWidget* focus = QApplication::focusWidget();
  if (!focus) focus = QApplication::activeModalWidget();
  if (!focus) focus = QApplication::activeWindow();
  int32_t id = 0;
  for (const QWidget* w = focus; w; w = w->parentWidget()) {
    if (w->property("helpWindowTopicOnly").toBool()) id = 0;  // its controls' ids do not count
    if (!id) id = HlpGetId(w);
    // The walk goes on to the window even after an id is found, because a marked area further up
    // may still discard it. A window without any id passes the search to its owner.
    if (id && w->isWindow()) break;
  }
  return id;
}

}  // namespace vdk

#include "modules/shell/keyhook.h"

#include <QApplication>
#include <QKeyEvent>

#include "modules/shell/general.h"
#include "modules/shell/help.h"

namespace vdk {

bool KeyHookFilter::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease)
    return QObject::eventFilter(watched, e);
  auto* k = static_cast<QKeyEvent*>(e);
  // An open drop-down list or menu takes its own Escape: it closes, its dialog stays.
  if (k->key() == Qt::Key_Escape && QApplication::activePopupWidget())
    return QObject::eventFilter(watched, e);
  if (e == last_ && e->type() == lastType_ && k->key() == lastKey_ &&
      k->timestamp() == lastTimestamp_)
    return false;
  last_ = e;
  lastType_ = e->type();
  lastKey_ = k->key();
  lastTimestamp_ = k->timestamp();

  const bool release = e->type() == QEvent::KeyRelease;
  // Auto-repeat comes as release and press pairs; only the presses count, as repeats.
  if (release && k->isAutoRepeat()) return false;
  int vk = 0;
  switch (k->key()) {
    case Qt::Key_Shift:
      vk = general::KeyboardHook::kShift;
      break;
    case Qt::Key_Escape:
      vk = general::KeyboardHook::kEscape;
      break;
    case Qt::Key_F1:
      vk = general::KeyboardHook::kF1;
      break;
    default:
      vk = 0x100 + (k->key() & 0xFFFF);
      break;
  }
  const bool wasDown = release || k->isAutoRepeat();
  if (hook_.GnlKeyboardProc(vk, wasDown, release)) return true;
  // F1 that no open menu took goes to the focused control: its own topic, or its window's.
  if (vk == general::KeyboardHook::kF1 && !wasDown && k->modifiers() == Qt::NoModifier) {
    if (const int32_t id = HlpFocusedId()) {
      if (hook_.showHelp) hook_.showHelp(id);
      return true;
    }
  }
  return false;
}

}  // namespace vdk

// Feeds every key message of the program's GUI thread to the program-wide key handling before
// it reaches the focused widget.
#pragma once

#include <QObject>

namespace vdk {

namespace general {
class KeyboardHook;
}

class KeyHookFilter : public QObject {
  Q_OBJECT

 public:
  explicit KeyHookFilter(general::KeyboardHook& hook, QObject* parent = nullptr)
      : QObject(parent), hook_(hook) {}

  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  general::KeyboardHook& hook_;
  // A key event travels up the widget tree; it is handled once.
  const QEvent* last_ = nullptr;
  int lastType_ = 0;
  int lastKey_ = 0;
  quint64 lastTimestamp_ = 0;
};

}  // namespace vdk

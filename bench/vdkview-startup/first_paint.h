// Ends the process at the first paint of any window: a start-up measured to its first window,
// without the shut-down after it.
#pragma once

#include <unistd.h>

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace bench {

class EndAtFirstPaint : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow())
      ::_exit(0);
    return false;
  }
};

}  // namespace bench

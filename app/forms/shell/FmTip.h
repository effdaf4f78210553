// The toolbar's tip window: one label on the system's tool-tip colours, shown below the cursor
// without taking the focus.
#pragma once

#include <QWidget>

class QLabel;

namespace vdk {

class FmTip : public QWidget {
  Q_OBJECT

 public:
  explicit FmTip(QWidget* parent = nullptr);
  // Fills the label, places the window for the cursor and shows it on top, not activated.
  void showTip(const QString& text, const QPoint& cursor, int screenWidth);
  QLabel* LbTip() const { return lbTip_; }

 private:
  QLabel* lbTip_ = nullptr;
};

}  // namespace vdk

// The splash window: the logo of the program's instrument family, shown modally at start-up and
// closed by its own timer.
#pragma once

#include <QTimer>

#include "forms/shell/StackedDialog.h"

class QLabel;

namespace vdk {

class FmLogo : public StackedDialog {
  Q_OBJECT

 public:
  // The splash closes itself after `intervalMs`.
  explicit FmLogo(Shell& shell, int intervalMs = 5000, QWidget* parent = nullptr);

  QLabel* ImLogo() const { return imLogo_; }
  QTimer& TmLogo() { return tmLogo_; }

 public Q_SLOTS:
  // The user cannot close the splash; only its timer does.
  void reject() override;

 protected:
  void formLoad() override;

 private:
  QLabel* imLogo_ = nullptr;
  QTimer tmLogo_;
  bool closing_ = false;
};

}  // namespace vdk

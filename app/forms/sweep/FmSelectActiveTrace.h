// The active sweep of the active sweep window, chosen among its sweeps: a click applies at once,
// Cancel puts back the sweep that was active when the dialog opened.
#pragma once

#include <array>

#include "forms/shell/StackedDialog.h"

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace vdk {

class Workspace;

class FmSelectActiveTrace : public StackedDialog {
 public:
  explicit FmSelectActiveTrace(Workspace& shell, QWidget* parent = nullptr);

  QRadioButton* SwAct(int k) const { return options_[static_cast<size_t>(k)]; }
  QPushButton* BtClose() const { return btClose_; }
  QPushButton* BtCancel() const { return btCancel_; }

 protected:
  void formLoad() override;

 private:
  void fill();

  QGroupBox* frame_ = nullptr;
  std::array<QRadioButton*, 4> options_{};
  std::array<int16_t, 4> sweeps_{};
  QPushButton* btClose_ = nullptr;
  QPushButton* btCancel_ = nullptr;
  QPushButton* btHelp_ = nullptr;
  int16_t winId_ = 0;
  int16_t originalSweep_ = 0;
  Workspace& ws_;
};

// Shows the dialog for the active window; its result (0 after Close, 1 after Cancel).
int16_t ShowSelectActiveTrace(Workspace& shell);

}  // namespace vdk

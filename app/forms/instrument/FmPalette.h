// The palette dialog of a screen window: Color or Black / White, each taking effect at once;
// Close keeps the choice, Cancel puts the opening palette back.
#pragma once

#include <memory>

#include "forms/shell/StackedDialog.h"
#include "modules/instrument/palette.h"

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace vdk {

class ScreenShots;

class FmPalette : public StackedDialog {
  Q_OBJECT

 public:
  FmPalette(Shell& shell, ScreenShots& sc, int16_t winId, bool& printBlackWhite,
            QWidget* parent = nullptr);
  ~FmPalette() override;

  QRadioButton* OpPalette(int index) const { return options_[index]; }
  QPushButton* BtClose() const { return btClose_; }
  QPushButton* BtCancel() const { return btCancel_; }

 private:
  std::unique_ptr<PaletteChoice> choice_;
  QGroupBox* frPalette_ = nullptr;
  QRadioButton* options_[2] = {};
  QPushButton* btClose_ = nullptr;
  QPushButton* btCancel_ = nullptr;
  QPushButton* btHelp_ = nullptr;
};

}  // namespace vdk

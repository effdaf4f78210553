// Options > Colors for a sweep window: one row per colour role, each change applied to the window
// at once (and made the default for new windows); Cancel puts back the colours the dialog opened
// with, Default sets the built-in ones.
#pragma once

#include <QColor>
#include <array>
#include <cstdint>
#include <functional>

#include "forms/shell/StackedDialog.h"

class QGroupBox;
class QPushButton;

namespace vdk {

class Workspace;

class Swp;

inline constexpr int kColorRows = 20;
// A row of the dialog: shown or not, and its caption's text number.
struct ColorRow {
  bool shown = false;
  int32_t captionId = 0;
};
// The rows for a window: traces and memories of sweeps it has, the extra rows of a TV
// analyzer's MER(k), echo-pattern or TV-spectrum window.
std::array<ColorRow, kColorRows> ColSweepColorRows(const Swp& swp, int16_t winId,
                                                   int16_t programType);
// The built-in colours (0x00BBGGRR) of the rows.
int32_t ColDefaultColor(int row);

class FmSweepColor : public StackedDialog {
 public:
  explicit FmSweepColor(Workspace& shell, QWidget* parent = nullptr);

  QPushButton* BtColor(int row) const { return btColor_[static_cast<size_t>(row)]; }
  QPushButton* PbColor(int row) const { return pbColor_[static_cast<size_t>(row)]; }
  QPushButton* BtClose() const { return btClose_; }
  QPushButton* BtCancel() const { return btCancel_; }
  QPushButton* BtDef() const { return btDef_; }
  // The colour chooser (the system's colour dialog); answers the colour it started with when
  // cancelled.
  std::function<int32_t(int32_t colour)> chooseColor;

 protected:
  void formLoad() override;

 private:
  void choose(int row);
  void setSwatch(int row, int32_t colour);

  QGroupBox* frColors_ = nullptr;
  std::array<QPushButton*, kColorRows> btColor_{};
  std::array<QPushButton*, kColorRows> pbColor_{};
  std::array<int32_t, kColorRows> kept_{};
  QPushButton* btDef_ = nullptr;
  QPushButton* btClose_ = nullptr;
  QPushButton* btCancel_ = nullptr;
  QPushButton* btHelp_ = nullptr;
  int16_t winId_ = 0;
  Workspace& ws_;
};

// Options > Colors: the sweep-colour dialog for a sweep window; the result (0 after Close).
int16_t ColShowSweepColors(Workspace& shell);

}  // namespace vdk

// The adjacent-channel settings of a channel-power standard: the Tx channel bandwidth and
// spacings, the number of adjacent channels and, for each of the twelve, bandwidth, spacing and
// the enabled absolute and relative limits. It edits the record it is given in place; Cancel
// puts back the record as it was opened. The logic is AdjacentSettings'.
#pragma once

#include <vector>

#include "forms/shell/StackedDialog.h"
#include "modules/editors/adjacentSettings.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace vdk {

class fmEditorStandardAdjacent : public StackedDialog {
  Q_OBJECT

 public:
  fmEditorStandardAdjacent(Shell& shell, EgAdjacentRecord& rec, QWidget* parent = nullptr);

  // The box of a kind at an index (0 for the single boxes).
  QLineEdit* box(AdjBox kind, int index) const;
  QCheckBox* CbAbsLimitEnabled(int i) const { return absEnabled_[size_t(i)]; }
  QCheckBox* CbRelLimitEnabled(int i) const { return relEnabled_[size_t(i)]; }
  QPushButton* BtClose() const { return btClose_; }
  QPushButton* BtCancel() const { return btCancel_; }
  // Writes every field of the record into its control.
  void ShowRecord();

 private:
  void validate(AdjBox kind, int index);

  AdjacentSettings settings_;
  std::vector<std::vector<QLineEdit*>> boxes_;  // by AdjBox
  std::vector<QCheckBox*> absEnabled_, relEnabled_;
  QPushButton* btClose_;
  QPushButton* btCancel_;
  bool showing_ = false;
};

}  // namespace vdk

// The TV limit-table editor's window: name, description, TV standard and file type above the
// stacked frames (the common limits, the selected standard's limits, the unlock flags); every
// limit box is made from the editor's field table. Hidden frames keep their texts.
#pragma once

#include <array>

#include "forms/editors/TableEditorDialog.h"
#include "modules/editors/limitTableEditor.h"

class QCheckBox;
class QLabel;
class QGroupBox;

namespace vdk {

class FmEditorLimitTable : public TableEditorDialog {
  Q_OBJECT

 public:
  FmEditorLimitTable(Shell& shell, EditorServices& services, TableCsv& csv, TableLibrary& lib,
                     TvTableLibrary& tv, QWidget* parent = nullptr);

  LimitTableEditor& editor() { return editor_; }
  QLineEdit* box(int field) const { return boxes_[size_t(field)]; }
  QComboBox* CbLimitTableType() const { return cbType_; }
  QComboBox* CbPowerLevelUnit() const { return cbUnit_; }
  QGroupBox* frame(int code) const { return frames_[size_t(code)]; }

 protected:
  void fromEditor() override;
  void focusField(int field) override;
  // An unreadable file at load leaves the window open with an empty table (not while
  // converting).
  bool closesOnFailedLoad() override;

 private:
  LimitTableEditor editor_;
  std::array<QLineEdit*, kLtFieldCount> boxes_{};
  std::array<QGroupBox*, 4> frames_{};  // common, DVB-T/H, ISDB-T, DVB-T2
  QGroupBox* bottom_;
  QComboBox* cbType_;
  QComboBox* cbUnit_;
  QCheckBox* cbDemod_;
  QCheckBox* cbFec_;
  QLabel* lbFec_ = nullptr;
};

}  // namespace vdk

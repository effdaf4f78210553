// The cable-model editor's window: name, description, file type, the propagation velocity in
// three editable views with their presets, a grid of 20 points whose cells are the table, and
// the commands New, Open, Save, Sort and Close. The logic is CableModelEditor's.
#pragma once

#include <array>

#include "forms/editors/TableEditorDialog.h"
#include "modules/editors/cableModelEditor.h"

class QComboBox;
class QTableWidget;

namespace vdk {

class FmEditorCableModel : public TableEditorDialog {
  Q_OBJECT

 public:
  FmEditorCableModel(Shell& shell, EditorServices& services, TableCsv& csv, TableLibrary& lib,
                     TableFamilies& fam, QWidget* parent = nullptr);

  CableModelEditor& editor() { return editor_; }
  QTableWidget* Grid() const { return grid_; }
  // CbPropAbs, CbPropRel, CbDielectricRel.
  QComboBox* View(int view) const { return views_[size_t(view)]; }

 protected:
  void fromEditor() override;
  void focusField(int field) override;

 private:
  CableModelEditor editor_;
  QTableWidget* grid_;
  std::array<QComboBox*, 3> views_;
};

}  // namespace vdk
